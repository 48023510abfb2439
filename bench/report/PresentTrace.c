/* Preloaded into the real program by bench/report/run: stamps every presented frame (the call
 * that swaps the window's buffers) with the monotonic clock and, at exit, writes the stamps and
 * the process's peak resident memory to the file named by PRESENT_TRACE. The program itself is
 * not changed. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { MaxStamps = 1 << 16 };
static long long stamps[MaxStamps];
static int count;

typedef void (*SwapFunction)(void*);

static long long Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

void SDL_GL_SwapWindow(void* window) {
    static SwapFunction next;
    if (!next)
        next = (SwapFunction)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    next(window);
    if (count < MaxStamps)
        stamps[count++] = Now();
}

static long PeakKilobytes(void) {
    FILE* status = fopen("/proc/self/status", "r");
    char line[256];
    long peak = -1;
    while (status && fgets(line, sizeof line, status)) {
        if (strncmp(line, "VmHWM:", 6) == 0)
            peak = atol(line + 6);
    }
    if (status)
        fclose(status);
    return peak;
}

__attribute__((destructor)) static void WriteTrace(void) {
    const char* name = getenv("PRESENT_TRACE");
    FILE* out = name ? fopen(name, "w") : NULL;
    if (!out)
        return;
    fprintf(out, "peak_kb %ld\n", PeakKilobytes());
    for (int i = 0; i < count; ++i)
        fprintf(out, "%lld\n", stamps[i]);
    fclose(out);
}

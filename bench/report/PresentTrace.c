/* Preloaded into the real program (and the floor program) by bench/report/run: stamps every
 * presented frame (the call that swaps the window's buffers) and every data file opened (the
 * program reads them only while a scene loads) with the monotonic clock and, at exit, writes the
 * stamps, the process's peak resident memory, the peak of its anonymous part (sampled twice a
 * second) and the CPU time it used to the file named by PRESENT_TRACE. With PRESENT_TRACE_FRAMES
 * set to n, the process writes the file and ends at once after its n-th frame (the start-up
 * runs). The program itself is not changed. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

enum { MaxStamps = 1 << 16 };
static long long stamps[MaxStamps];
static int count;
static long long opens[MaxStamps];
static int openCount;
static long peakAnon;

typedef void (*SwapFunction)(void*);

static long long Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

typedef FILE* (*OpenFunction)(const char*, const char*);

static FILE* OpenNext(const char* path, const char* mode) {
    static OpenFunction next;
    if (!next)
        next = (OpenFunction)dlsym(RTLD_NEXT, "fopen");
    return next(path, mode);
}

/* A field of /proc/self/status in kilobytes, -1 without it. */
static long StatusKilobytes(const char* field) {
    FILE* status = OpenNext("/proc/self/status", "r");
    char line[256];
    long value = -1;
    size_t length = strlen(field);
    while (status && fgets(line, sizeof line, status)) {
        if (strncmp(line, field, length) == 0)
            value = atol(line + length);
    }
    if (status)
        fclose(status);
    return value;
}

static void SampleAnon(void) {
    long anon = StatusKilobytes("RssAnon:");
    if (anon > peakAnon)
        peakAnon = anon;
}

static void WriteTrace(void);

void SDL_GL_SwapWindow(void* window) {
    static SwapFunction next;
    if (!next)
        next = (SwapFunction)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    next(window);
    if (count < MaxStamps)
        stamps[count++] = Now();
    if (count % 30 == 0)
        SampleAnon();
    static int exitAfter = -1;
    if (exitAfter < 0) {
        const char* frames = getenv("PRESENT_TRACE_FRAMES");
        exitAfter = frames ? atoi(frames) : 0;
    }
    if (exitAfter > 0 && count >= exitAfter) {
        WriteTrace();
        _exit(0);
    }
}

/* The data files: relative paths, opened for reading. A scene's load grows the heap between
 * two frames, so each file opened also samples it. */
FILE* fopen(const char* path, const char* mode) {
    if (path && path[0] != '/' && openCount < MaxStamps) {
        opens[openCount++] = Now();
        SampleAnon();
    }
    return OpenNext(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    return fopen(path, mode);
}

static long long CpuMicroseconds(void) {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return (long long)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
           usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
}

static void WriteTrace(void) {
    const char* name = getenv("PRESENT_TRACE");
    FILE* out = name ? OpenNext(name, "w") : NULL;
    if (!out)
        return;
    fprintf(out, "peak_kb %ld\n", StatusKilobytes("VmHWM:"));
    SampleAnon();
    fprintf(out, "peak_anon_kb %ld\n", peakAnon);
    fprintf(out, "cpu_us %lld\n", CpuMicroseconds());
    fprintf(out, "opens %d\n", openCount);
    for (int i = 0; i < openCount; ++i)
        fprintf(out, "%lld\n", opens[i]);
    for (int i = 0; i < count; ++i)
        fprintf(out, "%lld\n", stamps[i]);
    fclose(out);
}

__attribute__((destructor)) static void WriteTraceAtExit(void) {
    WriteTrace();
}

/*
 * Forks a child to run the body under an address space limit, and the child sends the rise of its
 * own peak back through a pipe. The parent combines that number with the child's exit status,
 * turning a signal, status 2 or any other nonzero status into a test failure.
 */
#include "tests/independent/PeakResident.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <fstream>

namespace {

std::int64_t PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, so 2048 becomes 2,097,152 bytes.
    return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;
}

std::uint64_t AddressSpaceBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    // The first field of statm is the total mapped size in pages, not the resident part.
    statm >> pages;
    return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

std::int64_t PeakResidentGrowth(const std::function<void()>& body, std::uint64_t cap) {
    int channel[2];
    if (pipe(channel) != 0) {
        ADD_FAILURE() << "no pipe";
        return -1;
    }
    // Text still buffered at the fork would be copied into the child and printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "no child";
        return -1;
    }
    if (child == 0) {
        close(channel[0]);
        rlimit limit{};
        // The limit counts what is already mapped: 300 MiB at the fork with a cap of 1536 MiB
        // gives 1836 MiB.
        limit.rlim_cur = limit.rlim_max = AddressSpaceBytes() + cap;
        setrlimit(RLIMIT_AS, &limit);
        std::int64_t before = PeakResidentBytes();
        // The child never returns into the test runner, whatever the body throws.
        try {
            body();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "the load threw %s (at the address space cap)\n", error.what());
            std::fflush(stderr);
            _exit(2);
        }
        std::int64_t growth = PeakResidentBytes() - before;
        bool written = write(channel[1], &growth, sizeof growth) == sizeof growth;
        std::fflush(stdout);
        std::fflush(stderr);
        // Failures recorded here stay in the child's memory, so only the exit status tells the
        // parent.
        _exit(written && !::testing::Test::HasFailure() ? 0 : 1);
    }
    // While the parent held this end open, read would never see end of file from a child that died
    // without writing.
    close(channel[1]);
    std::int64_t growth = -1;
    bool got = read(channel[0], &growth, sizeof growth) == sizeof growth;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        ADD_FAILURE() << "the child died of signal " << WTERMSIG(status)
                      << " (an allocation past the address space cap ends it so)";
        return -1;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
        ADD_FAILURE() << "the load ran out of the address space it was given";
        return -1;
    }
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        ADD_FAILURE() << "the child's checks failed (see above)";
    return got ? growth : -1;
}

/*
 * Runs a test body in a forked child whose environment steers OpenAL Soft to the chosen output,
 * leaving the parent's environment as it was. The child's exit status carries the result of its
 * checks back to the parent's test.
 */
#include "tests/sound/AudioProcess.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

void RunInChild(const std::function<void()>& setUp, const std::function<void()>& body) {
    // Text still buffered at the fork would be copied into the child and printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setUp();
        body();
        std::fflush(stdout);
        std::fflush(stderr);
        // _exit skips the exit handlers inherited from the parent, hence the flushes by hand.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's checks failed (see above)";
}

}  // namespace

void RunWithNullOutput(const std::function<void()>& body) {
    RunInChild([] { setenv("ALSOFT_DRIVERS", "null", 1); }, body);
}

void RunWithoutOutput(const std::function<void()>& body) {
    // A driver list naming no real driver leaves OpenAL Soft without any.
    RunInChild([] { setenv("ALSOFT_DRIVERS", "no-such-driver", 1); }, body);
}

void RunWithWaveWriter(const std::string& file, const std::function<void()>& body,
                       const std::string& playerSettings) {
    // `playerSettings` must end in a newline, or the [wave] header joins its last line.
    std::string conf = file + ".conf";
    {
        std::ofstream out(conf);
        out << "[general]\ndrivers=wave\nfrequency=44100\nchannels=stereo\n"
               "sample-type=int16\ndither=false\n"
            << playerSettings << "[wave]\nfile=" << file << "\n";
    }
    RunInChild(
        [&] {
            // This variable would override the file's drivers line.
            unsetenv("ALSOFT_DRIVERS");
            setenv("ALSOFT_CONF", conf.c_str(), 1);
        },
        body);
}

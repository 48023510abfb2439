// What a refused open leaves behind: the descriptors a refused file took are given back, so a
// folder full of things that are no files cannot use up the process's descriptors.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/FileHandle.h"

namespace {

std::size_t OpenDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

TEST(ReadOnlyFile, AThousandRefusalsLeaveNoDescriptorOpen) {
    char pattern[] = "/tmp/tilegame-refusals-XXXXXX";
    std::string root = mkdtemp(pattern);
    std::string fifo = root + "/RULE.DAT";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::size_t before = OpenDescriptors();
    for (int i = 0; i < 1000; ++i) {
        for (const std::string& path : {root, fifo, std::string("/dev/null")}) {
            ReadOnlyFile file;
            ASSERT_EQ(file.Open(path), 0) << path;
        }
    }
    EXPECT_EQ(OpenDescriptors(), before);
    std::filesystem::remove_all(root);
}

}  // namespace

// The five entry points of the built imgplugin, loaded through the platform's dynamic loader.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "platform/pluginhost/DynamicLibrary.h"
#include "platform/pluginhost/PluginAbi.h"
#include "plugin/MstHandlers.h"
#include "tests/plugin/TestFiles.h"
#include "tools/datakit/MstWriter.h"

namespace {

// Loads the built plug-in, looks up its entry points by name and calls them as a host would, on
// files in a temporary folder. The fixture does this afresh for each of its tests and writes a 5
// by 3 picture as a.mst, keeping the source bytes so that expected pixels can be computed from
// them. Blocks a successful GetPicture hands over are the test's to free. Two tests compare kernel
// counters before and after a call to bound what it reads or allocates. The memory block and
// registration tests need no loaded library and call code linked into this process.
class ImgPlugin : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(library.Open(ImgPluginPath()), 1);
        getPluginInfo = reinterpret_cast<GetPluginInfoFunction>(library.Symbol("GetPluginInfo"));
        isSupported = reinterpret_cast<IsSupportedFunction>(library.Symbol("IsSupported"));
        getPictureInfo = reinterpret_cast<GetPictureInfoFunction>(library.Symbol("GetPictureInfo"));
        getPicture = reinterpret_cast<GetPictureFunction>(library.Symbol("GetPicture"));
        getPreview = reinterpret_cast<GetPreviewFunction>(library.Symbol("GetPreview"));
        // A fatal failure in SetUp keeps the test body from running, so no test calls a null entry
        // point.
        ASSERT_TRUE(getPluginInfo && isSupported && getPictureInfo && getPicture && getPreview);
        picture = MakeTestPicture(5, 3);
        WriteBytes(folder / "a.mst", EncodeMst(5, 3, picture));
    }

    std::string Path(const char* name) const { return folder / name; }

    DynamicLibrary library;
    GetPluginInfoFunction getPluginInfo = nullptr;
    IsSupportedFunction isSupported = nullptr;
    GetPictureInfoFunction getPictureInfo = nullptr;
    GetPictureFunction getPicture = nullptr;
    GetPreviewFunction getPreview = nullptr;
    TempFolder folder;
    std::vector<std::uint8_t> picture;
};

TEST(ImgPluginLibrary, ExportsExactlyTheFiveEntryPoints) {
    // Only defined dynamic symbols are listed; what the library imports from others would
    // otherwise appear here too.
    std::string command = std::string("nm -D --defined-only ") + ImgPluginPath();
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> exported;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        char address[64], kind[8], name[400];
        // Each width is one less than its array, leaving room for the terminator. A line without
        // all three fields names no symbol and is passed over.
        if (std::sscanf(line, "%63s %7s %399s", address, kind, name) == 3)
            exported.insert(name);
    }
    // The pipe opens even if nm cannot run; only the shell's exit status shows that.
    ASSERT_EQ(pclose(pipe), 0);
    EXPECT_EQ(exported, (std::set<std::string>{"GetPicture", "GetPictureInfo", "GetPluginInfo",
                                               "GetPreview", "IsSupported"}));
}

TEST_F(ImgPlugin, GetPluginInfoGivesTheRegisteredTexts) {
    // The length is the buffer size passed in and the result the number of text bytes. With {1, 5,
    // 5, "MST P"} the text is cut at five bytes and gets no terminator; with {0, 8, 4, "00IN"}
    // four zeros follow it.
    struct {
        std::int32_t number, length, result;
        const char* text;  // the bytes written; the rest of the buffer stays zero
    } cases[] = {
        {0, 8, 4, "00IN"},
        {1, 5, 5, "MST P"},
        {1, 11, 10, "MST Plugin"},
        {1, 64, 10, "MST Plugin"},
        {2, 8, 5, "*.MST"},
        {3, 16, 15, "MST FILE(*.mst)"},
        {3, 15, 15, "MST FILE(*.mst)"},
        {4, 8, 0, ""},
        {-1, 8, 0, ""},
        {0, 3, 3, "00I"},  // a buffer shorter than the version is not written past
    };
    for (const auto& c : cases) {
        char buffer[80];
        // The filler is neither zero nor a byte of any text, so both missing zero padding and a
        // write too far show up. The longest length is 64, which keeps buffer[c.length] inside the
        // 80 bytes.
        std::memset(buffer, 0x7F, sizeof buffer);
        EXPECT_EQ(getPluginInfo(c.number, buffer, c.length), c.result) << c.number;
        std::string expected(c.text);
        expected.resize(static_cast<std::size_t>(c.length), '\0');
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(c.length)), expected) << c.number;
        EXPECT_EQ(buffer[c.length], 0x7F) << "written past the buffer, info " << c.number;
    }
}

TEST_F(ImgPlugin, IsSupportedLooksAtTheNamedFileOnly) {
    // The name ends in .mst but the content does not begin as an MST file, so the answer has to
    // come from the bytes.
    WriteBytes(Path("b.mst"), {'B', 'M', 0, 0});
    int dummy = 0;
    // Null, an arbitrary number and a real address must give the same answers, so the second
    // argument may not influence the result.
    for (std::uintptr_t second :
         {std::uintptr_t{0}, std::uintptr_t{12345}, reinterpret_cast<std::uintptr_t>(&dummy)}) {
        EXPECT_EQ(isSupported(Path("a.mst").c_str(), second), 1);
        EXPECT_EQ(isSupported(Path("b.mst").c_str(), second), 0);
        EXPECT_EQ(isSupported(Path("missing.mst").c_str(), second), 0);
    }
}

TEST_F(ImgPlugin, GetPictureInfoReadsFilesOnly) {
    PictureInfo info;
    // A nonzero filler, so that the zeros expected below must have been written by the call.
    std::memset(&info, 0x55, sizeof info);
    EXPECT_EQ(getPictureInfo(Path("a.mst").c_str(), 0, 7, &info), PluginNotImplemented);
    EXPECT_EQ(getPictureInfo(Path("a.mst").c_str(), 0, 1, &info), PluginInternalError);
    // Flags of 8 read the file just as 0 does, while 7 and 1 are refused with different codes.
    EXPECT_EQ(getPictureInfo(Path("a.mst").c_str(), 0, 8, &info), PluginSuccess);
    EXPECT_EQ(info.left, 0);
    EXPECT_EQ(info.top, 0);
    EXPECT_EQ(info.width, 5);
    EXPECT_EQ(info.height, 3);
    EXPECT_EQ(info.horizontalDensity, 0);
    EXPECT_EQ(info.verticalDensity, 0);
    EXPECT_EQ(info.colorDepth, 32);
    MemoryHandle infoText = info.infoText;  // a copy: the packed member is not aligned
    EXPECT_EQ(infoText, nullptr);
    EXPECT_EQ(getPictureInfo(Path("missing.mst").c_str(), 0, 0, &info), PluginUnknownFormat);
    WriteBytes(Path("f1.mst"), EncodeMstRaw({}, 0, 0, 1));
    EXPECT_EQ(getPictureInfo(Path("f1.mst").c_str(), 0, 0, &info), PluginUnknownFormat);
}

TEST_F(ImgPlugin, GetPictureHandsOverBlueGreenRedRowsBottomUp) {
    MemoryHandle info = nullptr;
    MemoryHandle pixels = nullptr;
    ASSERT_EQ(getPicture(Path("a.mst").c_str(), 0, 0, &info, &pixels, nullptr, 0), PluginSuccess);
    ASSERT_EQ(MemoryBlockSize(info), 1068u);
    BitmapInfoHeader header;
    std::memcpy(&header, LockMemoryBlock(info), sizeof header);
    EXPECT_EQ(header.size, 40u);
    EXPECT_EQ(header.width, 5);
    // A positive height marks the rows as bottom-up in a bitmap header, which matches the pixel
    // order checked below. An uncompressed bitmap may leave its image size at 0.
    EXPECT_EQ(header.height, 3);
    EXPECT_EQ(header.planes, 1);
    EXPECT_EQ(header.bitCount, 32);
    EXPECT_EQ(header.compression, 0u);
    EXPECT_EQ(header.imageSize, 0u);
    // Four bytes a pixel make each row 20 bytes, already a multiple of four, so the 60 bytes
    // contain no row padding.
    ASSERT_EQ(MemoryBlockSize(pixels), 5u * 3 * 4);
    const auto* bytes = static_cast<const std::uint8_t*>(LockMemoryBlock(pixels));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 60), ToBgraBottomUp(picture, 5, 3));
    // Null means the block was freed. The lock taken above is still held, and freeing works
    // regardless.
    EXPECT_EQ(FreeMemoryBlock(info), nullptr);
    EXPECT_EQ(FreeMemoryBlock(pixels), nullptr);
}

TEST_F(ImgPlugin, GetPictureResultCodes) {
    // A stream that decodes to fewer pixels than the header promises is broken data.
    WriteBytes(Path("short.mst"), EncodeMstRaw(std::vector<std::uint8_t>(59, 9), 5, 3));
    // One byte more than short.mst, the full 60 that 5 by 3 pixels take, so a lack of data is not
    // what makes this file fail.
    WriteBytes(Path("f1.mst"), EncodeMstRaw(std::vector<std::uint8_t>(60, 9), 5, 3, 1));
    struct {
        const char* name;
        std::uint32_t flags;
        std::int32_t result;
    } cases[] = {
        {"a.mst", 7, PluginNotImplemented},
        {"a.mst", 1, PluginInternalError},
        {"a.mst", 8, PluginSuccess},
        {"f1.mst", 0, PluginFileReadError},
        {"missing.mst", 0, PluginFileReadError},
        {"short.mst", 0, PluginBrokenData},
    };
    for (const auto& c : cases) {
        MemoryHandle info = nullptr;
        MemoryHandle pixels = nullptr;
        EXPECT_EQ(getPicture(Path(c.name).c_str(), 0, c.flags, &info, &pixels, nullptr, 0),
                  c.result)
            << c.name << " flags " << c.flags;
        // Only a successful call is expected to leave blocks behind to free.
        if (c.result == PluginSuccess) {
            FreeMemoryBlock(info);
            FreeMemoryBlock(pixels);
        }
    }
}

// Bytes this thread has read from files so far, as the kernel counts them.
std::uint64_t BytesReadByThisThread() {
    // The counter is per thread, so the grower thread's own reads do not enter the result. It
    // counts bytes returned by read calls, whether they came from disk or from the page cache.
    std::ifstream io("/proc/thread-self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:")
            return value;
    }
    ADD_FAILURE() << "no read count in /proc/thread-self/io";
    return 0;
}

// A file that keeps growing while it is read (a stream served as a file): the plug-in reads it
// only as far as it reached when the decoder opened it.
TEST_F(ImgPlugin, GetPictureReadsAGrowingFileOnlyAsFarAsItReachedWhenOpened) {
    const std::size_t opened = 8 << 20;
    const off_t grown = off_t{512} << 20;
    std::vector<std::uint8_t> file = EncodeMst(5, 3, picture);
    file.resize(opened, 0);  // behind the stream the header's length gives
    std::string path = Path("growing.mst");
    WriteBytes(path, file);

    // GetPicture opens the file for its header, then again to decode it; the file grows (at once,
    // sparse) as soon as the decoder has begun to read.
    int events = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(events, 0);
    // The watch starts after WriteBytes, whose own open would be counted otherwise, and before
    // GetPicture, whose first open would be missed otherwise.
    ASSERT_GE(inotify_add_watch(events, path.c_str(), IN_OPEN | IN_ACCESS), 0);
    std::thread grower([&] {
        int opens = 0;
        pollfd ready{events, POLLIN, 0};
        alignas(inotify_event) char buffer[4096];
        // Ten seconds without an event end the thread, so the join below cannot hang if the
        // expected opens never come.
        while (poll(&ready, 1, 10000) > 0) {  // never waits past a failed read
            ssize_t n = read(events, buffer, sizeof buffer);
            // One read can return several events of varying length, so each step adds the header
            // and the name length it gives. A failed read gives -1 and skips the loop.
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                opens += (event->mask & IN_OPEN) ? 1 : 0;
                // The first open is for the header. An access after the second shows that the
                // decoder has already opened the file and taken its size, so growing it earlier
                // would test nothing.
                if (opens == 2 && (event->mask & IN_ACCESS)) {
                    EXPECT_EQ(truncate(path.c_str(), grown), 0);
                    return;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    });

    std::uint64_t before = BytesReadByThisThread();
    MemoryHandle info = nullptr;
    MemoryHandle pixels = nullptr;
    std::int32_t result = getPicture(path.c_str(), 0, 0, &info, &pixels, nullptr, 0);
    std::uint64_t read = BytesReadByThisThread() - before;
    // The join comes before the descriptor is closed, which the thread still uses, and before the
    // ASSERT below: leaving the test with a joinable thread would terminate the process.
    grower.join();
    close(events);
    ASSERT_EQ(result, PluginSuccess);
    const auto* bytes = static_cast<const std::uint8_t*>(LockMemoryBlock(pixels));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 60), ToBgraBottomUp(picture, 5, 3));
    FreeMemoryBlock(info);
    FreeMemoryBlock(pixels);
    // The file once and two header reads, each of at most a few of stdio's blocks.
    EXPECT_LT(read, opened + (1 << 20)) << "bytes read of a file that had " << opened;
}

// A sparse file of a gigabyte behind a valid header (a stranger's folder) is refused before any
// room is made for it, where it used to be allocated and zero-filled whole.
TEST_F(ImgPlugin, GetPictureRefusesAFileAboveTheDataFileBoundUnread) {
    std::vector<std::uint8_t> file = EncodeMst(5, 3, picture);
    std::string path = Path("huge.mst");
    WriteBytes(path, file);
    // Extending by truncate leaves a hole, so the file claims 1 GiB while taking hardly any disk
    // space, and its header stays valid.
    ASSERT_EQ(truncate(path.c_str(), off_t{1} << 30), 0);
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    std::uint64_t readBefore = BytesReadByThisThread();
    MemoryHandle info = nullptr;
    MemoryHandle pixels = nullptr;
    EXPECT_NE(getPicture(path.c_str(), 0, 0, &info, &pixels, nullptr, 0), PluginSuccess);
    std::uint64_t read = BytesReadByThisThread() - readBefore;
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_EQ(info, nullptr);
    EXPECT_LT(read, std::uint64_t{1} << 20);
    // The peak is kept for the whole process and never falls, so only its growth is compared: 64 *
    // 1024 KiB is 64 MiB, far below the file's 1 GiB.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "peak resident grew, in KiB";
    unlink(path.c_str());
}

TEST_F(ImgPlugin, GetPreviewIsNotImplemented) {
    MemoryHandle info = nullptr;
    MemoryHandle pixels = nullptr;
    EXPECT_EQ(getPreview(Path("a.mst").c_str(), 0, 0, &info, &pixels, nullptr, 0), -1);
    // Null pointers and odd numbers give the same code, so the arguments must not be touched
    // before the refusal.
    EXPECT_EQ(getPreview(nullptr, 5, 7, nullptr, nullptr, nullptr, 1), -1);
    EXPECT_EQ(info, nullptr);
}

TEST(MemoryBlock, AllocatesZeroFilledAndCountsLocks) {
    MemoryHandle block = AllocateMemoryBlock(100);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(MemoryBlockSize(block), 100u);
    auto* bytes = static_cast<std::uint8_t*>(LockMemoryBlock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::count(bytes, bytes + 100, 0), 100);
    // A second lock returns the same address and only raises the count; the block does not move.
    EXPECT_EQ(LockMemoryBlock(block), bytes);
    EXPECT_EQ(MemoryBlockLockCount(block), 2u);
    // Unlocking returns the locks that remain: 1, then 0. A further unlock stays at 0 instead of
    // wrapping below it.
    EXPECT_EQ(UnlockMemoryBlock(block), 1);
    EXPECT_EQ(UnlockMemoryBlock(block), 0);
    EXPECT_EQ(UnlockMemoryBlock(block), 0);
    EXPECT_EQ(FreeMemoryBlock(block), nullptr);
    EXPECT_EQ(LockMemoryBlock(nullptr), nullptr);
    EXPECT_EQ(MemoryBlockSize(nullptr), 0u);
    // An empty block still has a handle of its own, so null can only mean failure, and it has to
    // be freed like any other.
    MemoryHandle empty = AllocateMemoryBlock(0);
    EXPECT_NE(empty, nullptr);
    EXPECT_EQ(FreeMemoryBlock(empty), nullptr);
}

}  // namespace

namespace {

// The shell's table, in this process's own copy of the plug-in code.
TEST(PluginRegistration, TakesTenFileTypesAndRefusesAnEleventh) {
    // The table is shared by the whole process, so the test starts by emptying it and ends by
    // registering the MST plug-in again for whatever runs later.
    imgplugin::ClearRegistration();
    imgplugin::RegisterVersion("00IN");
    for (int k = 0; k < 10; ++k) {
        std::string pattern = "*.X" + std::to_string(k);
        EXPECT_EQ(imgplugin::RegisterFileType(pattern.c_str(), ("type " + pattern).c_str()), 1);
    }
    EXPECT_EQ(imgplugin::RegisterFileType("*.Y", "one too many"), 0);
    char buffer[32];
    // Type k has its pattern at 2 + 2k and its description at 3 + 2k, counting from 0. The tenth
    // type, k = 9, is therefore at 20 and 21.
    EXPECT_EQ(imgplugin::GetPluginInfo(2 + 2 * 9, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "*.X9");
    EXPECT_EQ(imgplugin::GetPluginInfo(2 + 2 * 9 + 1, buffer, sizeof buffer), 9);
    EXPECT_STREQ(buffer, "type *.X9");
    // Number 22 would be the eleventh type's pattern; 0 shows that the refused registration left
    // no entry.
    EXPECT_EQ(imgplugin::GetPluginInfo(2 + 2 * 10, buffer, sizeof buffer), 0);
    // Without handlers every picture call is an internal error.
    PictureInfo info{};
    EXPECT_EQ(imgplugin::GetPictureInfo("a.mst", 0, 0, &info), PluginInternalError);
    EXPECT_EQ(imgplugin::IsSupported("a.mst", 0), 0);
    imgplugin::RegisterMstPlugin();
}

}  // namespace

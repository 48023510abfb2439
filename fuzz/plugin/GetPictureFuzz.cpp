// The plug-in's file road: IsSupported, GetPictureInfo and GetPicture on a file holding the
// input, with the blocks it hands over checked and freed as a host would.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "plugin/MstHandlers.h"

namespace {

// One in-memory file, rewritten for every input; the plug-in opens it by name.
const std::string& InputFile() {
    static std::string path = [] {
        int fd = memfd_create("mst-input", 0);
        if (fd < 0)
            std::abort();
        imgplugin::RegisterMstPlugin();
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = InputFile();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    imgplugin::IsSupported(path.c_str(), 0);
    PictureInfo info{};
    imgplugin::GetPictureInfo(path.c_str(), 0, 0, &info);
    MemoryHandle header = nullptr;
    MemoryHandle pixels = nullptr;
    if (imgplugin::GetPicture(path.c_str(), 0, 0, &header, &pixels, nullptr, 0) != 0)
        return 0;
    BitmapInfoHeader bitmap;
    std::memcpy(&bitmap, LockMemoryBlock(header), sizeof bitmap);
    std::size_t expected = static_cast<std::size_t>(bitmap.width) * bitmap.height * 4;
    if (bitmap.bitCount != 32 || MemoryBlockSize(pixels) != expected)
        std::abort();
    const auto* bytes = static_cast<const std::uint8_t*>(LockMemoryBlock(pixels));
    volatile std::uint8_t sum = 0;
    for (std::size_t k = 0; k < expected; k += 4096)
        sum = sum + bytes[k];
    FreeMemoryBlock(header);
    FreeMemoryBlock(pixels);
    return 0;
}

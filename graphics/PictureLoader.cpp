#include "graphics/PictureLoader.h"

#include <cstring>
#include <limits>

#include "graphics/BitmapReader.h"
#include "platform/Files.h"
#include "platform/pluginhost/DynamicLibrary.h"
#include "platform/pluginhost/FileSearch.h"
#include "platform/pluginhost/PluginTrust.h"

namespace {

// The whole file is handed to the memory-based calls in a block of at least this size.
constexpr std::size_t MinFileBlock = 2048;

constexpr std::size_t MaxFolderLength = 259;
constexpr std::size_t MaxExtensionLength = 31;

// Frees what a plug-in handed over, whatever way the attempt ends.
struct HandleGuard {
    MemoryHandle info = nullptr;
    MemoryHandle pixels = nullptr;
    ~HandleGuard() {
        UnlockMemoryBlock(info);
        UnlockMemoryBlock(pixels);
        FreeMemoryBlock(info);
        FreeMemoryBlock(pixels);
    }
};

}  // namespace

// The picture file as the plug-ins get it: its path, an open handle and its bytes.
struct PictureLoader::Source {
    std::string path;
    ReadOnlyFile file;
    std::vector<std::uint8_t> block;  // the file, zero-padded to at least MinFileBlock bytes
};

int PictureLoader::SetFolder(const char* name) {
    folder = name ? name : ".";
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    if (folder.size() > MaxFolderLength)
        folder.resize(MaxFolderLength);
    return 1;
}

int PictureLoader::SetExtension(const char* name) {
    extension = name ? name : "spi";
    if (extension.size() > MaxExtensionLength)
        extension.resize(MaxExtensionLength);
    return 1;
}

int PictureLoader::Read(const char* path) {
    if (!path || !*path)
        return 0;
    Source source;
    source.path = ResolvePath(path);
    // One open file serves both: its bytes for the block, its handle for IsSupported.
    if (!OpenResolvedDataFile(source.path, source.file) || !source.file.ReadAll(source.block))
        return 0;
    std::size_t fileSize = source.block.size();
    // The memory-based calls take the block's length as a 32-bit count.
    if (fileSize > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        return 0;
    if (source.block.size() < MinFileBlock)
        source.block.resize(MinFileBlock, 0);

    if (IsBitmapFile(source.block.data(), fileSize)) {
        BitmapPicture bitmap;
        if (!ReadFallbackBitmap(source.block.data(), fileSize, bitmap))
            return 0;
        return Keep(bitmap.header, RgbQuad{}, bitmap.stride, std::move(bitmap.pixels));
    }

    // The game folder's own plug-ins first, then the one this program ships (original data
    // holds only plug-ins of another system), unless the folder's plug-ins included that very
    // file: it has answered already.
    std::vector<FileIdentity> tried;
    for (const std::string& library : FindFilesWithExtension(folder, extension)) {
        if (TryPlugin(library, source, &tried))
            return 1;
    }
    std::string shipped = PluginTrust::Process().Fallback();
    return !shipped.empty() && TryPlugin(shipped, source, nullptr, tried);
}

int PictureLoader::TryPlugin(const std::string& libraryPath, const Source& source,
                             std::vector<FileIdentity>* tried,
                             const std::vector<FileIdentity>& skip) {
    CheckedPlugin plugin;
    if (!PluginTrust::Process().ReadTrusted(libraryPath, plugin))
        return 0;
    for (const FileIdentity& identity : skip) {
        if (identity.SameFile(plugin.identity))
            return 0;
    }
    if (tried)
        tried->push_back(plugin.identity);
    DynamicLibrary library;
    if (!library.Open(plugin.bytes, libraryPath))
        return 0;  // for instance a library of another system
    getPluginInfo = reinterpret_cast<GetPluginInfoFunction>(library.Symbol("GetPluginInfo"));
    isSupported = reinterpret_cast<IsSupportedFunction>(library.Symbol("IsSupported"));
    getPictureInfo = reinterpret_cast<GetPictureInfoFunction>(library.Symbol("GetPictureInfo"));
    getPicture = reinterpret_cast<GetPictureFunction>(library.Symbol("GetPicture"));
    struct ForgetEntryPoints {
        PictureLoader& loader;
        ~ForgetEntryPoints() {
            loader.getPluginInfo = nullptr;
            loader.isSupported = nullptr;
            loader.getPictureInfo = nullptr;
            loader.getPicture = nullptr;
        }
    } forget{*this};
    if (!getPluginInfo || !isSupported || !getPictureInfo || !getPicture)
        return 0;

    char version[8];
    if (getPluginInfo(0, version, sizeof version) < 4 || version[2] != 'I' || version[3] != 'N') {
        return 0;  // not a picture input plug-in
    }

    const char* name = source.path.c_str();
    const char* block = reinterpret_cast<const char*>(source.block.data());
    auto blockLength = static_cast<std::int32_t>(source.block.size());
    if (!isSupported(name, static_cast<std::uintptr_t>(source.file.Descriptor())) &&
        !isSupported(name, reinterpret_cast<std::uintptr_t>(block))) {
        return 0;
    }

    PictureInfo info{};
    if (getPictureInfo(name, 0, PluginInputFile, &info) != PluginSuccess &&
        getPictureInfo(block, blockLength, PluginInputMemory, &info) != PluginSuccess) {
        return 0;
    }
    if (info.infoText)
        FreeMemoryBlock(info.infoText);  // the text is not shown

    HandleGuard handles;
    if (getPicture(name, 0, PluginInputFile, &handles.info, &handles.pixels, nullptr, 0) !=
        PluginSuccess) {
        handles.info = handles.pixels = nullptr;  // not ours after a failure
        if (getPicture(block, blockLength, PluginInputMemory, &handles.info, &handles.pixels,
                       nullptr, 0) != PluginSuccess) {
            handles.info = handles.pixels = nullptr;
            return 0;
        }
    }
    PluginPicture picture;
    if (!ReadPluginPicture(info.colorDepth, handles.info, handles.pixels, picture))
        return 0;
    return Keep(picture.header, picture.firstColor, picture.stride, std::move(picture.rows));
}

bool ReadPluginPicture(std::int32_t colorDepth, MemoryHandle infoBlock, MemoryHandle pixelBlock,
                       PluginPicture& picture) {
    std::size_t infoSize = MemoryBlockSize(infoBlock);
    std::size_t sourceSize = MemoryBlockSize(pixelBlock);
    if (infoSize < sizeof(BitmapInfoHeader) + sizeof(RgbQuad))
        return false;
    const auto* info = static_cast<const std::uint8_t*>(LockMemoryBlock(infoBlock));
    const auto* source = static_cast<const std::uint8_t*>(LockMemoryBlock(pixelBlock));
    if (!info || !source)
        return false;

    BitmapInfoHeader given;
    RgbQuad color;
    std::memcpy(&given, info, sizeof given);
    std::memcpy(&color, info + sizeof given, sizeof color);
    // The header must describe the rows that the reported depth says are there, or the copy
    // below would read or write past a block.
    if (given.bitCount != colorDepth)
        return false;
    if (colorDepth != 8 && colorDepth != 24 && colorDepth != 32)
        return false;
    if (given.width < 0 || given.width > MaxPictureSide || given.height < 0 ||
        given.height > MaxPictureSide) {
        return false;
    }
    std::int64_t sourceStride = BitmapStride(given.width, colorDepth);
    if (static_cast<std::uint64_t>(sourceStride * given.height) > sourceSize)
        return false;
    if (colorDepth == 8 && infoSize < sizeof(BitmapInfoHeader) + PluginPaletteBytes)
        return false;

    // 24- and 32-bit rows are kept as they come; 8-bit rows become 24-bit through the palette.
    if (colorDepth != 8) {
        picture = {given,
                   color,
                   static_cast<std::int32_t>(sourceStride),
                   {source, source + sourceStride * given.height}};
        return true;
    }
    BitmapInfoHeader taken = given;
    taken.bitCount = 24;
    std::int64_t rowBytes = BitmapStride(taken.width, taken.bitCount);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(rowBytes * taken.height), 0);
    const std::uint8_t* palette = info + sizeof(BitmapInfoHeader);
    for (std::int32_t y = 0; y < taken.height; ++y) {
        const std::uint8_t* from = source + sourceStride * y;
        std::uint8_t* to = rows.data() + rowBytes * y;
        for (std::int32_t x = 0; x < taken.width; ++x)
            std::memcpy(to + 3 * x, palette + 4 * from[x], 3);
    }
    picture = {taken, color, static_cast<std::int32_t>(rowBytes), std::move(rows)};
    return true;
}

int PictureLoader::Keep(const BitmapInfoHeader& taken, RgbQuad color, std::int32_t rowBytes,
                        std::vector<std::uint8_t> rows) {
    header = taken;
    firstColor = color;
    width = taken.width;
    height = taken.height;
    bitCount = taken.bitCount;
    stride = rowBytes;
    pixels = std::move(rows);
    pixelBytes = static_cast<std::int32_t>(pixels.size());
    return 1;
}

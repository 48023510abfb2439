/*
 * Answers the host's calls from one registration table and hands finished pictures over in memory
 * blocks. The registration functions fill the table, and the entry points read their texts and
 * handlers from it. A picture request first runs the info handler, sizes the pixel block from its
 * answer, lets the decode handler fill that block, and only then builds the block with the bitmap
 * header. Input kinds are checked before any handler is called.
 */
#include "plugin/PluginShell.h"

#include <cstring>

namespace imgplugin {

namespace {

Registration registration;

void CopyText(char* to, std::size_t room, const char* text) {
    // Zeroing first and copying at most room - 1 characters keeps the text terminated even when it
    // is cut; a null text becomes an empty one.
    std::memset(to, 0, room);
    if (text)
        std::strncpy(to, text, room - 1);
}

// The text that an info number asks for, with its length; null when there is none.
const char* InfoText(std::int32_t n, std::size_t& length) {
    const Registration& r = registration;
    if (n == 0) {
        // The version fills its array with no terminator, so its length is the array's size and
        // strlen must not be used on it.
        length = sizeof r.version;
        return r.version;
    }
    const char* text = nullptr;
    if (n == 1) {
        text = r.description;
    } else if (n >= 2 && n - 2 < 2 * r.fileTypeCount) {
        // From 2 on, each file type takes two numbers, the pattern and then the description. With
        // one type registered, 2 and 3 have texts and 4 has none.
        const FileType& type = r.fileTypes[(n - 2) / 2];
        text = (n - 2) % 2 == 0 ? type.pattern : type.description;
    }
    if (text)
        length = std::strlen(text);
    return text;
}

// Rejects what the file-name entry points cannot take: memory input is not implemented, and
// the kinds 1 to 6 are not defined. PluginSuccess when the input is a file name.
std::int32_t CheckInputKind(std::uint32_t flags) {
    std::uint32_t kind = flags & PluginInputKindMask;
    if (kind == PluginInputFile)
        return PluginSuccess;
    return kind == PluginInputMemory ? PluginNotImplemented : PluginInternalError;
}

}  // namespace

const Registration& CurrentRegistration() {
    return registration;
}

void ClearRegistration() {
    std::memset(&registration, 0, sizeof registration);
}

int RegisterVersion(const char* version) {
    // Exactly four characters are required because the array has no place for a terminator.
    if (!version || std::strlen(version) != sizeof registration.version)
        return 0;
    std::memcpy(registration.version, version, sizeof registration.version);
    return 1;
}

int RegisterDescription(const char* description) {
    CopyText(registration.description, sizeof registration.description, description);
    return 1;
}

int RegisterFileType(const char* pattern, const char* description) {
    if (registration.fileTypeCount >= MaxFileTypes)
        return 0;
    // The count is the index of the next free entry, so the limit has to be tested before it is
    // raised.
    FileType& type = registration.fileTypes[registration.fileTypeCount++];
    CopyText(type.pattern, sizeof type.pattern, pattern);
    CopyText(type.description, sizeof type.description, description);
    return 1;
}

int RegisterHandlers(CheckHandler check, InfoHandler info, DecodeHandler decode) {
    registration.checkHandler = check;
    registration.infoHandler = info;
    registration.decodeHandler = decode;
    return 1;
}

std::int32_t GetPluginInfo(std::int32_t infoNumber, char* buffer, std::int32_t bufferLength) {
    if (!buffer || bufferLength <= 0)
        return 0;
    std::size_t room = static_cast<std::size_t>(bufferLength);
    std::memset(buffer, 0, room);
    std::size_t length = 0;
    const char* text = InfoText(infoNumber, length);
    if (!text)
        return 0;
    // A text that fits keeps the buffer's zero after it; a longer one fills the buffer
    // completely, without a terminator. The version follows the same rule, so a short buffer
    // is never written past.
    std::size_t copied = length <= room - 1 ? length : room;
    // "MST Plugin" has 10 characters: a buffer of 11 gets all 10 and keeps a zero, a buffer of 10
    // is filled to its last byte. Either way the count returned leaves out any terminator.
    std::memcpy(buffer, text, copied);
    return static_cast<std::int32_t>(copied);
}

std::int32_t IsSupported(const char* fileName, std::uintptr_t) {
    CheckHandler check = registration.checkHandler;
    return check && fileName && check(fileName) ? 1 : 0;
}

std::int32_t GetPictureInfo(const char* nameOrBuffer, std::int32_t, std::uint32_t flags,
                            PictureInfo* info) {
    if (std::int32_t kind = CheckInputKind(flags); kind != PluginSuccess)
        return kind;
    InfoHandler handler = registration.infoHandler;
    if (!handler || !info)
        return PluginInternalError;
    // Fields that the handler does not set reach the caller as 0 instead of old memory.
    std::memset(info, 0, sizeof *info);
    return nameOrBuffer && handler(nameOrBuffer, info) ? PluginSuccess : PluginUnknownFormat;
}

std::int32_t GetPicture(const char* nameOrBuffer, std::int32_t, std::uint32_t flags,
                        MemoryHandle* infoBlock, MemoryHandle* pixelBlock, PluginProgressFunction,
                        std::int32_t) {
    if (std::int32_t kind = CheckInputKind(flags); kind != PluginSuccess)
        return kind;
    DecodeHandler decode = registration.decodeHandler;
    if (!decode || !infoBlock || !pixelBlock)
        return PluginInternalError;

    PictureInfo info;
    // Any failure here, a missing info handler included, is reported as a file read error. The
    // flags were checked above, so the input is passed on as a file name.
    if (GetPictureInfo(nameOrBuffer, 0, PluginInputFile, &info) != PluginSuccess) {
        return PluginFileReadError;
    }
    // The sides are multiplied into a block size below, where a negative one would turn into a
    // huge unsigned number. A depth of 0 means that the handler left it unset.
    if (info.width < 0 || info.height < 0 || info.colorDepth <= 0)
        return PluginFileReadError;
    std::int64_t stride = BitmapStride(info.width, info.colorDepth);
    // Starts with all zeros, so palette entries that a handler leaves alone come out as zero.
    PictureRequest request{};
    request.width = info.width;
    request.height = info.height;
    request.bitCount = info.colorDepth;
    request.stride = static_cast<std::int32_t>(stride);

    // The product is formed in 64 bits: 640 x 480 at 32 bits per pixel gives 2560 * 480 = 1228800
    // bytes.
    MemoryHandle pixels = AllocateMemoryBlock(static_cast<std::size_t>(stride * info.height));
    *pixelBlock = pixels;
    if (!pixels)
        return PluginOutOfMemory;
    request.pixels = static_cast<std::uint8_t*>(LockMemoryBlock(pixels));
    if (!request.pixels) {
        *pixelBlock = FreeMemoryBlock(pixels);
        return PluginMemoryError;
    }
    // The handler writes through the locked pointer, so the block stays locked for the whole call
    // and is unlocked on both outcomes, before it is freed or handed over.
    if (!decode(nameOrBuffer, &request)) {
        UnlockMemoryBlock(pixels);
        *pixelBlock = FreeMemoryBlock(pixels);
        return PluginBrokenData;
    }
    UnlockMemoryBlock(pixels);

    MemoryHandle header = AllocateMemoryBlock(PluginInfoBlockSize);
    *infoBlock = header;
    // From here on the finished pixel block exists too, so each failure has to release it as well;
    // the caller owns both blocks only on success.
    if (!header) {
        *pixelBlock = FreeMemoryBlock(pixels);
        return PluginOutOfMemory;
    }
    auto* bytes = static_cast<std::uint8_t*>(LockMemoryBlock(header));
    if (!bytes) {
        *infoBlock = FreeMemoryBlock(header);
        *pixelBlock = FreeMemoryBlock(pixels);
        return PluginMemoryError;
    }
    // Fields not set below stay zero. The positive height marks the rows as bottom-up, the order
    // in which handlers deliver them.
    BitmapInfoHeader bitmap{};
    bitmap.size = sizeof bitmap;
    bitmap.width = request.width;
    bitmap.height = request.height;
    bitmap.planes = 1;
    bitmap.bitCount = static_cast<std::uint16_t>(request.bitCount);
    std::memcpy(bytes, &bitmap, sizeof bitmap);
    // Only 8-bit pixels are indexes into a colour table; its 256 entries go directly behind the
    // header.
    if (request.bitCount == 8) {
        std::memcpy(bytes + sizeof bitmap, request.palette, sizeof request.palette);
    }
    UnlockMemoryBlock(header);
    return PluginSuccess;
}

std::int32_t GetPreview(const char*, std::int32_t, std::uint32_t, MemoryHandle*, MemoryHandle*,
                        PluginProgressFunction, std::int32_t) {
    // Neither handle is written, so the caller has nothing to free.
    return PluginNotImplemented;
}

}  // namespace imgplugin

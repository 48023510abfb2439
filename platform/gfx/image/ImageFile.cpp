/*
 * Reads a picture file, decodes it to texels in memory, creates a texture of that size and copies
 * the rows in while it is locked. A failed step returns at once, and `texture` and `info` are
 * written only after the unlock succeeds, so a failed call leaves both as they were.
 */
#include "platform/gfx/image/ImageFile.h"

#include <cstring>
#include <vector>

#include "platform/Files.h"
#include "platform/gfx/image/ImageDecoder.h"

DeviceResult CreateTextureFromFile(GraphicsDevice& device, const char* fileName,
                                   std::unique_ptr<DeviceTexture>& texture, ImageFileInfo& info) {
    std::vector<std::uint8_t> bytes;
    if (!fileName || !ReadDataFile(fileName, bytes))
        return DeviceFailed;
    DecodedImage image;
    if (!DecodeImage(bytes.data(), bytes.size(), image))
        return DeviceFailed;
    std::unique_ptr<DeviceTexture> made;
    if (!Succeeded(device.CreateTexture(image.width, image.height, FormatA8R8G8B8, made)))
        return DeviceFailed;
    LockedRect locked;
    if (!Succeeded(made->LockRect(locked)) || !locked.bits ||
        locked.pitch < static_cast<std::int32_t>(image.width * 4))
        return DeviceFailed;
    auto* row = static_cast<std::uint8_t*>(locked.bits);
    for (std::uint32_t y = 0; y < image.height; ++y) {
        // The texture's rows may be longer than the picture's: 3 texels fill 12 bytes, then the
        // pitch leads to the next row.
        std::memcpy(row, &image.argb[static_cast<std::size_t>(y) * image.width], image.width * 4u);
        row += locked.pitch;
    }
    if (!Succeeded(made->UnlockRect()))
        return DeviceFailed;
    info.width = image.width;
    info.height = image.height;
    texture = std::move(made);
    return DeviceOk;
}

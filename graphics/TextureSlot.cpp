/*
 * Turns a picture file into a device texture and keeps the picture's size beside the size of the
 * surface that holds it. LoadFile chooses the route by extension: known image types go straight to
 * the image reader, and other names go through PictureLoader, whose rows are copied into a locked
 * surface from CreateSurface. Drawing code divides by the surface size, not the picture size,
 * because rounding up to powers of two can make the surface larger.
 */
#include "graphics/TextureSlot.h"

#include <cstring>

#include "graphics/PictureLoader.h"
#include "platform/Files.h"
#include "platform/gfx/image/ImageFile.h"

namespace {

// strncpy writes no terminator when the name fills the buffer, so the last byte is set by hand. A
// 260-byte buffer keeps at most 259 characters.
void CopyName(char* target, std::size_t size, const char* name) {
    std::strncpy(target, name, size - 1);
    target[size - 1] = 0;
}

}  // namespace

bool IsImageLibraryName(const char* name) {
    for (const char* ext : {".BMP", ".TGA", ".DDS", ".DIB", ".JPG", ".PNG"}) {
        if (EndsWithIgnoringAsciiCase(name, ext))
            return true;
    }
    return false;
}

// 0 gives 1, 100 gives 128 and 256 stays 256. The second condition stops at 2^31, where one more
// shift would give 0 and the loop would never end.
std::uint32_t PowerOfTwoAtLeast(std::uint32_t size) {
    std::uint32_t power = 1;
    while (power < size && power < 0x80000000u)
        power <<= 1;
    return power;
}

TextureSlot::TextureSlot() {
    fileName[0] = 0;
    CopyName(pluginFolder, sizeof pluginFolder, ".\\FILES");
    CopyName(pluginExtension, sizeof pluginExtension, "spi");
}

TextureSlot::~TextureSlot() {
    Unload();
}

// The folder must not be null, whereas a null extension has a default.
int TextureSlot::SetPluginFolder(const char* folder) {
    CopyName(pluginFolder, sizeof pluginFolder, folder);
    return 1;
}

int TextureSlot::SetPluginExtension(const char* extension) {
    CopyName(pluginExtension, sizeof pluginExtension, extension ? extension : "spi");
    return 1;
}

int TextureSlot::LoadFile(GraphicsDevice* device, const char* name) {
    if (std::strcmp(fileName, name) == 0)
        return 1;
    // The old texture is released before the new file is read, so a failed load does not fall back
    // to the previous picture.
    Unload();
    CopyName(fileName, sizeof fileName, name);
    if (!device)
        return 0;
    if (IsImageLibraryName(name)) {
        ImageFileInfo info;
        if (!Succeeded(CreateTextureFromFile(*device, name, texture, info)))
            return 0;
        imageWidth = surfaceWidth = info.width;
        imageHeight = surfaceHeight = info.height;
        loaded = 1;
        return 1;
    }
    return LoadThroughPictureLoader(device, name);
}

int TextureSlot::LoadThroughPictureLoader(GraphicsDevice* device, const char* name) {
    PictureLoader loader;
    loader.SetFolder(pluginFolder);
    loader.SetExtension(pluginExtension);
    if (!loader.Read(name))
        return 0;
    // Tested while still signed, because a negative size would turn into a huge unsigned one.
    if (loader.width <= 0 || loader.height <= 0)
        return 0;
    auto width = static_cast<std::uint32_t>(loader.width);
    auto height = static_cast<std::uint32_t>(loader.height);
    if (!CreateSurface(device, width, height, FormatA8R8G8B8))
        return 0;
    LockedRect rect;
    if (!Lock(rect))
        return 0;

    auto* bits = static_cast<std::uint8_t*>(rect.bits);
    // The picture may cover only part of the surface: 100 x 60 in 128 x 64 leaves 28 columns and 4
    // rows, which must be transparent rather than leftover memory. It goes row by row because the
    // pitch may be wider than the pixels.
    for (std::uint32_t row = 0; row < surfaceHeight; ++row) {
        std::memset(bits + std::size_t(row) * static_cast<std::size_t>(rect.pitch), 0,
                    std::size_t(surfaceWidth) * 4);
    }
    // Rows come bottom-up: picture row i lands on texture row height - 1 - i.
    std::size_t stride = static_cast<std::size_t>(loader.stride);
    // If the buffer is shorter than its rows require, none is copied, which avoids reading past
    // its end.
    bool complete = loader.pixels.size() >= stride * height;
    for (std::uint32_t i = 0; complete && i < height; ++i) {
        const std::uint8_t* source = loader.pixels.data() + stride * i;
        std::uint8_t* target =
            bits + std::size_t(height - 1 - i) * static_cast<std::size_t>(rect.pitch);
        // 24-bit pixels gain an opaque alpha byte, while 32-bit rows are copied with the alpha
        // they carry.
        if (loader.bitCount == 24 && stride >= std::size_t(width) * 3) {
            for (std::uint32_t x = 0; x < width; ++x) {
                target[x * 4 + 0] = source[x * 3 + 0];
                target[x * 4 + 1] = source[x * 3 + 1];
                target[x * 4 + 2] = source[x * 3 + 2];
                target[x * 4 + 3] = 255;
            }
        } else if (loader.bitCount == 32 && stride >= std::size_t(width) * 4) {
            std::memcpy(target, source, std::size_t(width) * 4);
        }
    }
    Unlock();
    loaded = 1;
    return 1;
}

int TextureSlot::CreateSurface(GraphicsDevice* device, std::uint32_t width, std::uint32_t height,
                               std::uint32_t format) {
    Unload();
    imageWidth = width;
    imageHeight = height;
    surfaceWidth = PowerOfTwoAtLeast(width);
    surfaceHeight = PowerOfTwoAtLeast(height);
    if (!device)
        return 0;
    if (!Succeeded(device->CreateTexture(surfaceWidth, surfaceHeight, format, texture)))
        return 0;
    // Reads back the size the texture really has, since texture coordinates are computed from it.
    texture->GetLevelDesc(surfaceWidth, surfaceHeight);
    loaded = 1;
    return 1;
}

// A second lock is refused until Unlock, and the flag is set only once the device has granted the
// lock.
int TextureSlot::Lock(LockedRect& rect) {
    if (locked || !texture)
        return 0;
    if (!Succeeded(texture->LockRect(rect)))
        return 0;
    locked = 1;
    return 1;
}

int TextureSlot::Unlock() {
    if (!locked || !texture)
        return 0;
    locked = 0;
    return Succeeded(texture->UnlockRect()) ? 1 : 0;
}

// Can be repeated without harm. The sizes keep their old values, so test Texture() before relying
// on them.
int TextureSlot::Unload() {
    if (texture && locked)
        texture->UnlockRect();
    texture.reset();
    locked = 0;
    loaded = 0;
    fileName[0] = 0;
    return 1;
}

#pragma once
// One texture of the device with the name of the file it came from, the picture's size and the
// size of the texture surface. Picture files load through the image-file reader (BMP, TGA, DDS,
// DIB, JPG, PNG) or, for any other name, through the picture loader and its plug-ins.

#include <cstdint>
#include <memory>

#include "platform/NonCopyable.h"
#include "platform/gfx/GraphicsDevice.h"

class TextureSlot : NonCopyable {
  public:
    TextureSlot();
    ~TextureSlot();

    int SetPluginFolder(const char* folder);
    // Null means "spi".
    int SetPluginExtension(const char* extension);
    // 1 when loaded (or already loaded under exactly this name), 0 when it failed.
    int LoadFile(GraphicsDevice* device, const char* name);
    // An empty texture whose sides are the powers of two that hold width x height.
    int CreateSurface(GraphicsDevice* device, std::uint32_t width, std::uint32_t height,
                      std::uint32_t format);
    int Lock(LockedRect& locked);
    int Unlock();
    int Unload();

    DeviceTexture* Texture() const { return texture.get(); }

    std::int32_t loaded = 0;
    std::unique_ptr<DeviceTexture> texture;
    std::uint32_t imageWidth = 0;
    std::uint32_t imageHeight = 0;
    std::uint32_t surfaceWidth = 0;
    std::uint32_t surfaceHeight = 0;
    std::int32_t locked = 0;
    char fileName[260];
    char pluginFolder[260];
    char pluginExtension[256];

  private:
    int LoadThroughPictureLoader(GraphicsDevice* device, const char* name);
};

// Whether a name ends in one of the image-file reader's extensions (any letter case).
bool IsImageLibraryName(const char* name);

// The smallest power of two that holds `size`, at least 1.
std::uint32_t PowerOfTwoAtLeast(std::uint32_t size);

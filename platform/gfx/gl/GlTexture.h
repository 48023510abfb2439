#pragma once
// A managed texture of the OpenGL device. The texels live in the GL texture only (a reset keeps
// it); a lock hands out a copy in memory, read back when the texture was written before, and
// unlock uploads level 0 and gives the copy back, so the game does not hold every picture twice.
// One level. The GL texture stores only the top-left rectangle that holds every texel other
// than transparent black (a picture on a larger power-of-two surface): the rest reads as the
// sampler's border, so it costs no memory. It grows when a later lock writes beyond it.

#include <cstdint>
#include <vector>

#include "platform/NonCopyable.h"
#include "platform/gfx/GraphicsDevice.h"

class GlDevice;

class GlTexture : public DeviceTexture, NonCopyable {
  public:
    GlTexture(GlDevice* owner, std::uint32_t width, std::uint32_t height, std::uint32_t format,
              unsigned name);
    ~GlTexture() override;

    DeviceResult GetLevelDesc(std::uint32_t& width, std::uint32_t& height) override;
    DeviceResult LockRect(LockedRect& locked) override;
    DeviceResult UnlockRect() override;

    // The device went first: the GL name died with its context.
    void Detach() {
        owner = nullptr;
        name = 0;
    }

    unsigned Name() const { return name; }
    std::uint32_t Format() const { return format; }
    std::uint32_t Width() const { return width; }
    std::uint32_t Height() const { return height; }
    std::uint32_t StoredWidth() const { return storedWidth; }
    std::uint32_t StoredHeight() const { return storedHeight; }
    void SetStoredSize(std::uint32_t width, std::uint32_t height) {
        storedWidth = width;
        storedHeight = height;
    }
    std::uint64_t Bytes() const { return std::uint64_t(width) * height * 4u; }
    // Given anew by the device whenever the texels change, never twice the same: a frame
    // that binds the texture is then not the frame that bound it before.
    std::uint64_t Version() const { return version; }
    void SetVersion(std::uint64_t newVersion) { version = newVersion; }

  private:
    GlDevice* owner;
    std::uint32_t width, height, format;
    unsigned name;
    std::uint32_t storedWidth = 1, storedHeight = 1;  // made with one transparent texel
    std::vector<std::uint32_t> texels;                // while locked: 0xAARRGGBB, rows from the top
    bool locked = false;
    bool written = false;  // the GL texture holds more than the zeros it was made with
    std::uint64_t version = 0;
};

#pragma once
// A managed texture of the OpenGL device. The texels live in the GL texture only (a reset keeps
// it); a lock hands out a copy in memory, read back when the texture was written before, and
// unlock uploads level 0 and gives the copy back, so the game does not hold every picture twice.
// One level.

#include <cstdint>
#include <vector>

#include "platform/gfx/GraphicsDevice.h"

class GlDevice;

class GlTexture : public DeviceTexture {
  public:
    GlTexture(GlDevice* owner, std::uint32_t width, std::uint32_t height, std::uint32_t format,
              unsigned name);
    ~GlTexture() override;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    DeviceResult GetLevelDesc(std::uint32_t& width, std::uint32_t& height) override;
    DeviceResult LockRect(LockedRect& locked) override;
    DeviceResult UnlockRect() override;

    // The device went first: the GL name died with its context.
    void Detach() {
        owner = nullptr;
        name = 0;
    }

    unsigned Name() const { return name; }
    std::uint64_t Bytes() const { return std::uint64_t(width) * height * 4u; }

  private:
    GlDevice* owner;
    std::uint32_t width, height, format;
    unsigned name;
    std::vector<std::uint32_t> texels;  // while locked: 0xAARRGGBB, rows from the top
    bool locked = false;
    bool written = false;  // the GL texture holds more than the zeros it was made with
};

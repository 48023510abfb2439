#pragma once
// A managed texture of the OpenGL device: the texels are kept in memory (what a lock hands out)
// and level 0 is uploaded on unlock, so the contents survive a reset. One level.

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
    const std::uint32_t* Texels() const { return texels.data(); }
    std::uint64_t Bytes() const { return texels.size() * 4u; }

  private:
    GlDevice* owner;
    std::uint32_t width, height, format;
    unsigned name;
    std::vector<std::uint32_t> texels;  // 0xAARRGGBB, rows from the top
    bool locked = false;
};

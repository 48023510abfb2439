/*
 * Lends out a texture's texels between a lock and an unlock, which must alternate: a second call
 * of either kind fails. Locking fills a zeroed buffer, through the owning device if an earlier
 * unlock wrote something; unlocking measures the used rectangle, has the device upload it and
 * drops the buffer. Once detached from its device, a texture still locks, but reads as zeros and
 * loses what is written.
 */
#include "platform/gfx/gl/GlTexture.h"

#include "platform/gfx/gl/GlApi.h"

#include <algorithm>

#include "platform/gfx/gl/GlDevice.h"

namespace {

// The smallest top-left rectangle that holds every texel other than 0 (transparent black).
void UsedExtent(const std::uint32_t* texels, std::uint32_t width, std::uint32_t height,
                std::uint32_t& usedWidth, std::uint32_t& usedHeight) {
    usedWidth = usedHeight = 0;
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint32_t* row = texels + static_cast<std::size_t>(y) * width;
        std::uint32_t x = width;
        // Scans from the right: in a row of 8 whose last non-zero texel is at index 4, x stops at
        // 5, the width needed.
        while (x > 0 && row[x - 1] == 0)
            --x;
        if (x > 0) {
            usedWidth = std::max(usedWidth, x);
            usedHeight = y + 1;
        }
    }
}

}  // namespace

GlTexture::GlTexture(GlDevice* owner, std::uint32_t width, std::uint32_t height,
                     std::uint32_t format, unsigned name)
    : owner(owner), width(width), height(height), format(format), name(name) {}

GlTexture::~GlTexture() {
    // After Detach there is neither a device to tell nor a name to delete.
    if (owner) {
        owner->ForgetTexture(this);
        GLuint glName = name;
        glDeleteTextures(1, &glName);
    }
}

DeviceResult GlTexture::GetLevelDesc(std::uint32_t& levelWidth, std::uint32_t& levelHeight) {
    levelWidth = width;
    levelHeight = height;
    return DeviceOk;
}

DeviceResult GlTexture::LockRect(LockedRect& locked) {
    if (this->locked)
        return DeviceFailed;
    texels.assign(static_cast<std::size_t>(width) * height, 0u);
    if (written && owner)
        owner->Download(*this, texels.data());
    this->locked = true;
    locked.pitch = static_cast<std::int32_t>(width * 4);
    locked.bits = texels.data();
    return DeviceOk;
}

DeviceResult GlTexture::UnlockRect() {
    if (!locked)
        return DeviceFailed;
    locked = false;
    if (owner) {
        std::uint32_t usedWidth = 0, usedHeight = 0;
        UsedExtent(texels.data(), width, height, usedWidth, usedHeight);
        // The stored size never shrinks: 64 x 32 stored and 40 x 50 used gives 64 x 50, so texels
        // cleared since the last upload are overwritten too.
        owner->Upload(*this, std::max(usedWidth, storedWidth), std::max(usedHeight, storedHeight),
                      texels.data());
        written = true;
    }
    // Swapping with an empty vector frees the memory, where clear() would keep it. The pointer
    // LockRect gave out is dead from here.
    std::vector<std::uint32_t>().swap(texels);
    return DeviceOk;
}

#include "platform/gfx/gl/GlTexture.h"

#include <epoxy/gl.h>

#include "platform/gfx/gl/GlDevice.h"

GlTexture::GlTexture(GlDevice* owner, std::uint32_t width, std::uint32_t height,
                     std::uint32_t format, unsigned name)
    : owner(owner), width(width), height(height), format(format), name(name) {}

GlTexture::~GlTexture() {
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
        owner->Download(name, texels.data());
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
        owner->Upload(name, width, height, texels.data());
        written = true;
    }
    std::vector<std::uint32_t>().swap(texels);
    return DeviceOk;
}

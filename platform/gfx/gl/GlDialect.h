#pragma once
// What differs between desktop OpenGL 3.3 core and OpenGL ES 3.0 (WebGL 2) for the device:
// ES has no BGRA texel or vertex layout, no border-clamp sampling, no texture read-back and
// (in WebGL) no buffer mapping. The device asks these few functions and draws the same.

#include <cstdint>
#include <vector>

// Whether the current context speaks OpenGL ES.
bool ContextIsEs();

// The shaders' first lines for the dialect, before the variant's own defines.
const char* ShaderVersionLine(bool es);

// Texture storage for `width` x `height` 0xAARRGGBB texels, rows `pitch` texels apart: made
// anew (`allocate`) or replaced. The top byte is stored as it is, also for textures without
// alpha (they read as opaque through MakeAlphaOpaque, or in ES through the shader).
void UploadArgb(bool es, bool allocate, std::uint32_t pitch, std::uint32_t width,
                std::uint32_t height, const std::uint32_t* argb);

// Reads `width` x `height` pixels at (x, y) of the bound read framebuffer into rows `pitch`
// words apart, as 0xAARRGGBB.
void ReadArgb(bool es, int x, int y, int width, int height, std::uint32_t pitch,
              std::uint32_t* argb);

// Reads back level 0 of a texture of `width` x `height` into rows `pitch` texels apart.
void DownloadArgb(bool es, unsigned texture, std::uint32_t width, std::uint32_t height,
                  std::uint32_t pitch, std::uint32_t* argb);

// Writes `bytes` at `offset` of the bound array buffer.
void WriteArrayBuffer(bool es, std::uint32_t offset, std::uint32_t bytes, const void* data);

void ClearDepthTo(float depth);

// Free video memory in bytes as the driver tells it, or false when no extension tells.
bool DriverFreeTextureMemory(std::uint64_t& bytes);

// Desktop only: sampling past the stored texels gives the border colour (alpha 0 or 1).
void SetBorderClamp(unsigned sampler, bool clampS, bool clampT, float borderAlpha);

// Desktop only: a texture whose top byte reads as 255.
void MakeAlphaOpaque();

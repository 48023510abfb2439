#pragma once
// The vertex layouts the drawing code hands to the device, matching its three formats.

#include <cstdint>

struct ScreenVertex {  // VertexScreenTextured, 28 bytes
    float x, y, z, rhw;
    std::uint32_t color;
    float u, v;
};

struct WorldVertex {  // VertexWorldTextured, 24 bytes
    float x, y, z;
    std::uint32_t color;
    float u, v;
};

struct PlainVertex {  // VertexScreenPlain, 20 bytes
    float x, y, z, rhw;
    std::uint32_t color;
};

static_assert(sizeof(ScreenVertex) == 28 && sizeof(WorldVertex) == 24 && sizeof(PlainVertex) == 20);

// The alpha byte of an opacity: × 255, truncated toward zero.
inline std::uint32_t AlphaByte(float alpha) {
    if (!(alpha > 0.0f))
        return 0;
    if (alpha >= 1.0f)
        return 255;
    return static_cast<std::uint32_t>(alpha * 255.0f);
}

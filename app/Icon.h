#pragma once
// The program's built-in icon resources.

#include <cstdint>

struct IconImage {
    int width;
    int height;
    const std::uint32_t* pixels;  // 0xAARRGGBB, rows top to bottom
};

// The largest image of the icon group `id`, or null when the program has no such group.
const IconImage* FindIcon(int id);

constexpr int ApplicationIconId = 101;

#pragma once
// Saves 0xAARRGGBB pixels (rows from the top) as an opaque PNG file, for screenshots.

#include <cstdint>
#include <string>
#include <vector>

bool SavePng(const std::string& path, const std::vector<std::uint32_t>& argb, int width,
             int height);

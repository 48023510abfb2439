#pragma once
// The MST writer of the data kit: a 20-byte header ("MST ", format, width, height, stream
// length) and the LZSS-compressed pixels, red-green-blue-alpha, rows bottom-up.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/datakit/LzssEncoder.h"

// An MST file of a picture given as red-green-blue-alpha pixels, rows from the top down.
std::vector<std::uint8_t> EncodeMst(int width, int height,
                                    std::span<const std::uint8_t> rgbaTopDown,
                                    const LzssEncodeOptions& options = {});

// An MST file of a picture in one colour, 0xAARRGGBB.
std::vector<std::uint8_t> SolidMst(int width, int height, std::uint32_t argb);

// An MST file whose stream decodes to exactly `decoded` (in the file's order), with the header
// fields as given: for damaged or unusual files.
std::vector<std::uint8_t> EncodeMstRaw(std::span<const std::uint8_t> decoded, std::int32_t width,
                                       std::int32_t height, std::uint32_t format = 0,
                                       const LzssEncodeOptions& options = {});

// Writes bytes to a file of this platform: 1/0.
int SaveFileBytes(const std::string& path, std::span<const std::uint8_t> bytes);

#pragma once
// Stands in for the image-file reader of the graphics utility library: BMP, DIB, TGA, JPEG, PNG
// and DDS files become a texture of exactly the picture's size (A8R8G8B8, one level), with the
// picture's size reported. No colour key, no palette, no mip levels.

#include <cstdint>
#include <memory>

#include "platform/gfx/GraphicsDevice.h"

struct ImageFileInfo {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Reads the data file `fileName` (through the data-name resolver) and creates the texture on
// `device`. DeviceOk on success; a failure result when the file is missing or unreadable.
DeviceResult CreateTextureFromFile(GraphicsDevice& device, const char* fileName,
                                   std::unique_ptr<DeviceTexture>& texture, ImageFileInfo& info);

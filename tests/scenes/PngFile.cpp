/*
 * Copies the pixels into a cairo image surface row by row and lets cairo encode it.
 */
#include "tests/scenes/PngFile.h"

#include <cairo.h>

bool SavePng(const std::string& path, const std::vector<std::uint32_t>& argb, int width,
             int height) {
    // The product is taken in size_t so that large dimensions cannot overflow int; extra pixels
    // are ignored.
    if (width <= 0 || height <= 0 || argb.size() < std::size_t(width) * std::size_t(height))
        return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by cairo's stride, which may be wider than the picture.
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < width; ++x)
            row[x] = argb[std::size_t(y) * std::size_t(width) + std::size_t(x)] | 0xFF000000u;
    }
    // Cairo must be told that its pixels were changed directly.
    cairo_surface_mark_dirty(surface);
    bool saved = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return saved;
}

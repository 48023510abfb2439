#pragma once
// The back buffer of the OpenGL device: a framebuffer object of the back-buffer size, stored
// with its first row at the top of the screen. Presenting draws it into the window's drawable:
// 1:1 when it fits exactly, otherwise letterboxed (whole-number enlargement with nearest
// sampling, the rest linear unless the player asked for sharp pixels, black bars).

#include <cstdint>
#include <vector>

#include "platform/NonCopyable.h"

class GlBackBuffer : NonCopyable {
  public:
    GlBackBuffer() = default;
    ~GlBackBuffer();

    // (Re)creates the buffer; a 16-bit depth format asks for a 16-bit depth buffer.
    bool Create(int width, int height, bool depth16);
    void Destroy();
    // Lets go of the buffers without a context to delete them in.
    void Forget();
    // Whether the context speaks OpenGL ES (read-back differs).
    void SetDialect(bool isEs) { es = isEs; }
    // Makes the buffer the drawing target with its viewport.
    void Bind() const;
    // Copies it into a framebuffer of the given drawable size (0: the window's); leaves the
    // back buffer bound again.
    void PresentInto(int drawableWidth, int drawableHeight, unsigned target = 0);
    // What presenting into a drawable of that size shows, as 0xAARRGGBB words, rows from the
    // top (for tests).
    bool ReadPresentation(int drawableWidth, int drawableHeight, std::vector<std::uint32_t>& argb);

    int Width() const { return width; }
    int Height() const { return height; }

  private:
    void DestroyTargets();
    // Draws the texture over the given rectangle of the bound drawable, rows flipped; every
    // state it changes is put back.
    void DrawPresentQuad(unsigned texture, int filter, int x, int y, int quadWidth, int quadHeight);

    unsigned framebuffer = 0, colour = 0, depth = 0;
    unsigned presentProgram = 0, presentVertexArray = 0;
    // The whole-number enlargement used on the way to a larger drawable.
    unsigned scaledFramebuffer = 0, scaledColour = 0;
    int scaledFactor = 0;
    int width = 0, height = 0;
    bool es = false;
};

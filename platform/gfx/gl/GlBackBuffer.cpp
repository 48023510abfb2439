#include "platform/gfx/gl/GlBackBuffer.h"

#include <epoxy/gl.h>

#include "platform/DisplaySettings.h"
#include "platform/Letterbox.h"

namespace {

bool MakeTarget(GLuint& framebuffer, GLuint& colour, int width, int height) {
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    return true;
}

void DeleteTarget(GLuint& framebuffer, GLuint& colour) {
    if (framebuffer)
        glDeleteFramebuffers(1, &framebuffer);
    if (colour)
        glDeleteRenderbuffers(1, &colour);
    framebuffer = colour = 0;
}

}  // namespace

GlBackBuffer::~GlBackBuffer() {
    Destroy();
}

bool GlBackBuffer::Create(int newWidth, int newHeight, bool depth16) {
    Destroy();
    if (newWidth <= 0 || newHeight <= 0)
        return false;
    width = newWidth;
    height = newHeight;
    MakeTarget(framebuffer, colour, width, height);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, depth16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                          width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    Bind();
    return complete;
}

void GlBackBuffer::Destroy() {
    DeleteTarget(framebuffer, colour);
    if (depth)
        glDeleteRenderbuffers(1, &depth);
    depth = 0;
    DeleteTarget(scaledFramebuffer, scaledColour);
    scaledFactor = 0;
}

void GlBackBuffer::Forget() {
    framebuffer = colour = depth = scaledFramebuffer = scaledColour = 0;
    scaledFactor = 0;
}

void GlBackBuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
}

void GlBackBuffer::PresentInto(int drawableWidth, int drawableHeight, unsigned target) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ScreenRect fit =
        PictureRect(drawableWidth, drawableHeight, width, height, CurrentDisplaySettings().sharp);
    // Bars only where the picture does not cover the drawable.
    if (fit.width != drawableWidth || fit.height != drawableHeight) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // The drawable counts rows from the bottom, the back buffer from the top: flip on the way.
    int bottom = drawableHeight - fit.y - fit.height;
    GLuint source = framebuffer;
    int sourceWidth = width, sourceHeight = height;
    GLenum filter = GL_NEAREST;
    if (fit.width != width || fit.height != height) {
        int factor = SharpScaleFactor(drawableWidth, drawableHeight, width, height);
        if (factor > 1) {
            if (factor != scaledFactor) {
                DeleteTarget(scaledFramebuffer, scaledColour);
                MakeTarget(scaledFramebuffer, scaledColour, width * factor, height * factor);
                scaledFactor = factor;
            }
            glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scaledFramebuffer);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width * factor, height * factor,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
            source = scaledFramebuffer;
            sourceWidth = width * factor;
            sourceHeight = height * factor;
        }
        if (fit.width != sourceWidth || fit.height != sourceHeight)
            filter = GL_LINEAR;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBlitFramebuffer(0, 0, sourceWidth, sourceHeight, fit.x, bottom + fit.height,
                      fit.x + fit.width, bottom, GL_COLOR_BUFFER_BIT, filter);
    Bind();
}

bool GlBackBuffer::ReadPresentation(int drawableWidth, int drawableHeight,
                                    std::vector<std::uint32_t>& argb) {
    if (drawableWidth <= 0 || drawableHeight <= 0)
        return false;
    GLuint target = 0, targetColour = 0;
    MakeTarget(target, targetColour, drawableWidth, drawableHeight);
    PresentInto(drawableWidth, drawableHeight, target);
    std::size_t rowWords = static_cast<std::size_t>(drawableWidth);
    argb.assign(rowWords * static_cast<std::size_t>(drawableHeight), 0u);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // A drawable counts its rows from the bottom: read them upside down.
    for (int y = 0; y < drawableHeight; ++y) {
        glReadPixels(0, drawableHeight - 1 - y, drawableWidth, 1, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, &argb[rowWords * static_cast<std::size_t>(y)]);
    }
    DeleteTarget(target, targetColour);
    Bind();
    return glGetError() == GL_NO_ERROR;
}

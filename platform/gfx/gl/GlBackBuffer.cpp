/*
 * Owns an off-screen picture with depth that drawing goes into, and puts that picture on a window
 * or another framebuffer. Create builds the targets and must succeed before anything is presented;
 * Bind then directs drawing at them. PresentInto fits the picture into the drawable, enlarges it
 * through a second target when a whole-number factor above 1 applies, and draws it as one flipped
 * quad. ReadPresentation runs that same path into a temporary target and reads the pixels back.
 * Apart from Forget and the size queries, these calls need a current GL context.
 */
#include "platform/gfx/gl/GlBackBuffer.h"

#include "platform/gfx/gl/GlApi.h"

#include "platform/DisplaySettings.h"
#include "platform/Letterbox.h"
#include "platform/NonCopyable.h"
#include "platform/gfx/gl/GlDialect.h"
#include "platform/gfx/gl/GlProgram.h"

namespace {

// Colour in a texture, so that presenting can sample it.
bool MakeTarget(GLuint& framebuffer, GLuint& colour, int width, int height) {
    // The new framebuffer stays bound for both reading and drawing on return. Create relies on
    // this to attach depth, and other callers must rebind what they need.
    glGenFramebuffers(1, &framebuffer);
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    // Only level 0 gets storage, so sampling must not look for further mipmap levels. Clamping
    // keeps linear filtering from blending opposite edges of the picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    return true;
}

void DeleteTarget(GLuint& framebuffer, GLuint& colour) {
    if (framebuffer)
        glDeleteFramebuffers(1, &framebuffer);
    if (colour)
        glDeleteTextures(1, &colour);
    framebuffer = colour = 0;
}

// The last step of presenting is a draw of one textured quad, not a framebuffer blit: a
// software renderer builds its flipping blit's code on first use, which cost the first frame
// 40-80 ms; this program is compiled with the device's own (and cached with them).
// The back buffer's rows run from the top, the drawable's from the bottom: the quad flips.
// The version line comes first, for the context's dialect.
const char* presentVertexSource = R"(
out vec2 texCoord;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
    texCoord = vec2(corner.x, 1.0 - corner.y);
}
)";
const char* presentFragmentSource = R"(
in vec2 texCoord;
uniform sampler2D picture;
out vec4 fragment;
void main() {
    fragment = texture(picture, texCoord);
}
)";
// Presenting samples on its own unit, leaving the device's unit 0 as it was.
constexpr int PresentUnit = 1;

GLuint BuildPresentProgram(bool es) {
    GLuint program =
        LinkGlProgram(ShaderVersionLine(es), presentVertexSource, presentFragmentSource);
    if (!program)
        return 0;
    // glUniform1i acts on the current program, so this one is made current briefly and the
    // caller's is put back. The sampler's unit is stored in the program and needs setting only
    // once.
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "picture"), PresentUnit);
    glUseProgram(static_cast<GLuint>(previous));
    return program;
}

// Switches a capability for the present draw and puts it back afterwards.
class Capability : NonCopyable {
  public:
    // The old setting is read before Set changes it; the destructor puts it back when the scope
    // ends.
    Capability(GLenum which, bool on) : which(which), was(glIsEnabled(which) == GL_TRUE) {
        Set(on);
    }
    ~Capability() { Set(was); }

  private:
    void Set(bool on) {
        if (on)
            glEnable(which);
        else
            glDisable(which);
    }
    GLenum which;
    bool was;
};

}  // namespace

GlBackBuffer::~GlBackBuffer() {
    Destroy();
}

// The old targets are released first, so they are gone even when this returns false. The present
// program and vertex array do not depend on the size and are kept across calls.
bool GlBackBuffer::Create(int newWidth, int newHeight, bool depth16) {
    DestroyTargets();
    if (newWidth <= 0 || newHeight <= 0)
        return false;
    if (!presentProgram)
        presentProgram = BuildPresentProgram(es);
    if (!presentVertexArray)
        glGenVertexArrays(1, &presentVertexArray);
    if (!presentProgram)
        return false;
    width = newWidth;
    height = newHeight;
    MakeTarget(framebuffer, colour, width, height);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, depth16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                          width, height);
    // Attaches to the framebuffer that MakeTarget left bound.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    Bind();
    return complete;
}

void GlBackBuffer::Destroy() {
    DestroyTargets();
    if (presentProgram)
        glDeleteProgram(presentProgram);
    if (presentVertexArray)
        glDeleteVertexArrays(1, &presentVertexArray);
    presentProgram = presentVertexArray = 0;
}

void GlBackBuffer::DestroyTargets() {
    DeleteTarget(framebuffer, colour);
    if (depth)
        glDeleteRenderbuffers(1, &depth);
    depth = 0;
    DeleteTarget(scaledFramebuffer, scaledColour);
    // Zero never equals a factor above 1, so the next enlarged present rebuilds the target at the
    // current size.
    scaledFactor = 0;
}

// With every name zero, a later Destroy or the destructor makes no GL calls.
void GlBackBuffer::Forget() {
    framebuffer = colour = depth = scaledFramebuffer = scaledColour = 0;
    presentProgram = presentVertexArray = 0;
    scaledFactor = 0;
}

void GlBackBuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
}

void GlBackBuffer::PresentInto(int drawableWidth, int drawableHeight, unsigned target) {
    // Scissoring and the colour mask would also limit the clear, the blit and the quad below.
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
    GLint filter = GL_NEAREST;
    if (fit.width != width || fit.height != height) {
        int factor = SharpScaleFactor(drawableWidth, drawableHeight, width, height);
        if (factor > 1) {
            // The enlarged target is kept between presents and rebuilt only when the factor
            // changes.
            if (factor != scaledFactor) {
                DeleteTarget(scaledFramebuffer, scaledColour);
                MakeTarget(scaledFramebuffer, scaledColour, width * factor, height * factor);
                scaledFactor = factor;
            }
            // MakeTarget may just have changed both bindings, so source and destination are set
            // explicitly. The blit keeps the row order; only the final quad flips it.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scaledFramebuffer);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width * factor, height * factor,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
            source = scaledFramebuffer;
            sourceWidth = width * factor;
            sourceHeight = height * factor;
        }
        // A 640 x 480 picture enlarged by 2 becomes 1280 x 960. If the fit is exactly that,
        // sampling stays nearest; if it is 1600 x 1200, linear filtering covers the remaining
        // step.
        if (fit.width != sourceWidth || fit.height != sourceHeight)
            filter = GL_LINEAR;
    }
    DrawPresentQuad(source == framebuffer ? colour : scaledColour, filter, fit.x, bottom, fit.width,
                    fit.height);
    Bind();
}

void GlBackBuffer::DrawPresentQuad(unsigned texture, int filter, int x, int y, int quadWidth,
                                   int quadHeight) {
    GLint program = 0, vertexArray = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    Capability blend(GL_BLEND, false), depthTest(GL_DEPTH_TEST, false), cull(GL_CULL_FACE, false);
    glViewport(x, y, quadWidth, quadHeight);
    glActiveTexture(GL_TEXTURE0 + PresentUnit);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Filters belong to the texture object, and the same texture may need another one at the next
    // drawable size, so they are set on each draw.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glUseProgram(presentProgram);
    glBindVertexArray(presentVertexArray);
    // The vertex shader derives the four corners from gl_VertexID, so the vertex array holds no
    // attributes; core profile still requires one to be bound. Vertex 0 is the bottom-left corner
    // and samples v = 1, the last row of the picture.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(static_cast<GLuint>(vertexArray));
    glUseProgram(static_cast<GLuint>(program));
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
    // PresentInto ends with the back buffer bound, so the temporary target must be bound again for
    // reading.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
    // A drawable counts its rows from the bottom: read them upside down.
    for (int y = 0; y < drawableHeight; ++y) {
        // With a height of 480, output row 0 comes from GL row 479 and output row 479 from GL row
        // 0.
        ReadArgb(es, 0, drawableHeight - 1 - y, drawableWidth, 1,
                 static_cast<std::uint32_t>(drawableWidth),
                 &argb[rowWords * static_cast<std::size_t>(y)]);
    }
    DeleteTarget(target, targetColour);
    Bind();
    return glGetError() == GL_NO_ERROR;
}

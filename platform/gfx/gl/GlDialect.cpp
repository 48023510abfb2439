/*
 * Hides the differences between desktop OpenGL and OpenGL ES, so the device can work with
 * 0xAARRGGBB words on both. Desktop GL moves such words directly as BGRA, while ES goes through
 * RGBA with red and blue swapped on the processor. Most functions choose by the caller's flag,
 * which comes from ContextIsEs; browser builds also compile out the calls WebGL lacks. The
 * functions keep no state of their own and act on the current context and its bindings, so callers
 * bind the texture or buffer first.
 */
#include "platform/gfx/gl/GlDialect.h"

#include <cstring>

#include "platform/gfx/gl/GlApi.h"

namespace {

// 0xAARRGGBB words are B, G, R, A in memory; ES reads R, G, B, A: the two swap places.
std::uint32_t SwapRedBlue(std::uint32_t word) {
    // Alpha and green stay put: 0x80112233 becomes 0x80332211. Swapping twice gives the word back,
    // so the same function serves uploads and read-backs.
    return (word & 0xFF00FF00u) | (word >> 16 & 0xFFu) | (word & 0xFFu) << 16;
}

// The pitch counts words, not bytes; words between the width and the pitch are left as they were.
void SwapRedBlueRows(std::uint32_t* words, int width, int height, std::uint32_t pitch) {
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = words + static_cast<std::size_t>(y) * pitch;
        for (int x = 0; x < width; ++x)
            row[x] = SwapRedBlue(row[x]);
    }
}

}  // namespace

bool ContextIsEs() {
    // ES version strings begin with this prefix, desktop ones with a number. Without a current
    // context the string is null and the answer is false.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && std::strncmp(version, "OpenGL ES", 9) == 0;
}

// GLSL wants the version line ahead of all other code, so this text must start the shader source.
// ES is defined in both cases, so shaders have to test its value with #if, not #ifdef.
const char* ShaderVersionLine(bool es) {
    // ES needs a precision for floats in fragment shaders; highp keeps texture coordinates of
    // large pictures exact, as on the desktop.
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n#define ES 1\n"
              : "#version 330 core\n#define ES 0\n";
}

// Fills level 0 of the bound texture from rows that lie pitch texels apart. With allocate the
// level gets new storage of this size; without it the existing storage must be at least as large.
void UploadArgb(bool es, bool allocate, std::uint32_t pitch, std::uint32_t width,
                std::uint32_t height, const std::uint32_t* argb) {
    auto w = static_cast<GLsizei>(width), h = static_cast<GLsizei>(height);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (!es) {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pitch));
#if !defined(__EMSCRIPTEN__)
        if (allocate) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                         argb);
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                            argb);
        }
#endif
        // Row length is context state, so it goes back to 0 lest later uploads skip through their
        // source by this pitch.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        return;
    }
    // The source is const and must not be swapped in place, so the texels go into a tightly packed
    // copy, which is why the row length is 0 below.
    std::vector<std::uint32_t> rgba(static_cast<std::size_t>(width) * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint32_t* from = argb + static_cast<std::size_t>(y) * pitch;
        std::uint32_t* to = rgba.data() + static_cast<std::size_t>(y) * width;
        for (std::uint32_t x = 0; x < width; ++x)
            to[x] = SwapRedBlue(from[x]);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (allocate) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
}

// Reads from the framebuffer bound for reading. The pitch is in words and may exceed the width, so
// a smaller picture lands in the corner of wider rows.
void ReadArgb([[maybe_unused]] bool es, int x, int y, int width, int height, std::uint32_t pitch,
              std::uint32_t* argb) {
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(pitch));
#if !defined(__EMSCRIPTEN__)
    if (!es) {
        glReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        return;
    }
#endif
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, argb);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    SwapRedBlueRows(argb, width, height, pitch);
}

void DownloadArgb([[maybe_unused]] bool es, unsigned texture, std::uint32_t width,
                  std::uint32_t height, std::uint32_t pitch, std::uint32_t* argb) {
#if !defined(__EMSCRIPTEN__)
    if (!es) {
        // This replaces the caller's texture binding; GlDevice::Download binds its own texture
        // again afterwards.
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(pitch));
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        return;
    }
#endif
    // ES reads textures only through a framebuffer they are attached to.
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    ReadArgb(true, 0, 0, static_cast<int>(width), static_cast<int>(height), pitch, argb);
    // The earlier read framebuffer returns before the temporary one goes; deleting that one leaves
    // the attached texture alive.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
}

void WriteArrayBuffer([[maybe_unused]] bool es, std::uint32_t offset, std::uint32_t bytes,
                      const void* data) {
#if !defined(__EMSCRIPTEN__)
    // Mapping unsynchronised lets a draw go on while the next one's vertices are written.
    if (!es) {
        // Unsynchronised mapping means GL does not guard ranges that queued draws still read.
        // DrawPrimitiveUP keeps to this by only appending and by orphaning the buffer before it
        // starts again at 0. If mapping fails, the plain copy below does the job.
        void* target = glMapBufferRange(
            GL_ARRAY_BUFFER, offset, static_cast<GLsizeiptr>(bytes),
            GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
        if (target) {
            std::memcpy(target, data, bytes);
            glUnmapBuffer(GL_ARRAY_BUFFER);
            return;
        }
    }
#endif
    glBufferSubData(GL_ARRAY_BUFFER, offset, static_cast<GLsizeiptr>(bytes), data);
}

void ClearDepthTo(float depth) {
#if defined(__EMSCRIPTEN__)
    glClearDepthf(depth);
#else
    // Desktop GL 3.3 has only the double version of this call. It sets the value alone; the
    // caller's glClear does the clearing.
    if (ContextIsEs())
        glClearDepthf(depth);
    else
        glClearDepth(depth);
#endif
}

bool DriverFreeTextureMemory(std::uint64_t& bytes) {
#if !defined(__EMSCRIPTEN__)
    // The ATI query writes four integers, the NVX one a single integer; the first is used in both
    // cases. Widening to 64 bits before multiplying keeps 4 GiB, 4194304 KiB, from overflowing.
    GLint kibibytes[4] = {};
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        glGetIntegerv(GL_GPU_MEMORY_INFO_CURRENT_AVAILABLE_VIDMEM_NVX, kibibytes);
    } else if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        glGetIntegerv(GL_TEXTURE_FREE_MEMORY_ATI, kibibytes);
    } else {
        return false;
    }
    bytes = static_cast<std::uint64_t>(kibibytes[0] > 0 ? kibibytes[0] : 0) * 1024u;
    return true;
#else
    bytes = 0;
    return false;
#endif
}

void SetBorderClamp(unsigned sampler, bool clampS, bool clampT, float borderAlpha) {
#if !defined(__EMSCRIPTEN__)
    // A texture 100 texels wide with 64 stored has its coordinates scaled by 1.5625, so whatever
    // passes 1.0 falls on the border. Sides stored in full keep repeating.
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, clampS ? GL_CLAMP_TO_BORDER : GL_REPEAT);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, clampT ? GL_CLAMP_TO_BORDER : GL_REPEAT);
    const float border[4] = {0.0f, 0.0f, 0.0f, borderAlpha};
    glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
#else
    (void)sampler, (void)clampS, (void)clampT, (void)borderAlpha;
#endif
}

void MakeAlphaOpaque() {
#if !defined(__EMSCRIPTEN__)
    // The swizzle belongs to the bound texture object, so setting it once at creation is enough.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
#endif
}

#include "platform/gfx/gl/GlDevice.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/gl/GlApi.h"
#include "platform/gfx/gl/GlDialect.h"
#include "platform/gfx/gl/GlSurface.h"
#include "platform/gfx/gl/GlTexture.h"

namespace {

// Streaming vertex storage: draws are appended and the buffer is orphaned when full, so no
// draw waits for an earlier one and nothing is allocated per draw.
constexpr std::uint32_t VertexBufferBytes = 1u << 20;

// When no extension tells the free video memory, the estimate is this budget less what the
// device's own textures and back buffer take.
constexpr std::uint64_t EstimatedTextureBudget = 512ull << 20;

struct VertexLayout {
    std::uint32_t format;
    std::uint32_t stride;
    int positionSize;
    std::uint32_t colourOffset;
    int texCoordOffset;  // -1: none
};
constexpr VertexLayout layouts[3] = {
    {VertexScreenTextured, 28, 4, 16, 20},
    {VertexWorldTextured, 24, 3, 12, 16},
    {VertexScreenPlain, 20, 4, 16, -1},
};

int LayoutIndex(std::uint32_t format) {
    for (int i = 0; i < 3; ++i) {
        if (layouts[i].format == format)
            return i;
    }
    return -1;
}

// Desktop OpenGL reads a colour attribute of this size as B, G, R, A.
constexpr GLint BgraComponents = 0x80E1;

void* Offset(std::uint32_t bytes) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(bytes));
}

}  // namespace

GlDevice::GlDevice(std::unique_ptr<GlSurface> surface) : surface(std::move(surface)) {}

GlDevice::~GlDevice() {
    // A window already gone takes the drawable with it: the context's objects then die with
    // the context and only the textures are told.
    bool current = surface->MakeCurrent();
    for (GlTexture* texture : textures) {
        GLuint name = texture->Name();
        if (current)
            glDeleteTextures(1, &name);
        texture->Detach();
    }
    textures.clear();
    if (current) {
        if (vertexBuffer)
            glDeleteBuffers(1, &vertexBuffer);
        glDeleteVertexArrays(3, vertexArrays);
        if (sampler)
            glDeleteSamplers(1, &sampler);
        program.Release();
        backBuffer.Destroy();
    } else {
        program.Forget();
        backBuffer.Forget();
    }
}

bool GlDevice::Initialise(const PresentParameters& params) {
    es = ContextIsEs();
    backBuffer.SetDialect(es);
    program.SetDialect(es);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, VertexBufferBytes, nullptr, GL_STREAM_DRAW);
    glGenVertexArrays(3, vertexArrays);
    for (int i = 0; i < 3; ++i) {
        const VertexLayout& layout = layouts[i];
        glBindVertexArray(vertexArrays[i]);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, layout.positionSize, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(layout.stride), Offset(0));
        // Colours are 0xAARRGGBB words: B, G, R, A in memory, which GL_BGRA reads as RGBA; ES
        // reads them in memory order and the vertex shader puts them right.
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, es ? 4 : BgraComponents, GL_UNSIGNED_BYTE, GL_TRUE,
                              static_cast<GLsizei>(layout.stride), Offset(layout.colourOffset));
        if (layout.texCoordOffset >= 0) {
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(layout.stride),
                                  Offset(static_cast<std::uint32_t>(layout.texCoordOffset)));
        }
    }
    glBindVertexArray(0);
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindSampler(0, sampler);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    PresentParameters copy = params;
    if (!Succeeded(Reset(copy)))
        return false;
    // Behind the back buffer's own link and checks, which would otherwise wait for these.
    program.StartAll();
    return true;
}

DeviceResult GlDevice::TestCooperativeLevel() {
    return DeviceOk;
}

DeviceResult GlDevice::Reset(PresentParameters& params) {
    // The back buffer is made anew: what the frame held back and what was shown are gone.
    DropFrames();
    bool depth16 = params.autoDepthStencilFormat == FormatD16;
    if (!backBuffer.Create(static_cast<int>(params.backBufferWidth),
                           static_cast<int>(params.backBufferHeight), depth16))
        return DeviceFailed;
    backBufferHasAlpha = params.backBufferFormat == FormatA8R8G8B8;
    ApplyColourMask();
    program.SetViewport(backBuffer.Width(), backBuffer.Height());
    // A reset brings every state back to its default, as the renderer expects.
    ApplyDefaultStates();
    renderStates[StateZEnable] = params.enableAutoDepthStencil ? 1 : 0;
    ApplyRenderState(StateZEnable);
    DoSetTexture(nullptr);
    vertexFormat = takenFormat = 0;
    vertexSlot = -1;
    SetPresentInterval(static_cast<int>(params.presentationInterval));
    DoClear(ClearTarget | ClearZBuffer, 0, 1.0f);
    return DeviceOk;
}

std::uint32_t GlDevice::GetAvailableTextureMem() {
    std::uint64_t bytes = 0;
    if (!DriverFreeTextureMemory(bytes)) {
        // No extension tells (software renderers, most Mesa drivers, browsers): an estimate.
        std::uint64_t used =
            textureBytes + static_cast<std::uint64_t>(backBuffer.Width()) * backBuffer.Height() * 8;
        return static_cast<std::uint32_t>(
            used < EstimatedTextureBudget ? EstimatedTextureBudget - used : 0);
    }
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, 0xFFFFFFFFu));
}

DeviceResult GlDevice::Clear(std::uint32_t flags, std::uint32_t color, float z,
                             std::uint32_t stencil) {
    Take();
    frame.Op(FrameOp::Clear);
    frame.Word(flags);
    frame.Word(color);
    frame.Float(z);
    frame.Word(stencil);
    if (frameDrawn)
        DoClear(flags, color, z);
    return DeviceOk;
}

void GlDevice::DoClear(std::uint32_t flags, std::uint32_t color, float z) {
    GLbitfield mask = 0;
    if (flags & ClearTarget) {
        float alpha = backBufferHasAlpha ? static_cast<float>(color >> 24) / 255.0f : 1.0f;
        glClearColor(static_cast<float>((color >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(color & 0xFF) / 255.0f, alpha);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & ClearZBuffer) {
        ClearDepthTo(std::clamp(z, 0.0f, 1.0f));
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (!mask)
        return;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(mask);
    ApplyColourMask();
}

DeviceResult GlDevice::BeginScene() {
    return DeviceOk;
}

DeviceResult GlDevice::EndScene() {
    return DeviceOk;
}

DeviceResult GlDevice::Present() {
    int width = 0, height = 0;
    surface->DrawableSize(width, height);
    if (PresentShowsNothingNew(width, height)) {
        frame.Clear();
        return DeviceOk;
    }
    DrawChanged();
    if (width > 0 && height > 0)
        backBuffer.PresentInto(width, height);
    surface->Swap();
    ApplyColourMask();
    ++presents;
    presentedWidth = width;
    presentedHeight = height;
    // A frame of no commands left the back buffer as it was, with what it showed before.
    if (!frame.Empty()) {
        std::swap(presented, frame);
        presentedValid = true;
    }
    frame.Clear();
    frameDrawn = false;
    return DeviceOk;
}

DeviceResult GlDevice::GetRasterStatus(bool& inVerticalBlank) {
    // The scan line cannot be read here (the capability is not reported).
    inVerticalBlank = true;
    return DeviceOk;
}

void GlDevice::SetPresentInterval(int interval) {
    int wanted = interval ? 1 : 0;
    if (wanted == presentInterval)
        return;
    presentInterval = wanted;
    surface->SetSwapInterval(wanted);
}

DeviceResult GlDevice::SetTexture(std::uint32_t stage, DeviceTexture* texture) {
    if (stage != 0)
        return texture ? DeviceFailed : DeviceOk;
    auto* glTexture = dynamic_cast<GlTexture*>(texture);
    if (texture && (!glTexture || !glTexture->Name()))
        return DeviceFailed;
    Take();
    frame.Op(FrameOp::Texture);
    frame.Address(glTexture);
    frame.Wide(glTexture ? glTexture->Version() : 0);
    if (frameDrawn)
        DoSetTexture(glTexture);
    return DeviceOk;
}

void GlDevice::DoSetTexture(GlTexture* glTexture) {
    boundTexture = glTexture;
    glBindTexture(GL_TEXTURE_2D, glTexture ? glTexture->Name() : 0);
    program.SetTextured(glTexture != nullptr);
    if (glTexture)
        ApplyTextureExtent(*glTexture);
}

DeviceResult GlDevice::SetVertexShader(std::uint32_t format) {
    if (LayoutIndex(format) < 0)
        return DeviceFailed;
    takenFormat = format;
    Take();
    frame.Op(FrameOp::VertexFormat);
    frame.Word(format);
    if (frameDrawn)
        DoSetVertexShader(format);
    return DeviceOk;
}

void GlDevice::DoSetVertexShader(std::uint32_t format) {
    int index = LayoutIndex(format);
    vertexFormat = format;
    if (index != vertexSlot) {
        vertexSlot = index;
        glBindVertexArray(vertexArrays[index]);
        program.SetPretransformed(format != VertexWorldTextured);
    }
}

DeviceResult GlDevice::DrawPrimitiveUP(std::uint32_t primitiveType, std::uint32_t primitiveCount,
                                       const void* vertices, std::uint32_t stride) {
    int slot = LayoutIndex(takenFormat);
    if (slot < 0 || !vertices || primitiveCount == 0 || stride != layouts[slot].stride)
        return DeviceFailed;
    // The game draws nothing but strips.
    if (primitiveType != PrimitiveTriangleStrip)
        return DeviceFailed;
    std::uint64_t bytes = (std::uint64_t{primitiveCount} + 2) * stride;
    if (bytes > VertexBufferBytes)
        return DeviceFailed;
    Take();
    frame.Op(FrameOp::Draw);
    frame.Word(primitiveCount);
    frame.Word(stride);
    frame.Word(static_cast<std::uint32_t>(bytes));
    frame.Bytes(vertices, static_cast<std::uint32_t>(bytes));
    if (frameDrawn)
        DoDraw(primitiveCount, vertices, stride);
    return DeviceOk;
}

void GlDevice::DoDraw(std::uint32_t primitiveCount, const void* vertices, std::uint32_t stride) {
    std::uint64_t count = std::uint64_t{primitiveCount} + 2;
    std::uint64_t bytes = count * stride;
    // Each draw starts on a whole vertex, so its first vertex number addresses it.
    std::uint32_t start = (bufferPosition + stride - 1) / stride * stride;
    if (start + bytes > VertexBufferBytes) {
        glBufferData(GL_ARRAY_BUFFER, VertexBufferBytes, nullptr, GL_STREAM_DRAW);
        start = 0;
    }
    WriteArrayBuffer(es, start, static_cast<std::uint32_t>(bytes), vertices);
    bufferPosition = start + static_cast<std::uint32_t>(bytes);
    program.Apply();
    glDrawArrays(GL_TRIANGLE_STRIP, static_cast<GLint>(start / stride),
                 static_cast<GLsizei>(count));
}

DeviceResult GlDevice::CreateTexture(std::uint32_t width, std::uint32_t height,
                                     std::uint32_t format,
                                     std::unique_ptr<DeviceTexture>& texture) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(maxSize) ||
        height > static_cast<std::uint32_t>(maxSize))
        return DeviceFailed;
    if (format != FormatA8R8G8B8 && format != FormatX8R8G8B8)
        return DeviceFailed;
    GLuint name = 0;
    glGenTextures(1, &name);
    auto made = std::make_unique<GlTexture>(this, width, height, format, name);
    made->SetVersion(++contentVersion);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Without alpha the texels read as opaque whatever their top byte holds.
    // (ES: the shader, told by ApplyTextureExtent.)
    if (format == FormatX8R8G8B8 && !es)
        MakeAlphaOpaque();
    // One transparent texel until a lock fills it: the first lock hands out transparent black.
    const std::uint32_t transparent = 0;
    UploadArgb(es, true, 1, 1, 1, &transparent);
    glBindTexture(GL_TEXTURE_2D, boundTexture ? boundTexture->Name() : 0);
    textures.push_back(made.get());
    textureBytes += made->Bytes();
    texture = std::move(made);
    return DeviceOk;
}

void GlDevice::Upload(GlTexture& texture, std::uint32_t storedWidth, std::uint32_t storedHeight,
                      const std::uint32_t* argb) {
    // What the frame drew before must show the texels (and extent) it drew with.
    DrawHeldBack();
    bool grow = storedWidth != texture.StoredWidth() || storedHeight != texture.StoredHeight();
    texture.SetStoredSize(storedWidth, storedHeight);
    texture.SetVersion(++contentVersion);
    if (!frame.Empty()) {
        frame.Op(FrameOp::TextureChanged);
        frame.Address(&texture);
        frame.Wide(texture.Version());
    }
    glBindTexture(GL_TEXTURE_2D, texture.Name());
    if (es) {
        // No border to read past the stored texels: the whole surface is stored, made anew
        // each time (it may still be the one texel it was made with).
        UploadArgb(es, true, texture.Width(), texture.Width(), texture.Height(), argb);
    } else {
        UploadArgb(es, grow, texture.Width(), texture.StoredWidth(), texture.StoredHeight(), argb);
    }
    glBindTexture(GL_TEXTURE_2D, boundTexture ? boundTexture->Name() : 0);
    if (boundTexture == &texture)
        ApplyTextureExtent(*boundTexture);
}

void GlDevice::Download(const GlTexture& texture, std::uint32_t* argb) {
    std::uint32_t width = es ? texture.Width() : texture.StoredWidth();
    std::uint32_t height = es ? texture.Height() : texture.StoredHeight();
    DownloadArgb(es, texture.Name(), width, height, texture.Width(), argb);
    glBindTexture(GL_TEXTURE_2D, boundTexture ? boundTexture->Name() : 0);
}

void GlDevice::ApplyTextureExtent(const GlTexture& texture) {
    // Coordinates of the whole texture map onto the stored texels; past them, on a side the
    // texture does not store in full, is the border: transparent black, or opaque black for a
    // texture without alpha, as the texels there would read. ES stores the whole surface with
    // those texels, and the edge stands in for the border.
    std::uint32_t width = texture.Width(), height = texture.Height();
    std::uint32_t storedWidth = texture.StoredWidth(), storedHeight = texture.StoredHeight();
    bool clampS = storedWidth < width, clampT = storedHeight < height;
    float borderAlpha = texture.Format() == FormatX8R8G8B8 ? 1.0f : 0.0f;
    if (es) {
        program.SetTextureScale(1.0f, 1.0f);
        program.SetOpaqueTexture(texture.Format() == FormatX8R8G8B8);
    } else {
        program.SetTextureScale(static_cast<float>(width) / static_cast<float>(storedWidth),
                                static_cast<float>(height) / static_cast<float>(storedHeight));
    }
    if (clampS == samplerClampS && clampT == samplerClampT && borderAlpha == samplerBorderAlpha)
        return;
    samplerClampS = clampS;
    samplerClampT = clampT;
    samplerBorderAlpha = borderAlpha;
    if (es) {
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, clampS ? GL_CLAMP_TO_EDGE : GL_REPEAT);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, clampT ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    } else {
        SetBorderClamp(sampler, clampS, clampT, borderAlpha);
    }
}

void GlDevice::ForgetTexture(GlTexture* texture) {
    // The frame may still name the texture: it is drawn before the texture goes.
    DrawHeldBack();
    auto found = std::find(textures.begin(), textures.end(), texture);
    if (found != textures.end()) {
        textureBytes -= texture->Bytes();
        textures.erase(found);
    }
    if (boundTexture == texture) {
        // Between frames the next one starts with nothing bound; within one, the frame is
        // drawn as it comes now and takes the unbinding as its own.
        if (frame.Empty())
            DoSetTexture(nullptr);
        else
            SetTexture(0, nullptr);
    }
}

bool GlDevice::ReadPresentation(int drawableWidth, int drawableHeight,
                                std::vector<std::uint32_t>& argb) {
    DrawHeldBack();
    bool ok = backBuffer.ReadPresentation(drawableWidth, drawableHeight, argb);
    ApplyColourMask();
    return ok;
}

void GlDevice::ApplyColourMask() {
    // A back buffer without alpha keeps its alpha untouched, as Direct3D's X8R8G8B8 does.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, backBufferHasAlpha ? GL_TRUE : GL_FALSE);
}

bool GlDevice::ReadBack(std::vector<std::uint32_t>& argb, int& width, int& height) {
    DrawHeldBack();
    width = backBuffer.Width();
    height = backBuffer.Height();
    argb.assign(static_cast<std::size_t>(width) * height, 0u);
    backBuffer.Bind();
    ReadArgb(es, 0, 0, width, height, static_cast<std::uint32_t>(width), argb.data());
    return glGetError() == GL_NO_ERROR;
}

#pragma once
// Stands in for Direct3D 8: the object (capabilities, display mode, device creation), the device
// (frame, states, transforms, textures, drawing from user memory) and textures. The numeric
// values of states, formats and results are Direct3D 8's, so the callers keep theirs.
// Back ends: OpenGL 3.3 core (the game) and a recording device (tests). Nothing beyond what
// the game calls is offered.

#include <cstdint>
#include <memory>

#include "platform/WindowHandle.h"
#include "platform/gfx/Matrix.h"

// Results: non-negative means success.
using DeviceResult = std::int32_t;
constexpr DeviceResult DeviceOk = 0;
constexpr DeviceResult DeviceFailed = static_cast<DeviceResult>(0x80004005u);
constexpr DeviceResult DeviceLost = static_cast<DeviceResult>(0x88760868u);
constexpr DeviceResult DeviceNotReset = static_cast<DeviceResult>(0x88760869u);

inline bool Succeeded(DeviceResult result) {
    return result >= 0;
}

// Surface formats.
enum : std::uint32_t {
    FormatUnknown = 0,
    FormatA8R8G8B8 = 21,
    FormatX8R8G8B8 = 22,
    FormatR5G6B5 = 23,
    FormatD16 = 80,
};

// Render states and their values.
enum : std::uint32_t {
    StateZEnable = 7,
    StateSrcBlend = 19,
    StateDestBlend = 20,
    StateCullMode = 22,
    StateAlphaBlendEnable = 27,
    StateLighting = 137,
};
enum : std::uint32_t {
    BlendZero = 1,
    BlendOne = 2,
    BlendSrcColor = 3,
    BlendInvSrcColor = 4,
    BlendSrcAlpha = 5,
    BlendInvSrcAlpha = 6,
    BlendDestAlpha = 7,
    BlendInvDestAlpha = 8,
    BlendDestColor = 9,
    BlendInvDestColor = 10,
};
enum : std::uint32_t { CullNone = 1, CullClockwise = 2, CullCounterClockwise = 3 };

// Texture-stage states and their values.
enum : std::uint32_t {
    StageColorOp = 1,
    StageColorArg1 = 2,
    StageColorArg2 = 3,
    StageAlphaOp = 4,
    StageAlphaArg1 = 5,
    StageAlphaArg2 = 6,
    StageMagFilter = 16,
    StageMinFilter = 17,
};
enum : std::uint32_t { ArgDiffuse = 0, ArgCurrent = 1, ArgTexture = 2 };
enum : std::uint32_t { OpDisable = 1, OpSelectArg1 = 2, OpSelectArg2 = 3, OpModulate = 4 };
enum : std::uint32_t { FilterNone = 0, FilterPoint = 1, FilterLinear = 2 };

// Transform slots.
enum : std::uint32_t { TransformView = 2, TransformProjection = 3, TransformWorld = 256 };

// Vertex formats: pre-transformed textured (x, y, z, rhw, colour, u, v), untransformed textured
// (x, y, z, colour, u, v) and pre-transformed plain (x, y, z, rhw, colour). Colours are
// 0xAARRGGBB. Pre-transformed positions are back-buffer pixels with pixel centres on whole
// coordinates.
enum : std::uint32_t {
    VertexScreenTextured = 0x144,
    VertexWorldTextured = 0x142,
    VertexScreenPlain = 0x44,
};
constexpr std::uint32_t PrimitiveTriangleStrip = 5;

// Clear flags.
enum : std::uint32_t { ClearTarget = 1, ClearZBuffer = 2 };

// Capability bits the callers test.
constexpr std::uint32_t CapsHardwareTransformAndLight = 0x10000;  // in devCaps
constexpr std::uint32_t CapsReadScanline = 0x20000;               // in caps
// Behaviour flags of device creation.
constexpr std::uint32_t CreateSoftwareVertexProcessing = 0x20;
constexpr std::uint32_t CreateHardwareVertexProcessing = 0x40;

struct DisplayMode {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t refreshRate = 0;
    std::uint32_t format = FormatUnknown;
};

struct DeviceCaps {
    std::uint32_t caps = 0;
    std::uint32_t devCaps = 0;
};

struct PresentParameters {
    std::uint32_t backBufferWidth = 0;
    std::uint32_t backBufferHeight = 0;
    std::uint32_t backBufferFormat = FormatUnknown;
    std::uint32_t backBufferCount = 0;
    std::uint32_t multiSampleType = 0;
    std::uint32_t swapEffect = 0;  // 1 discard
    WindowHandle deviceWindow = nullptr;
    std::int32_t windowed = 0;
    std::int32_t enableAutoDepthStencil = 0;
    std::uint32_t autoDepthStencilFormat = FormatUnknown;
    std::uint32_t flags = 0;
    std::uint32_t fullScreenRefreshRate = 0;
    std::uint32_t presentationInterval = 0;
};

struct LockedRect {
    std::int32_t pitch = 0;
    void* bits = nullptr;
};

class DeviceTexture {
  public:
    virtual ~DeviceTexture() = default;
    // The size of level 0.
    virtual DeviceResult GetLevelDesc(std::uint32_t& width, std::uint32_t& height) = 0;
    // Locks the whole of level 0 for writing (and reading).
    virtual DeviceResult LockRect(LockedRect& locked) = 0;
    virtual DeviceResult UnlockRect() = 0;
};

class GraphicsDevice {
  public:
    virtual ~GraphicsDevice() = default;

    virtual DeviceResult TestCooperativeLevel() = 0;
    virtual DeviceResult Reset(PresentParameters& params) = 0;
    virtual std::uint32_t GetAvailableTextureMem() = 0;
    virtual DeviceResult Clear(std::uint32_t flags, std::uint32_t color, float z,
                               std::uint32_t stencil) = 0;
    virtual DeviceResult BeginScene() = 0;
    virtual DeviceResult EndScene() = 0;
    virtual DeviceResult Present() = 0;
    virtual DeviceResult GetRasterStatus(bool& inVerticalBlank) = 0;
    // Presentation interval: 1 waits for the vertical blank, 0 shows at once. A display that
    // cannot wait simply does not.
    virtual void SetPresentInterval(int interval) = 0;

    virtual DeviceResult SetRenderState(std::uint32_t state, std::uint32_t value) = 0;
    virtual DeviceResult SetTextureStageState(std::uint32_t stage, std::uint32_t state,
                                              std::uint32_t value) = 0;
    virtual DeviceResult SetTransform(std::uint32_t which, const Matrix& matrix) = 0;

    // Binds a texture to a stage; null unbinds (texture reads are then opaque white).
    virtual DeviceResult SetTexture(std::uint32_t stage, DeviceTexture* texture) = 0;
    virtual DeviceResult SetVertexShader(std::uint32_t vertexFormat) = 0;
    virtual DeviceResult DrawPrimitiveUP(std::uint32_t primitiveType, std::uint32_t primitiveCount,
                                         const void* vertices, std::uint32_t stride) = 0;

    // One level, managed (contents survive a reset). Formats: A8R8G8B8, X8R8G8B8.
    virtual DeviceResult CreateTexture(std::uint32_t width, std::uint32_t height,
                                       std::uint32_t format,
                                       std::unique_ptr<DeviceTexture>& texture) = 0;
};

class GraphicsSystem {
  public:
    virtual ~GraphicsSystem() = default;
    virtual DeviceResult GetDeviceCaps(DeviceCaps& caps) = 0;
    virtual DeviceResult GetAdapterDisplayMode(DisplayMode& mode) = 0;
    virtual DeviceResult CreateDevice(WindowHandle focusWindow, std::uint32_t behaviorFlags,
                                      PresentParameters& params,
                                      std::unique_ptr<GraphicsDevice>& device) = 0;
};

// Makes the graphics object of one back end (the stand-in for Direct3DCreate8); null when none
// can be made. The program hands the OpenGL one to its App; tests hand in theirs.
using GraphicsSystemFactory = std::unique_ptr<GraphicsSystem> (*)();

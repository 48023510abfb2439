#pragma once
// The OpenGL 3.3 core device: Direct3D 8's fixed-function states, transforms and user-memory
// strips on one shader program, drawn into a back-buffer sized framebuffer object.
// Does: the render states Z enable, source and destination blend (the ten factors), alpha blend
// enable and cull mode; texture stage 0's colour and alpha operations (disable, select either
// argument, modulate over diffuse, current and texture) and its point or linear filters; the
// world, view and projection transforms; the three vertex formats as triangle strips from the
// caller's memory; clears of target and depth; managed A8R8G8B8 and X8R8G8B8 textures that
// outlive the device; present 1:1 or letterboxed. A frame's commands are held back until it is
// presented (or read back, or a texture changes under them); a frame the same as the last one
// presented is neither drawn nor presented, unless the drawable changed size or was spoiled.
// Does not: lighting (the game keeps it off), any other render state, stages past 0, mipmaps,
// the caller's vertex or index buffers, other texture formats, device loss (never lost).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/NonCopyable.h"
#include "platform/gfx/GraphicsDevice.h"
#include "platform/gfx/gl/GlBackBuffer.h"
#include "platform/gfx/gl/GlFrameList.h"
#include "platform/gfx/gl/GlProgram.h"

class GlSurface;
class GlTexture;

class GlDevice : public GraphicsDevice, NonCopyable {
  public:
    // Takes the surface whose context is current.
    explicit GlDevice(std::unique_ptr<GlSurface> surface);
    ~GlDevice() override;

    // Builds the GL objects for the given parameters; false when the driver refuses.
    bool Initialise(const PresentParameters& params);

    DeviceResult TestCooperativeLevel() override;
    DeviceResult Reset(PresentParameters& params) override;
    std::uint32_t GetAvailableTextureMem() override;
    DeviceResult Clear(std::uint32_t flags, std::uint32_t color, float z,
                       std::uint32_t stencil) override;
    DeviceResult BeginScene() override;
    DeviceResult EndScene() override;
    DeviceResult Present() override;
    DeviceResult GetRasterStatus(bool& inVerticalBlank) override;
    void SetPresentInterval(int interval) override;
    DeviceResult SetRenderState(std::uint32_t state, std::uint32_t value) override;
    DeviceResult SetTextureStageState(std::uint32_t stage, std::uint32_t state,
                                      std::uint32_t value) override;
    DeviceResult SetTransform(std::uint32_t which, const Matrix& matrix) override;
    DeviceResult SetTexture(std::uint32_t stage, DeviceTexture* texture) override;
    DeviceResult SetVertexShader(std::uint32_t vertexFormat) override;
    DeviceResult DrawPrimitiveUP(std::uint32_t primitiveType, std::uint32_t primitiveCount,
                                 const void* vertices, std::uint32_t stride) override;
    DeviceResult CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t format,
                               std::unique_ptr<DeviceTexture>& texture) override;

    // The back buffer as 0xAARRGGBB words, rows from the top.
    bool ReadBack(std::vector<std::uint32_t>& argb, int& width, int& height);
    bool ReadPresentation(int drawableWidth, int drawableHeight, std::vector<std::uint32_t>& argb);

    // Called by the textures: uploading their texels from rows of the texture's width as level
    // 0, storing the given top-left extent of them (made anew when it grows), reading them back
    // into such rows, and going away before the device.
    void Upload(GlTexture& texture, std::uint32_t storedWidth, std::uint32_t storedHeight,
                const std::uint32_t* argb);
    void Download(const GlTexture& texture, std::uint32_t* argb);
    void ForgetTexture(GlTexture* texture);

    // Frames handed to the window so far (tests count them).
    std::uint64_t Presents() const { return presents; }

  private:
    // Taking a frame's commands (GlDeviceFrames.cpp): starts the list with the state the frame
    // begins in. A command taken is carried out at once only while `frameDrawn`.
    void Take();
    // Takes a state change into the frame (op, state, value); true when it is to be applied
    // at once because the frame is being drawn as it comes.
    bool HoldStatePair(FrameOp op, std::uint32_t state, std::uint32_t value);
    // Carries out what the frame held back; from then on its commands are drawn as they come.
    void DrawHeldBack();
    void Replay(const GlFrameList& list);
    // Forgets the frame taken and what was presented (the back buffer no longer holds it).
    void DropFrames();
    // Whether presenting now would show nothing new.
    bool PresentShowsNothingNew(int drawableWidth, int drawableHeight);
    // Draws a held-back frame: only the rectangle it changes when it differs from the last one
    // presented in the vertices of screen strips alone, else the whole of it.
    void DrawChanged();
    bool ChangedArea(int& left, int& top, int& right, int& bottom) const;

    // The commands as carried out.
    void DoClear(std::uint32_t flags, std::uint32_t color, float z);
    void DoSetRenderState(std::uint32_t state, std::uint32_t value);
    void DoSetTextureStageState(std::uint32_t state, std::uint32_t value);
    void DoSetTransform(int which, const Matrix& matrix);
    void DoSetTexture(GlTexture* texture);
    void DoSetVertexShader(std::uint32_t format);
    void DoDraw(std::uint32_t primitiveCount, const void* vertices, std::uint32_t stride);

    void ApplyDefaultStates();
    // Presenting and clearing write all four channels; drawing leaves alpha to the format.
    void ApplyColourMask();
    void ApplyStage();
    void ApplyRenderState(std::uint32_t state);
    void ApplySamplerFilters();
    // The bound texture's stored extent: the coordinate scale and the sampler's edges.
    void ApplyTextureExtent(const GlTexture& texture);

    std::unique_ptr<GlSurface> surface;
    bool es = false;  // the context speaks OpenGL ES (WebGL 2 in the browser)
    GlBackBuffer backBuffer;
    GlProgram program;
    unsigned vertexBuffer = 0;
    std::uint32_t bufferPosition = 0;
    unsigned vertexArrays[3] = {};
    unsigned sampler = 0;
    bool samplerClampS = false, samplerClampT = false;  // repeating, as made
    float samplerBorderAlpha = 0.0f;
    int vertexSlot = -1;  // which of vertexArrays is bound, by format
    std::uint32_t vertexFormat = 0;
    GlTexture* boundTexture = nullptr;
    std::vector<GlTexture*> textures;
    std::uint64_t textureBytes = 0;
    std::uint32_t renderStates[StateLighting + 1] = {};
    std::uint32_t stageStates[StageMinFilter + 1] = {};
    Matrix transforms[3];  // world, view, projection, as carried out
    int presentInterval = -1;
    bool backBufferHasAlpha = false;

    GlFrameList frame;            // this frame's commands so far
    GlFrameList presented;        // those of the last frame presented
    bool presentedValid = false;  // the back buffer holds what `presented` draws
    bool frameDrawn = false;      // this frame's commands went to the back buffer
    int presentedWidth = 0, presentedHeight = 0;
    std::uint32_t takenFormat = 0;     // the vertex format after the commands taken
    std::uint64_t contentVersion = 0;  // the last version given to a texture's contents
    std::uint64_t presents = 0;
};

#pragma once
// A graphics back end for tests: textures live in memory and can be read, every draw call is
// recorded with its vertices, texture and the states in force, and switches make presenting
// fail or the device report itself lost, so recovery can be tested. Nothing is rasterised.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/gfx/GraphicsDevice.h"

class RecordingTexture : public DeviceTexture {
  public:
    RecordingTexture(std::uint32_t width, std::uint32_t height, std::uint32_t format);
    DeviceResult GetLevelDesc(std::uint32_t& width, std::uint32_t& height) override;
    DeviceResult LockRect(LockedRect& locked) override;
    DeviceResult UnlockRect() override;

    // Texel (x, y) as 0xAARRGGBB.
    std::uint32_t Texel(std::uint32_t x, std::uint32_t y) const { return texels[y * width + x]; }

    std::uint32_t width, height, format;
    std::vector<std::uint32_t> texels;
    bool locked = false;
    bool failLock = false;
};

struct RecordedDraw {
    std::uint32_t vertexFormat = 0;
    std::uint32_t primitiveType = 0;
    std::uint32_t primitiveCount = 0;
    std::uint32_t stride = 0;
    std::vector<float> vertices;  // the raw words; colours are read with Colour()
    DeviceTexture* texture = nullptr;
    std::map<std::uint32_t, std::uint32_t> renderStates;
    std::map<std::uint32_t, std::uint32_t> stageStates;  // stage 0
    Matrix world, view, projection;

    // Word `word` of vertex `vertex`.
    float Word(int vertex, int word) const;
    std::uint32_t Colour(int vertex) const;  // the colour word of the vertex
};

struct RecordingControls {
    // What the device reports from TestCooperativeLevel.
    DeviceResult cooperativeLevel = DeviceOk;
    bool failPresent = false;
    bool failReset = false;
    bool failCreateDevice = false;
    bool failCreateTexture = false;
    std::uint32_t desktopFormat = FormatX8R8G8B8;
    // Off: draws are only counted (benchmarks measure the caller, not the recording).
    bool keepDraws = true;
};

class RecordingDevice : public GraphicsDevice {
  public:
    explicit RecordingDevice(RecordingControls& controls);
    ~RecordingDevice() override;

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

    RecordingControls& controls;
    std::vector<RecordedDraw> draws;
    std::map<std::uint32_t, std::uint32_t> renderStates;
    std::map<std::uint32_t, std::uint32_t> stageStates;
    Matrix world, view, projection;
    DeviceTexture* boundTexture = nullptr;
    std::uint32_t vertexFormat = 0;
    int clears = 0, scenesBegun = 0, scenesEnded = 0, presents = 0, resets = 0;
    int texturesCreated = 0;
    long long drawCount = 0;
    std::uint32_t lastClearColor = 0;
    int presentInterval = 0;
    PresentParameters lastParams;
};

// The recording graphics object; every device it makes reports to `Recording()`.
std::unique_ptr<GraphicsSystem> CreateRecordingSystem();

// The state shared by the recording object and its devices: controls set before or after
// creation, and the last device made (null before the first).
struct RecordingState {
    RecordingControls controls;
    RecordingDevice* device = nullptr;
    DeviceCaps caps;
};
RecordingState& Recording();

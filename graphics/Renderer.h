#pragma once
// The graphics engine: the device and its frame, 2048 texture slots, 2048 sprite regions, number
// drawing, the camera and a small debug overlay. Used from the program's one thread.

#include <cstdint>
#include <memory>

#include "graphics/SpriteRegion.h"
#include "graphics/TextureSlot.h"
#include "platform/NonCopyable.h"
#include "platform/WindowHandle.h"
#include "platform/gfx/GraphicsDevice.h"

constexpr int SlotCount = 2048;
constexpr int RegionCount = 2048;

// Sprite positions are back-buffer pixels in screen mode, a plane seen through the camera in
// world mode.
constexpr int ScreenDrawMode = 0;
constexpr int WorldDrawMode = 1;

class Renderer : NonCopyable {
  public:
    Renderer();
    ~Renderer();

    // Device and frame.
    void SetDisplayMode(int fullScreen, int width, int height, int colorBits, int refreshRate);
    void SetScreenSize(int width, int height);
    // The back end OpenDevice opens (none until one is set: the device then fails to open).
    void UseGraphicsSystem(GraphicsSystemFactory factory) { graphicsSystem = factory; }
    int OpenDevice(WindowHandle window);
    int CloseDevice();
    void ReleaseResources();
    void SetClearColor(std::uint32_t color);
    int SetPluginFolder(const char* folder, const char* extension);
    void LoadDebugFont(const char* fileName);
    void BeginFrame(int clear);
    void EndFrame(int present);
    void PresentFrame();
    int RestoreDevice();
    int SetState(std::uint32_t state, std::uint32_t value);
    int SetStageState(std::uint32_t stage, std::uint32_t state, std::uint32_t value);
    int SetWaitForVBlank(int wait);
    std::uint32_t AvailableTextureMemory();
    void DrawDebugOverlay();

    // Textures.
    int LoadTexture(int slot, const char* fileName);

    // Sprites.
    int DefineRegion(int id, int slot, int x, int y, int width, int height);
    int SetRegionAppearance(int id, float alpha, float scale, float angle);
    int DrawRegion(int id, float x, float y, float z, int bindTexture, int autoBegin);
    int SetDrawMode(int mode);

    // Numbers.
    int DrawNumber(const NumberStyle& style, std::int64_t value, float x, float y, float alpha,
                   float scale, TextureSlot* textureOverride);

    // Camera.
    void ResetCamera();
    void SetCamera(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ,
                   float upX, float upY, float upZ);

    // The pointer stays owned by the Renderer and is null while no device is held.
    GraphicsDevice* Device() const { return device.get(); }
    // The index is not checked here, so callers keep it within 0 to SlotCount - 1.
    TextureSlot& Slot(int slot) { return slots[slot]; }
    SpriteRegion& Region(int id) { return regions[id]; }

    DisplayMode displayMode;
    PresentParameters presentParams;
    DeviceCaps caps;
    std::int32_t drawMode = ScreenDrawMode;
    std::int32_t fullScreen = 1;
    // The camera's aspect ratio and the centre of world mode come from this size. The height is a
    // divisor there, so it must not be 0.
    std::uint32_t screenWidth = 640, screenHeight = 480;
    std::int32_t backBufferWidth = 640, backBufferHeight = 480;
    std::int32_t colorBits = 16;
    std::int32_t refreshRate = 0;
    std::uint32_t clearColor = 0;
    // The low 24 bits colour regions drawn in screen mode, and the top byte is masked off because
    // opacity comes from the region. World-mode regions and DrawNumber use white instead.
    std::uint32_t spriteTint = 0xFFFFFF;
    std::int32_t deviceLost = 0;
    GraphicsSystemFactory graphicsSystem = nullptr;
    std::unique_ptr<GraphicsSystem> d3d;
    // Members are destroyed in reverse order of declaration, so the slots and debugFont let go of
    // their textures before the device goes, and the device goes before d3d.
    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<TextureSlot[]> slots;
    std::unique_ptr<SpriteRegion[]> regions;
    // Added to texel positions before they are divided by the surface size, in screen mode and for
    // digits but not in world mode.
    float texelOffset = 0.5f;
    std::int32_t inScene = 0;
    std::int32_t waitForVBlank = 1;
    Vector3 cameraEye, cameraTarget, cameraUp;
    std::int32_t debugFontLoaded = 0;
    std::int32_t framesPerSecond = 0;
    TextureSlot debugFont;

  private:
    void ApplyDefaultStates();
    void DrawScreenRegion(const SpriteRegion& region, const TextureSlot& slot, float x, float y);
    void DrawWorldRegion(const SpriteRegion& region, const TextureSlot& slot, float x, float y,
                         float z);
};

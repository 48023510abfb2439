/*
 * Owns the graphics device, the texture slots and the sprite regions, and takes each frame from
 * clearing to presenting. The display mode is only stored until OpenDevice turns it into present
 * parameters, which a later device reset uses again. BeginFrame opens the scene; EndFrame draws
 * the overlay, closes the scene and presents. A failed present sets deviceLost, and from then on
 * EndFrame and the state setters do nothing until a BeginFrame gets the device back.
 */
#include "graphics/Renderer.h"

#include "platform/Clock.h"

Renderer::Renderer()
    : slots(std::make_unique<TextureSlot[]>(SlotCount)),
      regions(std::make_unique<SpriteRegion[]>(RegionCount)) {
    ReleaseResources();
}

Renderer::~Renderer() {
    CloseDevice();
    debugFont.Unload();
}

// Takes effect at the next OpenDevice. Screen size and back buffer size start out equal here;
// SetScreenSize changes the first alone.
void Renderer::SetDisplayMode(int full, int width, int height, int bits, int rate) {
    fullScreen = full;
    backBufferWidth = width;
    backBufferHeight = height;
    screenWidth = static_cast<std::uint32_t>(width);
    screenHeight = static_cast<std::uint32_t>(height);
    colorBits = bits;
    refreshRate = rate;
}

void Renderer::SetScreenSize(int width, int height) {
    screenWidth = static_cast<std::uint32_t>(width);
    screenHeight = static_cast<std::uint32_t>(height);
}

int Renderer::OpenDevice(WindowHandle window) {
    // Textures go before the device that made them, and the device before the system object it
    // came from.
    ReleaseResources();
    device.reset();
    d3d.reset();
    d3d = graphicsSystem ? graphicsSystem() : nullptr;
    if (!d3d)
        return 0;
    if (!Succeeded(d3d->GetDeviceCaps(caps)))
        return 0;
    if (!Succeeded(d3d->GetAdapterDisplayMode(displayMode)))
        return 0;

    presentParams = PresentParameters{};
    presentParams.backBufferWidth = static_cast<std::uint32_t>(backBufferWidth);
    presentParams.backBufferHeight = static_cast<std::uint32_t>(backBufferHeight);
    presentParams.backBufferCount = 1;
    presentParams.swapEffect = 1;
    presentParams.windowed = fullScreen ? 0 : 1;
    presentParams.enableAutoDepthStencil = 1;
    presentParams.autoDepthStencilFormat = FormatD16;
    presentParams.fullScreenRefreshRate = static_cast<std::uint32_t>(refreshRate);
    // Full screen picks its own format: 16 gives the 16-bit one, any other depth the 32-bit one. A
    // window takes the desktop's format, and colorBits is ignored.
    if (fullScreen) {
        presentParams.backBufferFormat = colorBits == 16 ? FormatR5G6B5 : FormatX8R8G8B8;
    } else {
        presentParams.backBufferFormat = displayMode.format;
    }
    std::uint32_t flags = (caps.devCaps & CapsHardwareTransformAndLight)
                              ? CreateHardwareVertexProcessing
                              : CreateSoftwareVertexProcessing;
    if (!Succeeded(d3d->CreateDevice(window, flags, presentParams, device)))
        return 0;
    ResetCamera();
    ApplyDefaultStates();
    return 1;
}

// Expects a device, so it runs only after a successful creation or reset. Texture alpha times
// diffuse alpha weighs the blend: at 0.25 a pixel is a quarter source and three quarters
// background. With the depth test off, later draws cover earlier ones.
void Renderer::ApplyDefaultStates() {
    device->SetRenderState(StateLighting, 0);
    device->SetRenderState(StateSrcBlend, BlendSrcAlpha);
    device->SetRenderState(StateDestBlend, BlendInvSrcAlpha);
    device->SetRenderState(StateAlphaBlendEnable, 1);
    device->SetRenderState(StateCullMode, CullClockwise);
    device->SetTextureStageState(0, StageAlphaArg1, ArgTexture);
    device->SetTextureStageState(0, StageAlphaArg2, ArgDiffuse);
    device->SetTextureStageState(0, StageAlphaOp, OpModulate);
    device->SetTextureStageState(0, StageColorArg1, ArgTexture);
    device->SetRenderState(StateZEnable, 0);
}

// Also runs from the constructor, before there is a device, to give the regions their starting
// values.
void Renderer::ReleaseResources() {
    for (int i = 0; i < SlotCount; ++i)
        slots[i].Unload();
    for (int i = 0; i < RegionCount; ++i) {
        SpriteRegion& region = regions[i];
        region.defined = 0;
        region.alpha = 1.0f;
        region.scaleX = region.scaleY = 1.0f;
        region.angle = 0.0f;
    }
}

int Renderer::CloseDevice() {
    ReleaseResources();
    // The overlay's texture belongs to the device too: it goes with it rather than outlive it.
    debugFont.Unload();
    // Keeps DrawDebugOverlay from drawing with the unloaded font.
    debugFontLoaded = 0;
    inScene = 0;
    device.reset();
    d3d.reset();
    return 1;
}

void Renderer::SetClearColor(std::uint32_t color) {
    // Drops the top byte: 0xFF102030 becomes 0x102030.
    clearColor = color & 0xFFFFFF;
}

int Renderer::SetPluginFolder(const char* folder, const char* extension) {
    for (int i = 0; i < SlotCount; ++i) {
        slots[i].SetPluginFolder(folder);
        slots[i].SetPluginExtension(extension);
    }
    return 1;
}

void Renderer::LoadDebugFont(const char* fileName) {
    if (debugFont.LoadFile(device.get(), fileName))
        debugFontLoaded = 1;
}

// May be called again inside an open scene: it then neither clears nor begins a scene, but still
// puts the blend and filter states back.
void Renderer::BeginFrame(int clear) {
    if (!device)
        return;
    if (deviceLost) {
        // On failure deviceLost stays set, so the next frame tries again.
        if (!RestoreDevice())
            return;
        deviceLost = 0;
    }
    if (!inScene) {
        if (clear)
            device->Clear(ClearTarget | ClearZBuffer, clearColor, 1.0f, 0);
        device->BeginScene();
        inScene = 1;
    }
    device->SetRenderState(StateSrcBlend, BlendSrcAlpha);
    device->SetRenderState(StateDestBlend, BlendInvSrcAlpha);
    device->SetRenderState(StateAlphaBlendEnable, 1);
    device->SetTextureStageState(0, StageMinFilter, FilterPoint);
    device->SetTextureStageState(0, StageMagFilter, FilterPoint);
    if (drawMode == WorldDrawMode)
        device->SetRenderState(StateZEnable, 0);
}

void Renderer::EndFrame(int present) {
    if (!device || deviceLost)
        return;
    // Must come before EndScene, as the digits are drawn inside the scene.
    DrawDebugOverlay();
    if (inScene) {
        device->EndScene();
        inScene = 0;
    }
    if (present)
        PresentFrame();
}

void Renderer::PresentFrame() {
    if (!device || deviceLost)
        return;
    bool windowed = !fullScreen;
    // Polls the scan line until the vertical blank; a failing status query also ends the loop, so
    // a lost device cannot hang it.
    if (waitForVBlank == 1 && windowed && (caps.caps & CapsReadScanline)) {
        bool inBlank = false;
        while (Succeeded(device->GetRasterStatus(inBlank)) && !inBlank)
            SleepMilliseconds(0);
    }
    // Without a readable scan line the wait becomes the swap interval; full screen always waits.
    device->SetPresentInterval(windowed ? (waitForVBlank == 1 ? 1 : 0) : 1);
    if (!Succeeded(device->Present()))
        deviceLost = 1;
}

// 1 means drawing may go on, 0 means try again later. A device still lost cannot be reset yet, and
// results other than lost or not reset count as usable.
int Renderer::RestoreDevice() {
    DeviceResult level = device->TestCooperativeLevel();
    if (Succeeded(level))
        return 1;
    if (level == DeviceLost)
        return 0;
    if (level != DeviceNotReset)
        return 1;
    // The desktop format may have changed while the device was lost, and a window has to match it.
    if (!fullScreen && Succeeded(d3d->GetAdapterDisplayMode(displayMode))) {
        presentParams.backBufferFormat = displayMode.format;
    }
    if (!Succeeded(device->Reset(presentParams)))
        return 0;
    // A reset wipes render states and transforms, so they are set up again as after creation.
    ResetCamera();
    ApplyDefaultStates();
    return 1;
}

int Renderer::SetState(std::uint32_t state, std::uint32_t value) {
    if (deviceLost || !device)
        return 0;
    return Succeeded(device->SetRenderState(state, value)) ? 1 : 0;
}

int Renderer::SetStageState(std::uint32_t stage, std::uint32_t state, std::uint32_t value) {
    if (deviceLost || !device)
        return 0;
    return Succeeded(device->SetTextureStageState(stage, state, value)) ? 1 : 0;
}

int Renderer::SetWaitForVBlank(int wait) {
    waitForVBlank = wait;
    return 1;
}

std::uint32_t Renderer::AvailableTextureMemory() {
    return device ? device->GetAvailableTextureMem() : 0;
}

void Renderer::DrawDebugOverlay() {
    if (!debugFontLoaded)
        return;
    // These counters are shared by all renderers, being static to the function.
    static bool counting = false;
    static std::uint32_t nextSecond = 0;
    static std::int32_t frames = 0;
    std::uint32_t now = SystemClock().Milliseconds();
    if (!counting) {
        counting = true;
        nextSecond = now + 1000;
    }
    ++frames;
    // The signed difference survives the clock's 32-bit wrap: now 5 against 0xFFFFFFF0 gives 21,
    // so the second is over. The next one is timed from now, so a long stall is not made up for.
    if (static_cast<std::int32_t>(now - nextSecond) >= 0) {
        nextSecond = now + 1000;
        framesPerSecond = frames;
        frames = 0;
    }
    // Resets blending and filters for the digits; outside a scene it is skipped, since it would
    // open one.
    if (inScene)
        BeginFrame(0);
    device->SetRenderState(StateZEnable, 0);
    NumberStyle style;
    style.glyphWidth = 12;
    style.glyphHeight = 20;
    DrawNumber(style, framesPerSecond, 0.0f, 0.0f, 1.0f, 1.0f, &debugFont);
    // Bytes become whole mebibytes, rounded down: 268000000 shows as 255. The offset of 20 is one
    // glyph height, placing it just below the frame rate.
    DrawNumber(style, AvailableTextureMemory() / 1048576, 0.0f, 20.0f, 1.0f, 1.0f, &debugFont);
}

int Renderer::LoadTexture(int slot, const char* fileName) {
    // An index outside the table gives 0, the same result as a failed call elsewhere in this
    // class.
    if (slot < 0 || slot >= SlotCount)
        return 0;
    return slots[slot].LoadFile(device.get(), fileName);
}

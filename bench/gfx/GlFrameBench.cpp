// Frames per second of the OpenGL back end, uncapped, on a headless window (Mesa's software
// renderer when there is no display): a frame of 200 screen sprites and 120 glyph quads (30
// numbers of four digits) drawn through the device interface, presented with no wait. Each
// frame is waited for, so the rate is that of finished frames; present:0 leaves out the copy
// into the window and the swap. Allocations by our code during the frames are counted.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "graphics/Vertices.h"
#include "platform/NativeWindow.h"
#include "platform/gfx/GraphicsDevice.h"
#include "platform/gfx/gl/OpenGlSystem.h"
#include "tests/driver/HeadlessWindow.h"

// Only the drawing thread's: the software renderer's own threads allocate as they please.
thread_local long long allocations = 0;

void* operator new(std::size_t size) {
    ++allocations;
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

std::unique_ptr<DeviceTexture> MakeTexture(GraphicsDevice& device, int width, int height) {
    std::unique_ptr<DeviceTexture> texture;
    if (!Succeeded(device.CreateTexture(width, height, FormatA8R8G8B8, texture)))
        return nullptr;
    LockedRect locked;
    texture->LockRect(locked);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked.bits) +
                                                     y * locked.pitch);
        for (int x = 0; x < width; ++x)
            row[x] = 0xC0000000u | static_cast<std::uint32_t>(x * 4) << 16 |
                     static_cast<std::uint32_t>(y * 4) << 8 | 0x80u;
    }
    texture->UnlockRect();
    return texture;
}

// One quad as the sprites send it: top-left, bottom-left, top-right, bottom-right.
void DrawQuad(GraphicsDevice& device, float x, float y, float w, float h, float size) {
    const float u0 = 0.5f / size, u1 = (w + 0.5f) / size, v0 = 0.5f / size, v1 = (h + 0.5f) / size;
    const ScreenVertex quad[4] = {{x, y, 0, 1, 0xFFFFFFFFu, u0, v0},
                                  {x, y + h, 0, 1, 0xFFFFFFFFu, u0, v1},
                                  {x + w, y, 0, 1, 0xFFFFFFFFu, u1, v0},
                                  {x + w, y + h, 0, 1, 0xFFFFFFFFu, u1, v1}};
    device.DrawPrimitiveUP(PrimitiveTriangleStrip, 2, quad, sizeof(ScreenVertex));
}

void BM_OpenGlFrame(benchmark::State& state) {
    WindowHandle window = OpenHeadlessWindow("bench");
    std::unique_ptr<GraphicsSystem> system = CreateOpenGlSystem();
    PresentParameters params;
    params.backBufferWidth = 800;
    params.backBufferHeight = 600;
    params.backBufferFormat = FormatX8R8G8B8;
    params.windowed = 1;
    params.enableAutoDepthStencil = 1;
    params.autoDepthStencilFormat = FormatD16;
    std::unique_ptr<GraphicsDevice> device;
    if (!window ||
        !Succeeded(system->CreateDevice(window, CreateHardwareVertexProcessing, params, device))) {
        state.SkipWithError("no OpenGL device on a headless window");
        ShutdownVideo();
        return;
    }
    std::unique_ptr<DeviceTexture> sprites = MakeTexture(*device, 64, 64);
    std::unique_ptr<DeviceTexture> digits = MakeTexture(*device, 64, 64);
    device->SetRenderState(StateLighting, 0);
    device->SetRenderState(StateZEnable, 0);
    device->SetRenderState(StateCullMode, CullClockwise);
    device->SetTextureStageState(0, StageAlphaOp, OpModulate);
    device->SetTextureStageState(0, StageAlphaArg2, ArgDiffuse);
    device->SetPresentInterval(0);
    const bool present = state.range(0) != 0;
    auto drawFrame = [&] {
        device->Clear(ClearTarget | ClearZBuffer, 0xFFFFFF, 1, 0);
        device->BeginScene();
        device->SetRenderState(StateSrcBlend, BlendSrcAlpha);
        device->SetRenderState(StateDestBlend, BlendInvSrcAlpha);
        device->SetRenderState(StateAlphaBlendEnable, 1);
        device->SetTextureStageState(0, StageMinFilter, FilterPoint);
        device->SetTextureStageState(0, StageMagFilter, FilterPoint);
        for (int i = 0; i < 200; ++i) {
            // Every sprite binds its texture again, as the renderer does.
            device->SetTexture(0, sprites.get());
            device->SetVertexShader(VertexScreenTextured);
            DrawQuad(*device, static_cast<float>(i % 20 * 38), static_cast<float>(i / 20 * 56), 48,
                     64, 64);
        }
        for (int number = 0; number < 30; ++number) {
            device->SetTexture(0, digits.get());
            device->SetVertexShader(VertexScreenTextured);
            for (int digit = 0; digit < 4; ++digit)
                DrawQuad(*device, static_cast<float>(number % 6 * 120 + digit * 24),
                         static_cast<float>(number / 6 * 30 + 400), 24, 26, 64);
        }
        device->EndScene();
        if (present)
            device->Present();
        FinishOpenGl(*device);
    };
    long long allocationsBefore = 0;
    // The driver compiles its code for new state combinations in the first frames.
    for (int warmUp = 0; warmUp < 20; ++warmUp)
        drawFrame();
    allocationsBefore = allocations;
    for (auto _ : state)
        drawFrame();
    state.counters["allocs/frame"] = static_cast<double>(allocations - allocationsBefore) /
                                     static_cast<double>(state.iterations());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    sprites.reset();
    digits.reset();
    device.reset();
    ShutdownVideo();
}
BENCHMARK(BM_OpenGlFrame)
    ->ArgName("present")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

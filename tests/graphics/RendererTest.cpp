/*
 * Drives the Renderer on the recording back end and checks what reaches the device: default
 * states, back buffer format, frames, recovery from a lost device, and camera matrices. Failures
 * are staged through the controls in Recording(), which the tests share, so they must be put back
 * before another test relies on them. The fixture resets them in its SetUp, while the full-screen
 * test, which does not use the fixture, does so itself at its end.
 */
#include <cmath>

#include "tests/graphics/RendererFixture.h"

namespace {

// Nothing is called between the fixture's OpenDevice and these checks, so the states must come
// from opening alone.
TEST_F(RendererTest, OpenDeviceAppliesTheDefaultStatesAndWindowedFormat) {
    EXPECT_EQ(device->renderStates[StateLighting], 0u);
    EXPECT_EQ(device->renderStates[StateSrcBlend], BlendSrcAlpha);
    EXPECT_EQ(device->renderStates[StateDestBlend], BlendInvSrcAlpha);
    EXPECT_EQ(device->renderStates[StateAlphaBlendEnable], 1u);
    EXPECT_EQ(device->renderStates[StateCullMode], CullClockwise);
    EXPECT_EQ(device->renderStates[StateZEnable], 0u);
    EXPECT_EQ(device->stageStates[StageAlphaOp], OpModulate);
    EXPECT_EQ(device->stageStates[StageColorArg1], ArgTexture);
    // In a window the back buffer takes the desktop's format.
    EXPECT_EQ(device->lastParams.windowed, 1);
    EXPECT_EQ(device->lastParams.backBufferFormat, static_cast<std::uint32_t>(FormatX8R8G8B8));
    EXPECT_EQ(device->lastParams.backBufferWidth, 800u);
}

TEST(RendererFullScreen, ColourBitsPickTheBackBufferFormat) {
    struct Case {
        int bits;
        std::uint32_t format;
    } cases[] = {{16, FormatR5G6B5}, {24, FormatX8R8G8B8}, {32, FormatX8R8G8B8}};
    for (const Case& c : cases) {
        // A new renderer each round, as the format is chosen when the device opens.
        // Recording().device is read after that, to get the device just made.
        auto renderer = std::make_unique<Renderer>();
        renderer->UseGraphicsSystem(&CreateRecordingSystem);
        renderer->SetDisplayMode(1, 800, 600, c.bits, 0);
        ASSERT_EQ(renderer->OpenDevice(nullptr), 1);
        EXPECT_EQ(Recording().device->lastParams.backBufferFormat, c.format) << c.bits;
    }
    // The same opening must report 0 when the device cannot be created.
    Recording().controls.failCreateDevice = true;
    auto renderer = std::make_unique<Renderer>();
    renderer->UseGraphicsSystem(&CreateRecordingSystem);
    EXPECT_EQ(renderer->OpenDevice(nullptr), 0);
    Recording().controls = RecordingControls{};
}

TEST_F(RendererTest, FramesBeginOnceAndPresentOnRequest) {
    // The top byte is dropped: the device is cleared with 0x00FFFFFF.
    renderer->SetClearColor(0x12FFFFFF);
    renderer->BeginFrame(1);
    renderer->BeginFrame(1);  // inside a scene: neither clears nor begins again
    EXPECT_EQ(device->clears, 1);
    EXPECT_EQ(device->scenesBegun, 1);
    EXPECT_EQ(device->lastClearColor, 0xFFFFFFu);
    renderer->EndFrame(0);  // ends the scene, shows nothing
    EXPECT_EQ(device->scenesEnded, 1);
    EXPECT_EQ(device->presents, 0);
    renderer->BeginFrame(0);  // begins without clearing
    EXPECT_EQ(device->clears, 1);
    EXPECT_EQ(device->scenesBegun, 2);
    renderer->EndFrame(1);
    EXPECT_EQ(device->presents, 1);
}

TEST_F(RendererTest, ALostDeviceDrawsNothingUntilItIsReset) {
    MakeSurface(0, 64, 64);
    renderer->DefineRegion(1, 0, 0, 0, 32, 32);
    Recording().controls.failPresent = true;
    // The loss is noticed through the failed present, so a whole frame has to run before
    // deviceLost is set.
    renderer->BeginFrame(1);
    renderer->EndFrame(1);
    EXPECT_EQ(renderer->deviceLost, 1);
    Recording().controls.failPresent = false;
    // Presenting would work again, but the device still reports itself lost, so BeginFrame must
    // not try a reset, and state changes and draws return 0.
    Recording().controls.cooperativeLevel = DeviceLost;
    renderer->BeginFrame(1);  // still lost
    EXPECT_EQ(renderer->deviceLost, 1);
    EXPECT_EQ(renderer->SetState(StateDestBlend, BlendOne), 0);
    EXPECT_EQ(renderer->DrawRegion(1, 0, 0, 0, 1, 1), 0);
    EXPECT_TRUE(device->draws.empty());
    renderer->EndFrame(1);
    // Lost, then ready to be reset: the reset restores camera and states.
    Recording().controls.cooperativeLevel = DeviceNotReset;
    // A reset that fails leaves the renderer lost, and the next BeginFrame tries again. That makes
    // the two resets counted below.
    Recording().controls.failReset = true;
    renderer->BeginFrame(1);
    EXPECT_EQ(renderer->deviceLost, 1);
    Recording().controls.failReset = false;
    // Wipes the states recorded at opening, so that the cull mode found afterwards can only have
    // been set again by the reset.
    device->renderStates.clear();
    renderer->BeginFrame(1);
    EXPECT_EQ(renderer->deviceLost, 0);
    EXPECT_EQ(device->resets, 2);
    EXPECT_EQ(device->renderStates[StateCullMode], CullClockwise);
    EXPECT_EQ(renderer->DrawRegion(1, 0, 0, 0, 1, 1), 1);
    // The texture was kept across the reset.
    EXPECT_EQ(LastDraw().texture, renderer->Slot(0).Texture());
    renderer->EndFrame(1);
    // Neither the failed present nor the EndFrame on the lost device counts, just this last one.
    EXPECT_EQ(device->presents, 1);
}

TEST_F(RendererTest, StatesAndTextureMemoryWithAndWithoutDevice) {
    EXPECT_EQ(renderer->SetState(StateDestBlend, BlendOne), 1);
    EXPECT_EQ(device->renderStates[StateDestBlend], BlendOne);
    EXPECT_EQ(renderer->SetStageState(0, StageMagFilter, FilterLinear), 1);
    EXPECT_EQ(device->stageStates[StageMagFilter], FilterLinear);
    // The recording device reports 64 MiB, 67108864 bytes.
    EXPECT_EQ(renderer->AvailableTextureMemory(), 64u << 20);
    // From here on the checks go through the renderer alone and leave the fixture's device pointer
    // untouched.
    renderer->CloseDevice();
    EXPECT_EQ(renderer->AvailableTextureMemory(), 0u);
    EXPECT_EQ(renderer->SetState(StateDestBlend, BlendOne), 0);
    renderer->BeginFrame(1);  // no device: nothing happens
    renderer->EndFrame(1);
}

TEST_F(RendererTest, WithoutTheDebugFontNothingIsCounted) {
    // The load is expected to fail and leave the flag at 0. The frame after it must then draw no
    // text, and the frame rate stays 0.
    renderer->LoadDebugFont("DEBUG.TGA");
    EXPECT_EQ(renderer->debugFontLoaded, 0);
    renderer->BeginFrame(1);
    renderer->EndFrame(1);
    EXPECT_TRUE(device->draws.empty());
    EXPECT_EQ(renderer->framesPerSecond, 0);
}

TEST_F(RendererTest, DefaultCameraAndAScenesOwnCamera) {
    // Eye at 800 / 1104 on the z axis, looking at the origin.
    EXPECT_FLOAT_EQ(renderer->cameraEye.z, 800.0f / 1104.0f);
    // The view matrix moves the eye to the origin, so its z translation is minus the eye's
    // distance, about -0.7246.
    EXPECT_FLOAT_EQ(device->view.m[3][2], -800.0f / 1104.0f);
    // The x scale is the y scale divided by the aspect ratio. The y scale is 1 / tan of half the
    // 45 degree field of view, about 2.414, which makes x about 1.811.
    EXPECT_FLOAT_EQ(device->projection.m[0][0] * 4.0f / 3.0f, device->projection.m[1][1]);
    EXPECT_FLOAT_EQ(device->projection.m[1][1], 1.0f / std::tan(0.7853982f / 2));
    renderer->SetScreenSize(1024, 768);
    // Works the default camera out again for the new screen: the eye's distance is now 1024 /
    // 1104, about 0.9275.
    renderer->ResetCamera();
    EXPECT_NEAR(renderer->cameraEye.z, 0.9275, 1e-4);
    EXPECT_FLOAT_EQ(device->projection.m[0][0] * 1024.0f / 768.0f, device->projection.m[1][1]);
    // Sets the device's matrices for one scene but leaves cameraEye alone, so ResetCamera can
    // still return to the default.
    renderer->SetCamera(0, -0.38f, 0.4347826f, 0, -0.1f, 0, 0, 1, 0);
    EXPECT_NEAR(renderer->cameraEye.z, 0.9275, 1e-4);  // the default is kept
    float out[4];
    TransformPoint(device->view, 0, -0.1f, 0, out);  // the target lies straight ahead
    EXPECT_NEAR(out[0], 0, 1e-6);
    EXPECT_NEAR(out[1], 0, 1e-6);
    // The view is right-handed and looks along negative z. The target is about 0.517 from the eye,
    // so z comes out near -0.517.
    EXPECT_LT(out[2], 0);
}

}  // namespace

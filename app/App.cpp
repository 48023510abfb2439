/*
 * Starts the program's engines, runs one scene at a time and takes everything down again.
 * Initialize brings up graphics, cursor and sound before it makes and loads the first scene; Step
 * then waits for the timer, updates the scene and either draws it or replaces it with its
 * successor. The current scene is an owning raw pointer, deleted here on a change or by
 * ReleaseCurrentScene. Mouse events and frames pass through frameInput first when one is set, and
 * it can hold events back or end the run.
 */
#include "app/App.h"

#include <string>

#include "app/Messages.h"
#include "app/Scene.h"
#include "graphics/Screen.h"
#include "platform/Files.h"
#include "platform/NativeWindow.h"
#include "platform/ProcessMemory.h"

namespace {
constexpr int FrameRate = 60;
constexpr int OutputRate = 44100;  // the primary buffer's samples a second
}  // namespace

App::App(SceneFactory firstScene, GraphicsSystemFactory graphicsSystem, Clock& clock)
    : timer(clock), firstScene(firstScene) {
    renderer.UseGraphicsSystem(graphicsSystem);
}

App::~App() {
    // The scene goes first, because its Release is handed this App and may still use the renderer
    // and the sound.
    ReleaseCurrentScene();
    renderer.CloseDevice();
    sound.Shutdown();
    input.Clear();
}

int App::Initialize(WindowHandle newWindow, int fullScreen) {
    window = newWindow;
    cursorVisible = 0;
    // What this start-up loads resolves its names against one listing per folder.
    ScopedFolderListings listings;
    // The sound device needs neither the window nor the graphics device: it opens meanwhile.
    sound.BeginOpening(OutputRate);
    renderer.SetDisplayMode(fullScreen, ScreenWidth, ScreenHeight, 32, 0);
    if (!renderer.OpenDevice(window)) {
        ShowAppMessage(window, DeviceText, DeviceCaption, DeviceEnglish);
        return 0;
    }
    renderer.SetClearColor(0xFFFFFF);
    renderer.SetPluginFolder(PluginFolder, PluginExtension);
    renderer.LoadDebugFont("DEBUG.TGA");
    renderer.SetScreenSize(ScreenWidth, ScreenHeight);
    if (!renderer.LoadTexture(CursorSlot, "SYSTEM\\CURSOR.mst")) {
        ShowAppMessage(window, CursorText, CursorCaption, CursorEnglish);
        return 0;
    }
    renderer.DefineRegion(CursorRegion, CursorSlot, 0, 0, 32, 32);
    renderer.DefineRegion(CursorPressedRegion, CursorSlot, 32, 0, 32, 32);
    sound.SetMasterGain(volume.Gain());
    // Unlike a missing graphics device or cursor picture, a sound failure does not stop the
    // start-up.
    if (!sound.Init(window, OutputRate, 16, 2, 2)) {
        ShowAppMessage(window, SoundText, SoundCaption, SoundEnglish);
        ChangeCursorCount(-1);
    }
    input.Clear();
    scene = firstScene ? firstScene() : nullptr;
    if (!scene)
        return 0;
    renderer.SetWaitForVBlank(0);
    // On failure the scene stays in place, and the destructor releases it through
    // ReleaseCurrentScene.
    if (!scene->Load(*this)) {
        renderer.CloseDevice();
        std::string text = FormatLoadFailure(FirstLoadFormat, scene->FailedFile());
        ShowAppMessage(window, text.c_str(), LoadCaption,
                       FormatLoadFailure(FirstLoadEnglish, scene->FailedFile()));
        return 0;
    }
    timer.Start(FrameRate);
    return 1;
}

int App::Step(const MouseState& processMouse) {
    if (!timer.Poll())
        return 0;
    // Reached on the due tick after a scene ended without a successor: the step that ended it
    // still returned 1.
    if (!scene)
        return -1;
    // A scene load, or what a frame loads (the match's opponent pictures), lists each folder
    // once; the next step sees the folders as they are then.
    ScopedFolderListings listings;
    // Stored before BeginFrame, which is handed the App and so finds this frame's mouse in it.
    mouse = processMouse;
    if (frameInput && !frameInput->BeginFrame(*this)) {
        ReleaseCurrentScene();
        return -1;
    }
    int result = scene->Update(*this);
    if (result == -1) {
        ReleaseCurrentScene();
        return -1;
    }
    if (result == 1) {
        // The successor must be fetched before the old scene is deleted; from here on the App owns
        // it.
        Scene* successor = scene->NextScene();
        scene->Release(*this);
        delete scene;
        scene = successor;
        if (scene) {
            renderer.SetWaitForVBlank(0);
            renderer.SetDrawMode(ScreenDrawMode);
            // Drops the old scene's buttons. It comes before Load so that buttons the new scene
            // enters while loading are kept.
            input.Clear();
            if (!scene->Load(*this)) {
                renderer.CloseDevice();
                std::string text = FormatLoadFailure(LaterLoadFormat, scene->FailedFile());
                ShowAppMessage(window, text.c_str(), LoadCaption,
                               FormatLoadFailure(LaterLoadEnglish, scene->FailedFile()));
                return -1;
            }
        }
        ReturnFreeMemoryToSystem();
        timer.Start(FrameRate);
        // A step that changes scenes draws nothing, so a new scene is updated once before its
        // first Draw.
        return 1;
    }
    DrawFrame();
    return 1;
}

int App::OnMouseMove(int x, int y) {
    // A zero from frameInput holds the event back from the button list. OnPress does the same;
    // OnRelease then returns -1 instead of 0.
    if (frameInput && !frameInput->TakeWindowEvent({ButtonEvent::Move, x, y}))
        return 0;
    return input.OnMouseMove(x, y);
}

int App::OnPress(int x, int y) {
    if (frameInput && !frameInput->TakeWindowEvent({ButtonEvent::Press, x, y}))
        return 0;
    return input.OnPress(x, y);
}

int App::OnRelease(int x, int y) {
    if (frameInput && !frameInput->TakeWindowEvent({ButtonEvent::Release, x, y}))
        return -1;
    return input.OnRelease(x, y);
}

void App::RoundEnded(const RoundDigest& digest) {
    if (frameInput)
        frameInput->RoundEnded(digest);
}

void App::DrawFrame() {
    renderer.BeginFrame(1);
    // Needs a scene, which Step has checked. The drawing order puts the cursor over the scene and
    // the volume indicator over both.
    scene->Draw(*this);
    // A finger leaves no pointer behind: the cursor sprite shows again with the next mouse move.
    if (cursorVisible == 1 && !PointerIsTouch()) {
        renderer.SetState(StateDestBlend, BlendInvSrcAlpha);
        bool down = mouse.left == MouseButtonState::Pressed || mouse.left == MouseButtonState::Held;
        // The picture is shifted by 5 pixels, so a pointer at (100, 80) draws it from (95, 75) and
        // points at its pixel (5, 5).
        renderer.DrawRegion(down ? CursorPressedRegion : CursorRegion,
                            static_cast<float>(mouse.x - 5), static_cast<float>(mouse.y - 5), 0.0f,
                            1, 1);
    }
    volume.DrawIndicator(renderer);
    renderer.EndFrame(1);
}

int App::ReleaseCurrentScene() {
    if (scene) {
        // A successor that was made but never loaded is deleted without its Release.
        delete scene->NextScene();
        scene->Release(*this);
        delete scene;
        scene = nullptr;
    }
    return 1;
}

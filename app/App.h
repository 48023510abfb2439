#pragma once
// The application object: it owns the engines and the current scene, keeps the state that
// outlives a scene, and runs one frame per due tick of its timer.

#include <cstdint>

#include "app/AppInputState.h"
#include "app/FrameInput.h"
#include "app/FrameTimer.h"
#include "app/MouseState.h"
#include "app/Volume.h"
#include "graphics/Renderer.h"
#include "platform/NonCopyable.h"
#include "platform/WindowHandle.h"
#include "sound/SoundSystem.h"

class Scene;

// Both sides' points at the start of a match (the story and a lost match set them again).
inline constexpr std::int32_t StartingPoints = 16000;

// Makes the first scene (the program entry hands it in, so the shell knows no scene).
using SceneFactory = Scene* (*)();

class App : NonCopyable {
  public:
    // The program hands in the OpenGL back end and the system clock; tests their own.
    App(SceneFactory firstScene, GraphicsSystemFactory graphicsSystem,
        Clock& clock = SystemClock());
    ~App();

    int Initialize(WindowHandle window, int fullScreen);
    // 0 the frame was not due, 1 a frame was processed, -1 the program must end.
    int Step(const MouseState& processMouse);
    int ReleaseCurrentScene();

    // Forwarded from the mouse handlers to the button list (through `frameInput`, when set).
    int OnMouseMove(int x, int y);
    int OnPress(int x, int y);
    int OnRelease(int x, int y);

    // The match reports the end of each round (a recording writes it down, a replay compares).
    void RoundEnded(const RoundDigest& digest);
    // Only a recording or a replay reads the digests: without one, none need be made.
    bool WantsRoundDigests() const { return frameInput != nullptr; }

    WindowHandle window = nullptr;
    Renderer renderer;
    SoundSystem sound;
    AppInputState input;
    std::int32_t cursorVisible = 0;
    std::int32_t playerPoints = StartingPoints;
    std::int32_t opponentPoints = StartingPoints;
    std::int32_t stage = 0;
    std::int32_t opponentLevel = 0;
    std::int32_t itemEnabled = 0;
    MouseState mouse;
    Scene* scene = nullptr;
    FrameTimer timer;
    // The player's master volume and its indicator.
    Volume volume;
    // Sees every frame's input: a recording or a replay; null for neither. Not owned.
    FrameInput* frameInput = nullptr;

  private:
    void DrawFrame();
    SceneFactory firstScene;
};

// Where every texture slot and animation looks for image plug-ins.
inline constexpr const char* PluginFolder = ".\\SYSTEM";
inline constexpr const char* PluginExtension = "DLL";

// Region ids of the mouse cursor, at rest and with the left button down.
constexpr int CursorRegion = 1000;
constexpr int CursorPressedRegion = 1001;
constexpr int CursorSlot = 100;

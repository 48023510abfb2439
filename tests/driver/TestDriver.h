#pragma once
// Runs the real App and its scenes in the test process: the real window procedure and mouse
// handlers on a headless window, a driven clock behind the frame timer, the recording graphics
// back end, and the main loop's pass without its sleep.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Program.h"
#include "platform/gfx/RecordingDevice.h"
#include "tests/driver/DrivenClock.h"

// Makes a scene of type T, as a scene factory.
template <typename T>
Scene* MakeScene() {
    return new T;
}

class TestDriver {
  public:
    // Builds the App around `firstScene` and registers the mouse handlers; Initialize is left
    // to the test (most call Start()).
    explicit TestDriver(SceneFactory firstScene);
    ~TestDriver();

    // App::Initialize on the test window, windowed; the first scene is loaded by it.
    int Start();

    // Sends a message through the real window procedure, as message dispatch would.
    void Send(std::uint32_t message, int x, int y);

    // The clicks, by who sees them and when. A quick click: pressed and released before the
    // next frame, as a tap or a bare xdotool click; the on-screen buttons see it at once, the
    // scene in the next frames (Pressed, then Released).
    void QuickClick(int x, int y);
    // One frame with the left button pressed before it and released after it: a click the
    // scene sees in that frame.
    LoopPass SceneClickFrame(int x, int y);
    // The same, but when the last release has not yet been seen by a frame, one frame runs
    // first, as the scene would miss the press otherwise (for clicks in a row).
    LoopPass SettledClickFrame(int x, int y);
    LoopPass SettledRightClickFrame(int x, int y);
    // A click on an on-screen button: the pointer moves there, a quick click, then one frame.
    LoopPass ButtonClickFrame(int x, int y);

    // Moves the clock to the next frame boundary and runs one loop pass.
    LoopPass RunFrame();
    // Runs one loop pass without moving the clock.
    LoopPass RunPass();
    // Runs frames until `done` holds or a pass ends the loop; false if it never held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 100000);
    // Runs `frames` frames or until a pass ends the loop; the number of frames run.
    int RunFrames(int frames);

    // Ends the program as the entry does: the App is destroyed (its shutdown runs).
    void Shutdown();

    App& app() { return *application; }
    // The recording device the App's renderer draws on (null without a device).
    RecordingDevice* device() { return Recording().device; }
    DrivenClock clock;
    WindowHandle window = nullptr;

  private:
    App* application = nullptr;
};

// Trusts the built image plug-in as the program trusts the one it ships (itself, links and
// copies load), without making it a fallback: test programs do not sit beside it.
void TrustBuiltPlugin();

// The data folder for a test: a fresh temporary folder made the working folder, removed at the
// end (the program's files are relative to its working folder).
class TempGameFolder {
  public:
    TempGameFolder();
    ~TempGameFolder();
    const std::string& path() const { return root; }
    void WriteFile(const std::string& relative, const std::string& bytes) const;
    void WriteFile(const std::string& relative, const std::vector<std::uint8_t>& bytes) const;
    // A width x height MST picture of one colour (0xAARRGGBB).
    void WritePicture(const std::string& relative, int width, int height, std::uint32_t argb) const;
    // A 22050 Hz 16-bit mono tone of `seconds`.
    void WriteTone(const std::string& relative, double seconds) const;
    // The built image plug-in as SYSTEM/imgplugin.dll, and a 64 x 32 cursor picture (two
    // pointers, at rest and pressed) as SYSTEM/CURSOR.mst: the folder in which the App starts.
    void InstallPlugin() const;
    void WriteCursor() const;

  private:
    std::string root;
    std::string previous;
};

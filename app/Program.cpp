#include "app/Program.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

#include "app/Comforts.h"
#include "app/Icon.h"
#include "app/KeyHandlers.h"
#include "app/Messages.h"
#include "app/MouseHandlers.h"
#include "app/ProcessState.h"
#include "app/ReplaySetup.h"
#include "app/SteppingClock.h"
#include "app/Window.h"
#include "graphics/Screen.h"
#include "platform/Clock.h"
#include "platform/NativeWindow.h"

bool IsWindowedCommandLine(std::string_view commandLine) {
    return commandLine == "-w";
}

std::string JoinCommandLine(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += ' ';
        line += argv[i];
    }
    return line;
}

LoopPass RunLoopPass(App& app, WindowHandle window) {
    LoopPass pass = LoopPass::Continue;
    Message message;
    while (PeekNativeMessage(message)) {
        if (message.message == MessageQuit)
            pass = LoopPass::Closed;
        DispatchNativeMessage(window, message);
    }
    if (IsKeyDown(VirtualKeyEscape))
        return LoopPass::Escape;
    std::lock_guard<std::recursive_mutex> guard(inputLock);
    int result = app.Step(processMouse);
    if (result == -1)
        pass = LoopPass::Quit;
    if (result == 1)
        SettleProcessMouse();
    return pass;
}

namespace {

RunEnd HowItEnded(LoopPass pass) {
    switch (pass) {
        case LoopPass::Escape:
            return RunEnd::Escape;
        case LoopPass::Closed:
            return RunEnd::Closed;
        default:
            return RunEnd::Over;
    }
}

}  // namespace

int RunProgram(std::string_view commandLine, SceneFactory firstScene,
               GraphicsSystemFactory graphicsSystem) {
    // Before the renderer's and the mixer's threads start, which take the setting over.
    PreferShortTimeSlices();
    const ReplaySettings& settings = CurrentReplaySettings();
    // A fast replay has nobody watching: every poll finds a frame due, and the loop only yields.
    bool fast = !settings.replayPath.empty() && settings.replayFast;
    SteppingClock steppingClock;
    if (fast)
        ChooseHeadlessDrivers();
    Comforts comforts;
    comforts.Load();
    bool fullScreen = comforts.StartsFullScreen(!IsWindowedCommandLine(commandLine));
    ResetProcessMouse();
    // A folder without the game's data is the first thing to say, before any load fails.
    bool videoReady = InitVideo();
    if (!CheckGameFolder(nullptr)) {
        ShutdownVideo();
        return -1;
    }
    // The seed, and the recording or the replay (which names the data set it was made on).
    std::unique_ptr<FrameInput> frameInput;
    int refusal = 0;
    if (!PrepareReplay(settings, frameInput, refusal)) {
        ShutdownVideo();
        return refusal;
    }
    if (!videoReady) {
        std::fprintf(stderr, "No display could be opened.\n");
        return -1;
    }
    if (fullScreen)
        Window::SetStyle(StyleBarePopup);
    Window::SetIcon(ApplicationIconId);
    if (!Window::Create("ヌバリエ -体験版-", 0, ScreenWidth, ScreenHeight)) {
        ShutdownVideo();
        return -1;
    }
    WindowHandle window = Window::handle;
    comforts.RestoreWindow(window);
    Window::Show(1);
    ShowSystemCursor(0);

    App* app =
        new (std::nothrow) App(firstScene, graphicsSystem, fast ? steppingClock : SystemClock());
    if (!app) {
        ShowAppMessage(window, MemoryText, MemoryCaption, MemoryEnglish);
        ShutdownVideo();
        return -1;
    }
    currentApp = app;
    comforts.SetUpVolume(app->volume);
    if (!app->Initialize(window, fullScreen ? 1 : 0)) {
        currentApp = nullptr;
        delete app;
        ShutdownVideo();
        return -1;
    }
    app->frameInput = frameInput.get();
    RegisterMouseHandlers();
    RegisterKeyHandlers();
    ShowSystemCursor(0);

    LoopPass pass = LoopPass::Continue;
    while (pass == LoopPass::Continue) {
        pass = RunLoopPass(*app, window);
        if (pass == LoopPass::Escape)
            break;
        // Asleep until the next frame is due, not a millisecond at a time: beside busy
        // processes, fewer wake-ups made frames keep time better.
        SleepMilliseconds(fast ? 0
                               : std::max<std::uint32_t>(app->timer.MillisecondsToNextFrame(), 1));
    }

    comforts.Keep(window, app->volume);
    ShowSystemCursor(1);
    currentApp = nullptr;
    delete app;
    ShutdownVideo();
    return frameInput ? frameInput->Finish(HowItEnded(pass)) : 0;
}

#include "app/Program.h"

#include <cstdio>
#include <ctime>
#include <new>

#include "app/Icon.h"
#include "app/Messages.h"
#include "app/MouseHandlers.h"
#include "app/ProcessState.h"
#include "app/Window.h"
#include "graphics/Screen.h"
#include "platform/Clock.h"
#include "platform/NativeWindow.h"
#include "platform/Random.h"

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
            pass = LoopPass::Quit;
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

int RunProgram(std::string_view commandLine, SceneFactory firstScene,
               GraphicsSystemFactory graphicsSystem) {
    SeedRandom(static_cast<unsigned int>(std::time(nullptr)));
    bool fullScreen = !IsWindowedCommandLine(commandLine);
    ResetProcessMouse();
    // A folder without the game's data is the first thing to say, before any load fails.
    bool videoReady = InitVideo();
    if (!CheckGameFolder(nullptr)) {
        ShutdownVideo();
        return -1;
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
    Window::Show(1);
    ShowSystemCursor(0);

    App* app = new (std::nothrow) App(firstScene, graphicsSystem);
    if (!app) {
        ShowAppMessage(window, MemoryText, MemoryCaption, MemoryEnglish);
        ShutdownVideo();
        return -1;
    }
    currentApp = app;
    if (!app->Initialize(window, fullScreen ? 1 : 0)) {
        currentApp = nullptr;
        delete app;
        ShutdownVideo();
        return -1;
    }
    RegisterMouseHandlers();
    ShowSystemCursor(0);

    bool running = true;
    while (running) {
        LoopPass pass = RunLoopPass(*app, window);
        if (pass == LoopPass::Escape)
            break;
        if (pass == LoopPass::Quit)
            running = false;
        SleepMilliseconds(1);
    }

    ShowSystemCursor(1);
    currentApp = nullptr;
    delete app;
    ShutdownVideo();
    return 0;
}

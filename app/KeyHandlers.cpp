#include "app/KeyHandlers.h"

#include "app/App.h"
#include "app/ProcessState.h"
#include "app/Window.h"

std::intptr_t OnKeyDown(WindowHandle, std::uintptr_t wParam, std::intptr_t) {
    std::lock_guard<std::recursive_mutex> guard(inputLock);
    if (!currentApp)
        return 0;
    int key = static_cast<int>(wParam);
    if (currentApp->volume.OnKey(key))
        currentApp->sound.SetMasterGain(currentApp->volume.Gain());
    return 0;
}

void RegisterKeyHandlers() {
    Window::SetMessageHandler(MessageKeyDown, &OnKeyDown);
}

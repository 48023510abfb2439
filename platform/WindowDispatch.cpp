// Handing a message to its window's procedure, the same on every back end.

#include "platform/NativeWindow.h"

std::intptr_t DispatchNativeMessage(WindowHandle window, const Message& message) {
    WindowProcedure procedure = NativeWindowProcedure(window);
    if (!procedure || message.message == MessageQuit)
        return 0;
    return procedure(window, message.message, message.wParam, message.lParam);
}

std::intptr_t DefaultWindowProcedure(WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) {
    return 0;
}

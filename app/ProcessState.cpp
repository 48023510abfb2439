#include "app/ProcessState.h"

std::recursive_mutex inputLock;
MouseState processMouse;
App* currentApp = nullptr;

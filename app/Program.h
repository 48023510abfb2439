#pragma once
// The program entry and its main loop.

#include <string>
#include <string_view>

#include "app/App.h"

// Exactly "-w" (the whole command line, program name excluded) selects a window.
bool IsWindowedCommandLine(std::string_view commandLine);

// The command line as one string, the arguments after the program name joined by spaces.
std::string JoinCommandLine(int argc, char** argv);

// What one pass of the main loop found: go on; the program ends itself (a step said so); the
// Escape key is down; the window was closed (the quit message, after the pass's step).
enum class LoopPass { Continue, Quit, Escape, Closed };

// One pass of the main loop without its sleep: pump the messages, test Escape, step a frame
// under the input lock and settle the mouse edges.
LoopPass RunLoopPass(App& app, WindowHandle window);

// The whole program from seeding to shutdown; 0 after an orderly end, -1 when start-up fails.
// A replay ends with its own verdict (app/InputReplayer.h).
int RunProgram(std::string_view commandLine, SceneFactory firstScene,
               GraphicsSystemFactory graphicsSystem);

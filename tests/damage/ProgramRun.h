#pragma once
// The whole program from the logo on, in a forked child process on the current working folder:
// the real App and scenes on the in-process driver (driven clock, recording back end), the
// match played by the autoplayer and shortened by lowering the opponent's points, and clicks
// through the ending and the notice. A crash or a hang in the child is caught by the parent.

#include <string>

struct ProgramRun {
    int signal = 0;           // the signal that ended the child (0 when it exited)
    int status = -1;          // its exit status: 255 when start-up failed, 0 after an orderly end
    std::string errors;       // everything it wrote on standard error
    std::string finalScene;   // the scene current when the loop ended ("none" when there was none)
    std::string lastScene;    // the last scene that ran ("start" when none did)
    bool orderlyEnd = false;  // the notice ended the program
    bool secondStandTried = false;  // the match tried to load the second standing picture
};

// Runs the program in a child; gives up on it (SIGKILL) after `seconds`.
ProgramRun RunWholeProgram(int seconds = 120);

// A whole file's bytes ("" when it cannot be read).
std::string ReadWhole(const std::string& path);

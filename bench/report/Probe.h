#pragma once
// Shared by the report's in-process probes and the soak: the back end chosen on the command
// line, and the headless surroundings (offscreen video, OpenAL Soft's silent output).
#include <cstdlib>
#include <cstring>

// "gl" as the first argument selects the OpenGL back end; anything else the recording one.
inline bool OpenGlRequested(int argc, char** argv) {
    return argc > 1 && std::strcmp(argv[1], "gl") == 0;
}

inline void UseHeadlessDevices() {
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

// The report probes' command line, "[gl] [count]"; the headless surroundings are set up too.
struct ProbeOptions {
    bool gl;
    long count;
};

inline ProbeOptions StartProbe(int argc, char** argv, long defaultCount) {
    UseHeadlessDevices();
    return {OpenGlRequested(argc, argv), argc > 2 ? std::atol(argv[2]) : defaultCount};
}

#pragma once
// The OpenGL entry points: libepoxy on the desktop (desktop OpenGL or OpenGL ES, whichever the
// context speaks), Emscripten's WebGL 2 bindings (OpenGL ES 3.0) in the browser.

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

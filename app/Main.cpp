// The program entry: the shell runs the scenes, starting with the logo.

#include <new>

#include "app/Program.h"
#include "platform/gfx/gl/OpenGlSystem.h"
#include "scenes/LogoScene.h"

namespace {
Scene* MakeLogoScene() {
    return new (std::nothrow) LogoScene;
}
}  // namespace

int main(int argc, char** argv) {
    SetGraphicsSystemFactory(&CreateOpenGlSystem);
    return RunProgram(JoinCommandLine(argc, argv), &MakeLogoScene);
}

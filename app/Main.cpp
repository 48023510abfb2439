// The program entry: the shell runs the scenes on the OpenGL device, starting with the logo.

#include "app/Program.h"
#include "platform/gfx/gl/OpenGlSystem.h"
#include "scenes/LogoSceneFactory.h"

int main(int argc, char** argv) {
    return RunProgram(JoinCommandLine(argc, argv), &MakeLogoScene, &CreateOpenGlSystem);
}

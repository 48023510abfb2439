#pragma once
// Makes the first scene of the program, the logo (null when it cannot be allocated). The program
// entry hands it to the shell.

class Scene;

Scene* MakeLogoScene();

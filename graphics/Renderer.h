#pragma once
// Placeholder for the graphics engine until the device layer lands: it keeps the calling
// order of the application working and loads a texture only when its file can be opened.

#include "platform/WindowHandle.h"

class Renderer {
public:
    void SetDisplayMode(int fullScreen, int width, int height, int colorBits, int refreshRate);
    void SetScreenSize(int width, int height);
    int OpenDevice(WindowHandle window);
    int CloseDevice();
    void SetClearColor(unsigned int color);
    int SetPluginFolder(const char* folder, const char* extension);
    void LoadDebugFont(const char* fileName);
    void BeginFrame(int clear);
    void EndFrame(int present);
    int SetState(int state, unsigned int value);
    int SetWaitForVBlank(int wait);
    int LoadTexture(int slot, const char* fileName);
    int DefineRegion(int id, int slot, int x, int y, int width, int height);
    int DrawRegion(int id, float x, float y, float z, int bindTexture, int autoBegin);
    int SetDrawMode(int mode);

    // What the placeholder has seen, for the shell's tests.
    int framesPresented = 0;
    int lastRegionDrawn = -1;
    float lastRegionX = 0, lastRegionY = 0;

private:
    bool deviceOpen = false;
    bool loaded[2048] = {};
};

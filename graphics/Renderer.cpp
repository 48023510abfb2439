#include "graphics/Renderer.h"

#include <cstdio>

#include "platform/Files.h"

void Renderer::SetDisplayMode(int, int, int, int, int) {}
void Renderer::SetScreenSize(int, int) {}

int Renderer::OpenDevice(WindowHandle) {
    deviceOpen = true;
    return 1;
}

int Renderer::CloseDevice() {
    deviceOpen = false;
    for (bool& slot : loaded) slot = false;
    return 1;
}

void Renderer::SetClearColor(unsigned int) {}
int Renderer::SetPluginFolder(const char*, const char*) { return 1; }
void Renderer::LoadDebugFont(const char*) {}
void Renderer::BeginFrame(int) {}

void Renderer::EndFrame(int present) {
    if (present) ++framesPresented;
}

int Renderer::SetState(int, unsigned int) { return deviceOpen ? 1 : 0; }
int Renderer::SetWaitForVBlank(int) { return 1; }

int Renderer::LoadTexture(int slot, const char* fileName) {
    if (slot < 0 || slot >= 2048 || !deviceOpen) return 0;
    std::FILE* file = OpenDataFile(fileName);
    if (!file) return 0;
    std::fclose(file);
    loaded[slot] = true;
    return 1;
}

int Renderer::DefineRegion(int id, int slot, int, int, int, int) {
    return id >= 0 && id < 2048 && slot >= 0 && slot < 2048 ? 1 : 0;
}

int Renderer::DrawRegion(int id, float x, float y, float, int, int) {
    lastRegionDrawn = id;
    lastRegionX = x;
    lastRegionY = y;
    return 1;
}

int Renderer::SetDrawMode(int mode) { return mode == 0 || mode == 1 ? 1 : 0; }

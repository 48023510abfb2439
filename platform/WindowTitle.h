#pragma once
// The window's title in the legacy X11 properties. SDL writes them in the locale's encoding,
// which in the C locale turns a Japanese title into Latin-1 mojibake; window lists and tools that
// read only WM_NAME then show garbage. On X11 only; other video drivers keep SDL's title.

struct SDL_Window;

// Writes `utf8` as WM_NAME and WM_ICON_NAME of type UTF8_STRING, as _NET_WM_NAME has it.
void SetLegacyTitle(SDL_Window* window, const char* utf8);

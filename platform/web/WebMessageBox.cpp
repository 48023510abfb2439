// Message boxes in the browser: a modal overlay of the page (tilegame.html) with the caption,
// the text and an OK button; the program waits, yielding to the browser, until it is pressed.
// The caption and text (and the note under them) also go to the console.

#include <emscripten.h>

#include <cstdio>

#include "platform/MessageBox.h"

namespace {

EM_JS(void, OpenPageMessage, (const char* caption, const char* text), {
    if (Module.showMessage)
        Module.showMessage(UTF8ToString(caption), UTF8ToString(text));
});

EM_JS(int, PageMessageOpen, (), { return Module.messageOpen ? 1 : 0; });

}  // namespace

void ShowMessageBox(WindowHandle, const char* text, const char* caption, const char* note) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    if (note && *note)
        std::fprintf(stderr, "%s\n", note);
    std::fflush(stderr);
    OpenPageMessage(caption, text);
    while (PageMessageOpen())
        emscripten_sleep(20);
}

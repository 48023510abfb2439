// The browser's data set arrives in the background (platform/web/Loader.js): a file asked for
// before it is there waits here, in the middle of whatever load asked for it. The sleep hands
// control back to the browser through Asyncify, so the fetch completes meanwhile and nothing
// of the frame or the scene is lost; the page may show its progress, never a load failure.

#include <emscripten.h>

#include "platform/FileArrival.h"

namespace {

// Whether the loader still fetches this file; asking moves it to the front of its queue.
EM_JS(int, FileOnItsWay, (const char* path), {
    var loader = Module.tilegameFiles;
    return loader && loader.onItsWay(UTF8ToString(path)) ? 1 : 0;
});

EM_JS(void, FileOpened, (const char* path), {
    var loader = Module.tilegameFiles;
    if (loader)
        loader.opened(UTF8ToString(path));
});

}  // namespace

void AwaitFileArrival(const std::string& path) {
    while (FileOnItsWay(path.c_str()))
        emscripten_sleep(4);
    FileOpened(path.c_str());
}

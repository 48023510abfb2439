// A shared library under a plug-in's name that is no plug-in: what a game folder from elsewhere
// could hold. Loading it runs its constructor, which leaves a file where TILEGAME_TEST_MARKER
// says, so a test can tell whether it was loaded.

#include <cstdio>
#include <cstdlib>

namespace {

[[gnu::constructor]] void LeaveMarker() {
    if (const char* path = std::getenv("TILEGAME_TEST_MARKER")) {
        if (std::FILE* file = std::fopen(path, "w"))
            std::fclose(file);
    }
}

}  // namespace

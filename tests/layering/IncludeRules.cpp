#include "tests/layering/IncludeRules.h"

#include <algorithm>
#include <iterator>

namespace {

// The C++ standard library headers. The C forms (<stdio.h>, <time.h>) are left out on purpose:
// they are where the system's own extensions come in, and the code uses <cstdio>, <ctime>.
constexpr std::string_view StandardHeaders[] = {
    "algorithm",
    "any",
    "array",
    "atomic",
    "barrier",
    "bit",
    "bitset",
    "cassert",
    "cctype",
    "cerrno",
    "cfenv",
    "cfloat",
    "charconv",
    "chrono",
    "cinttypes",
    "climits",
    "clocale",
    "cmath",
    "codecvt",
    "compare",
    "complex",
    "concepts",
    "condition_variable",
    "coroutine",
    "csetjmp",
    "csignal",
    "cstdarg",
    "cstddef",
    "cstdint",
    "cstdio",
    "cstdlib",
    "cstring",
    "ctime",
    "cuchar",
    "cwchar",
    "cwctype",
    "deque",
    "exception",
    "execution",
    "expected",
    "filesystem",
    "format",
    "forward_list",
    "fstream",
    "functional",
    "future",
    "generator",
    "initializer_list",
    "iomanip",
    "ios",
    "iosfwd",
    "iostream",
    "istream",
    "iterator",
    "latch",
    "limits",
    "list",
    "locale",
    "map",
    "mdspan",
    "memory",
    "memory_resource",
    "mutex",
    "new",
    "numbers",
    "numeric",
    "optional",
    "ostream",
    "print",
    "queue",
    "random",
    "ranges",
    "ratio",
    "regex",
    "scoped_allocator",
    "semaphore",
    "set",
    "shared_mutex",
    "source_location",
    "span",
    "spanstream",
    "sstream",
    "stack",
    "stacktrace",
    "stdexcept",
    "stop_token",
    "streambuf",
    "string",
    "string_view",
    "syncstream",
    "system_error",
    "thread",
    "tuple",
    "type_traits",
    "typeindex",
    "typeinfo",
    "unordered_map",
    "unordered_set",
    "utility",
    "valarray",
    "variant",
    "vector",
    "version",
    "flat_map",
    "flat_set",
};

// A file, or every file below a folder, and the files of ours it may include (by path prefix).
struct LayerRule {
    std::string_view owner;
    std::vector<std::string_view> mayInclude;
};

std::vector<std::string_view> ClosingScene() {
    return {"scenes/EndingScene",
            "scenes/NoticeScene.h",
            "scenes/SceneFiles.h",
            "app/",
            "anim/",
            "graphics/",
            "sound/",
            "platform/"};
}

// From the bottom up. A longer owner wins over a shorter one, so a file can stand above its
// folder (the program entry, which hands the shell its first scene).
const std::vector<LayerRule>& LayerRules() {
    static const std::vector<LayerRule> rules = {
        {"platform/", {"platform/"}},
        {"rules/",
         {"rules/", "platform/Random.h", "platform/LocalTime.h", "platform/GrowableArray.h"}},
        {"graphics/", {"graphics/", "platform/"}},
        {"sound/", {"sound/", "platform/"}},
        {"anim/", {"anim/", "graphics/", "sound/", "platform/"}},
        {"app/", {"app/", "anim/", "graphics/", "sound/", "platform/"}},
        // The scenes in the order they run, so that their libraries link one way: the opening
        // (the rest of scenes/) starts a match, and a won match the closing.
        {"scenes/EndingScene", ClosingScene()},
        {"scenes/NoticeScene", ClosingScene()},
        {"scenes/game/",
         {"scenes/game/", "scenes/EndingSceneFactory.h", "scenes/SceneFiles.h", "app/", "anim/",
          "graphics/", "sound/", "rules/", "platform/"}},
        {"scenes/", {"scenes/", "app/", "anim/", "graphics/", "sound/", "rules/", "platform/"}},
        {"app/Main.cpp", {"app/", "scenes/", "platform/"}},
        // The plug-in shares nothing with the game but the interface, the memory blocks and the
        // no-copies base.
        {"plugin/", {"plugin/", "platform/pluginhost/", "platform/NonCopyable.h"}},
    };
    return rules;
}

const LayerRule* RuleFor(std::string_view path) {
    const LayerRule* best = nullptr;
    for (const LayerRule& rule : LayerRules()) {
        if (path.starts_with(rule.owner) && (!best || rule.owner.size() > best->owner.size()))
            best = &rule;
    }
    return best;
}

bool IsStandardHeader(std::string_view name) {
    return std::find(std::begin(StandardHeaders), std::end(StandardHeaders), name) !=
           std::end(StandardHeaders);
}

// The compiler's own vector intrinsics (<tmmintrin.h>) belong to no system library.
bool IsCompilerIntrinsics(std::string_view name) {
    return name.ends_with("intrin.h") && name.find('/') == std::string_view::npos;
}

std::string_view SkipBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

std::string Fault(std::string_view path, const Include& include, std::string_view why) {
    std::string shown = include.angled ? "<" + include.name + ">" : "\"" + include.name + "\"";
    return std::string(path) + ":" + std::to_string(include.line) + ": " + shown + " " +
           std::string(why);
}

}  // namespace

std::vector<Include> ReadIncludes(std::string_view text) {
    std::vector<Include> includes;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        line = SkipBlanks(line);
        if (!line.starts_with('#'))
            continue;
        line = SkipBlanks(line.substr(1));
        if (!line.starts_with("include"))
            continue;
        line = SkipBlanks(line.substr(7));
        if (line.empty() || (line.front() != '<' && line.front() != '"'))
            continue;
        char close = line.front() == '<' ? '>' : '"';
        std::size_t closeAt = line.find(close, 1);
        if (closeAt == std::string_view::npos)
            continue;
        includes.push_back({std::string(line.substr(1, closeAt - 1)), close == '>', lineNumber});
    }
    return includes;
}

std::vector<std::string> LayeringFaults(std::string_view path, std::string_view text) {
    std::vector<std::string> faults;
    const LayerRule* rule = RuleFor(path);
    if (!rule)
        return faults;
    bool inPlatform = path.starts_with("platform/");
    for (const Include& include : ReadIncludes(text)) {
        if (include.angled) {
            if (!inPlatform && !IsStandardHeader(include.name) &&
                !IsCompilerIntrinsics(include.name))
                faults.push_back(Fault(path, include,
                                       "is a system header: only platform/ "
                                       "includes those"));
            continue;
        }
        bool allowed =
            std::any_of(rule->mayInclude.begin(), rule->mayInclude.end(),
                        [&](std::string_view prefix) { return include.name.starts_with(prefix); });
        if (!allowed)
            faults.push_back(
                Fault(path, include, "lies outside what " + std::string(rule->owner) + " may use"));
    }
    return faults;
}

std::vector<std::string> ProductionFolders() {
    return {"platform", "rules", "graphics", "sound", "anim", "app", "scenes", "plugin"};
}

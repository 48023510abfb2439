// The cost of reading one picture through the image plug-in, as the game reads each of its
// pictures: the plug-in is checked against the shipped one, loaded, asked and unloaded. Beside
// it the floor on this stack: the same library opened and closed by dlopen from its own file,
// and the picture decoded by a direct call with no loading at all.

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/PictureLoader.h"
#include "platform/pluginhost/DynamicLibrary.h"
#include "platform/pluginhost/PluginTrust.h"
#include "plugin/MstHandlers.h"
#include "tools/datakit/MstWriter.h"

namespace {

// A game folder with a copy of the shipped plug-in in SYSTEM and one 64 × 64 picture.
struct Folder {
    std::string path;
    std::string picture;

    Folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "plugin-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
        std::filesystem::create_directory(path + "/SYSTEM");
        std::filesystem::copy_file(IMGPLUGIN_PATH, path + "/SYSTEM/imgplugin.dll");
        std::vector<std::uint8_t> pixels(64 * 64 * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<std::uint8_t>(i / 256 + (i % 4) * 60);
        std::vector<std::uint8_t> file = EncodeMst(64, 64, pixels);
        picture = path + "/PIC.mst";
        std::ofstream(picture, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()),
                   static_cast<std::streamsize>(file.size()));
        PluginTrust::Process().SetShipped({IMGPLUGIN_PATH});
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

const Folder& TheFolder() {
    static Folder folder;
    return folder;
}

void BM_PictureThroughPlugin(benchmark::State& state) {
    const Folder& folder = TheFolder();
    std::string plugins = folder.path + "/SYSTEM";
    for (auto _ : state) {
        PictureLoader loader;
        loader.SetFolder(plugins.c_str());
        loader.SetExtension("DLL");
        if (!loader.Read(folder.picture.c_str()))
            state.SkipWithError("the picture did not load");
        benchmark::DoNotOptimize(loader.pixels.data());
    }
}
BENCHMARK(BM_PictureThroughPlugin)->Unit(benchmark::kMicrosecond);

void BM_FloorDlopenFromFile(benchmark::State& state) {
    std::string library = TheFolder().path + "/SYSTEM/imgplugin.dll";
    for (auto _ : state) {
        void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            state.SkipWithError(dlerror());
        else
            dlclose(handle);
    }
}
BENCHMARK(BM_FloorDlopenFromFile)->Unit(benchmark::kMicrosecond);

// The same library loaded as the picture loader loads it, from bytes already read and checked.
void BM_LoadFromSealedMemory(benchmark::State& state) {
    std::string library = TheFolder().path + "/SYSTEM/imgplugin.dll";
    ReadOnlyFile file;
    std::vector<std::uint8_t> bytes;
    if (!file.Open(library) || !file.ReadAll(bytes))
        std::abort();
    for (auto _ : state) {
        DynamicLibrary loaded;
        if (!loaded.Open(bytes, library))
            state.SkipWithError("the library did not load");
    }
}
BENCHMARK(BM_LoadFromSealedMemory)->Unit(benchmark::kMicrosecond);

// Reading and checking the plug-in, without loading it.
void BM_ReadAndCheck(benchmark::State& state) {
    std::string library = TheFolder().path + "/SYSTEM/imgplugin.dll";
    for (auto _ : state) {
        CheckedPlugin plugin;
        if (!PluginTrust::Process().ReadTrusted(library, plugin))
            state.SkipWithError("the copy is not trusted");
        benchmark::DoNotOptimize(plugin.bytes.data());
    }
}
BENCHMARK(BM_ReadAndCheck)->Unit(benchmark::kMicrosecond);

void BM_FloorDecodeByDirectCall(benchmark::State& state) {
    const Folder& folder = TheFolder();
    imgplugin::RegisterMstPlugin();
    for (auto _ : state) {
        MemoryHandle info = nullptr;
        MemoryHandle pixels = nullptr;
        if (imgplugin::GetPicture(folder.picture.c_str(), 0, 0, &info, &pixels, nullptr, 0) != 0)
            state.SkipWithError("the picture did not decode");
        FreeMemoryBlock(info);
        FreeMemoryBlock(pixels);
    }
}
BENCHMARK(BM_FloorDecodeByDirectCall)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Resolving the names of a load in a folder of 10,000 files where 8,000 of the names are
// missing (each missing name needs the folder's listing to be sure no other letter case
// matches): once with a listing per name, as every load did before loads shared one, and once
// inside a ScopedFolderListings as the App's loads run now. The floor is the same number of
// names that exist as spelt, which need no listing at all.

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace {

constexpr int FilesInFolder = 10000;
constexpr int NamesResolved = 8000;

// A game folder with AMK/ holding the files, made the working folder for the whole run.
class BenchFolder {
  public:
    BenchFolder() {
        char pattern[] = "/tmp/tilegame-resolve-bench-XXXXXX";
        root = mkdtemp(pattern);
        std::filesystem::create_directory(root + "/AMK");
        for (int i = 0; i < FilesInFolder; ++i)
            std::ofstream(root + "/AMK/FILE" + std::to_string(i) + ".WAV");
        if (chdir(root.c_str()) != 0)
            std::abort();
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

  private:
    std::string root;
};

std::vector<std::string> Names(const char* stem) {
    std::vector<std::string> names;
    for (int i = 0; i < NamesResolved; ++i)
        names.push_back(std::string("AMK\\") + stem + std::to_string(i) + ".WAV");
    return names;
}

void Resolve(benchmark::State& state, const std::vector<std::string>& names, bool scoped) {
    std::uint64_t listings = 0;
    for (auto _ : state) {
        std::uint64_t before = FolderListingsMade();
        if (scoped) {
            ScopedFolderListings load;
            for (const std::string& name : names)
                benchmark::DoNotOptimize(ResolvePath(name));
        } else {
            for (const std::string& name : names)
                benchmark::DoNotOptimize(ResolvePath(name));
        }
        listings = FolderListingsMade() - before;
    }
    state.counters["listings"] = static_cast<double>(listings);
}

const BenchFolder& Folder() {
    static const BenchFolder folder;
    return folder;
}

void BM_PresentNamesFloor(benchmark::State& state) {
    Folder();
    Resolve(state, Names("FILE"), true);
}

void BM_MissingNamesListingPerName(benchmark::State& state) {
    Folder();
    Resolve(state, Names("MISS"), false);
}

void BM_MissingNamesListingPerLoad(benchmark::State& state) {
    Folder();
    Resolve(state, Names("MISS"), true);
}

}  // namespace

BENCHMARK(BM_PresentNamesFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MissingNamesListingPerName)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_MissingNamesListingPerLoad)->Unit(benchmark::kMillisecond);

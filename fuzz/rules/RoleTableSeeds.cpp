// Writes the role table fuzzer's seeds into the folder given: the stock table and a few
// damaged ones.

#include <cstdio>
#include <string>

#include "fuzz/SeedFolder.h"
#include "tools/datakit/MstWriter.h"
#include "tools/datakit/RoleTableWriter.h"

// Damages tables in three ways: options that override header fields, bytes cut off the end, and
// records written by hand. The fuzz target tries each input again with a recomputed checksum, so a
// table refused over its sum can still reach the evaluator.
int main(int argc, char** argv) {
    const std::string folder = SeedFolder(argc, argv);
    const std::vector<RoleRecord>& stock = DefaultRoles();
    RoleTableOptions lower;
    lower.magic = "role";
    RoleTableOptions longer;
    longer.count = 24;
    RoleTableOptions wrongSum;
    wrongSum.checksum = 1;
    std::vector<std::uint8_t> cut = RoleTableBytes(stock);
    // 30 is not a multiple of 4, so the file stops inside a 32-bit field. The table must hold at
    // least 30 bytes, or the subtraction wraps.
    cut.resize(cut.size() - 30);
    struct Seed {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Seed seeds[] = {
        {"stock.dat", RoleTableBytes(stock)},
        {"empty.dat", RoleTableBytes({})},
        {"lower.dat", RoleTableBytes({{1, 2, 3, 500, 4}}, lower)},
        {"longer.dat", RoleTableBytes(stock, longer)},
        {"wrongsum.dat", RoleTableBytes(stock, wrongSum)},
        {"cut.dat", cut},
        {"badkind.dat", RoleTableBytes({{9, 0, -1, 100, 0}, {0, 0, 0, 100, 19}})},
    };
    for (const Seed& seed : seeds) {
        if (!SaveFileBytes(folder + "/" + seed.name, seed.bytes)) {
            std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), seed.name);
            return 1;
        }
    }
    return 0;
}

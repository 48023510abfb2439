// Writes the default data set. Usage: mkdata [--lang ja|en] <game folder> <contact sheet folder>

#include <cstdio>
#include <cstring>
#include <string>

#include "tools/mkdata/DataSet.h"
#include "tools/mkdata/Texts.h"

int main(int argc, char** argv) {
    std::string language = "ja";
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--lang") == 0) {
        language = argv[2];
        first = 3;
    }
    const Texts* texts = TextsFor(language);
    if (argc - first != 2 || !texts) {
        std::fprintf(stderr, "usage: mkdata [--lang ja|en] <game folder> <contact sheet folder>\n");
        return 2;
    }
    return MakeDataSet(argv[first], argv[first + 1], *texts) ? 0 : 1;
}

// Writes the default data set. Usage: mkdata <game folder> <contact sheet folder>

#include <cstdio>

#include "tools/mkdata/DataSet.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkdata <game folder> <contact sheet folder>\n");
        return 2;
    }
    return MakeDataSet(argv[1], argv[2]) ? 0 : 1;
}

// Seeds for the ADPCM fuzz target: libsndfile's IMA and MS ADPCM files, mono and stereo, as
// the target reads them (chunk length, format chunk, two blocks and a cut one).
// Usage: seed_adpcm <folder>

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "fuzz/SeedFolder.h"
#include "tests/codec/AdpcmFixtures.h"

int main(int argc, char** argv) {
    const std::string folder = SeedFolder(argc, argv);
    const struct {
        const char* name;
        int subtype;
        int channels;
    } cases[] = {{"ima1", SF_FORMAT_IMA_ADPCM, 1},
                 {"ima2", SF_FORMAT_IMA_ADPCM, 2},
                 {"ms1", SF_FORMAT_MS_ADPCM, 1},
                 {"ms2", SF_FORMAT_MS_ADPCM, 2}};
    for (const auto& c : cases) {
        AdpcmWav wav;
        std::string scratch = folder + "/" + c.name + ".wav";
        bool written = WriteAdpcmWav(scratch, c.subtype, c.channels, 8000,
                                     LivelySignal(1200, c.channels, 3), wav);
        std::remove(scratch.c_str());
        if (!written || wav.format.size() > 255)
            return 1;
        std::size_t align = wav.format[12] | (wav.format[13] << 8);
        std::size_t keep = std::min(wav.data.size(), 2 * align + align / 2);
        std::FILE* file = std::fopen((folder + "/" + c.name).c_str(), "wb");
        if (!file)
            return 1;
        std::fputc(static_cast<int>(wav.format.size()), file);
        std::fwrite(wav.format.data(), 1, wav.format.size(), file);
        std::fwrite(wav.data.data(), 1, keep, file);
        std::fclose(file);
    }
    return 0;
}

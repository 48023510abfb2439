// Writes plug-in answers, laid out as the plug-in picture fuzz target reads them, into the folder
// given: pictures of 8, 24 and 32 bits whose blocks agree, and a few that fall just short.

#include <cstring>
#include <string>
#include <vector>

#include "fuzz/SeedFolder.h"
#include "platform/pluginhost/PluginAbi.h"
#include "tools/datakit/MstWriter.h"

namespace {

struct Answer {
    int depth;
    int width;
    int height;
    int pixelShortfall;  // bytes left off the end of the pixel block
};

std::vector<std::uint8_t> Encode(const Answer& answer) {
    BitmapInfoHeader header{};
    header.size = sizeof header;
    header.width = answer.width;
    header.height = answer.height;
    header.planes = 1;
    header.bitCount = static_cast<std::uint16_t>(answer.depth);
    std::size_t infoLength =
        sizeof header + (answer.depth == 8 ? PluginPaletteBytes : sizeof(RgbQuad));
    std::vector<std::uint8_t> info(infoLength);
    std::memcpy(info.data(), &header, sizeof header);
    for (std::size_t k = sizeof header; k < info.size(); ++k)
        info[k] = static_cast<std::uint8_t>(k * 7);
    std::size_t pixelLength = BitmapStride(answer.width, answer.depth) * answer.height;
    pixelLength -= answer.pixelShortfall;

    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(answer.depth),
                                       static_cast<std::uint8_t>(infoLength & 0xFF),
                                       static_cast<std::uint8_t>(infoLength >> 8)};
    bytes.insert(bytes.end(), info.begin(), info.end());
    for (std::size_t k = 0; k < pixelLength; ++k)
        bytes.push_back(static_cast<std::uint8_t>(k * 13 + 5));
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = SeedFolder(argc, argv);
    const Answer answers[] = {
        {8, 1, 1, 0},   {8, 5, 3, 0}, {24, 1, 1, 0}, {24, 7, 4, 0}, {32, 3, 2, 0},
        {32, 16, 9, 0}, {8, 5, 3, 1}, {24, 7, 4, 1}, {32, 0, 4, 0}, {24, 3, 0, 0},
    };
    int written = 0;
    for (const Answer& answer : answers)
        written += SaveFileBytes(folder + "/seed" + std::to_string(written), Encode(answer));
    return written == static_cast<int>(std::size(answers)) ? 0 : 1;
}

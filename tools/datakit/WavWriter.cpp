/*
 * Turns a WavFile, a list of chunks, into the bytes of a RIFF file. The chunk makers fill in the
 * parts, WavPcm joins a format and a data chunk for the plain case, and WavBytes lays out whatever
 * chunks it is given, in their order and unchecked. WriteWav then stores that result. The numbers
 * go through Put16 and Put32, which write the lowest byte first on any machine.
 */
#include "tools/datakit/WavWriter.h"

#include <cstdio>

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Pads a short code with spaces and cuts a long one, so a chunk header keeps its 8 bytes.
void PutCode(std::vector<std::uint8_t>& out, const std::string& code) {
    for (std::size_t i = 0; i < 4; ++i) {
        out.push_back(i < code.size() ? static_cast<std::uint8_t>(code[i]) : ' ');
    }
}

}  // namespace

std::vector<std::uint8_t> WavFormatBytes(std::uint16_t tag, std::uint16_t channels,
                                         std::uint32_t samplesPerSecond, std::uint16_t blockAlign,
                                         std::uint16_t bitsPerSample,
                                         const std::vector<std::uint8_t>& extra,
                                         bool withExtraSize) {
    std::vector<std::uint8_t> out;
    Put16(out, tag);
    Put16(out, channels);
    Put32(out, samplesPerSecond);
    // The average bytes per second: 4-byte blocks at 44100 a second give 176400.
    Put32(out, blockAlign * samplesPerSecond);
    Put16(out, blockAlign);
    Put16(out, bitsPerSample);
    // Extra bytes bring their size field with them even when `withExtraSize` is false; the flag
    // matters for writing a size of 0. The result is 16 bytes, or 18 plus the extra ones.
    if (withExtraSize || !extra.empty()) {
        Put16(out, static_cast<std::uint32_t>(extra.size()));
        out.insert(out.end(), extra.begin(), extra.end());
    }
    return out;
}

WavChunk WavFormatChunk(std::vector<std::uint8_t> formatBytes) {
    return WavChunk{"fmt ", std::move(formatBytes), std::nullopt};
}

WavChunk WavDataChunk(std::vector<std::uint8_t> samples) {
    return WavChunk{"data", std::move(samples), std::nullopt};
}

WavChunk WavFactChunk(std::uint32_t samples) {
    WavChunk chunk{"fact", {}, std::nullopt};
    Put32(chunk.bytes, samples);
    return chunk;
}

WavFile WavPcm(std::uint16_t channels, std::uint32_t samplesPerSecond, std::uint16_t bitsPerSample,
               std::vector<std::uint8_t> samples) {
    WavFile file;
    // One sample for every channel: 16 bits in stereo give 16 / 8 * 2 = 4 bytes.
    auto blockAlign = static_cast<std::uint16_t>(bitsPerSample / 8 * channels);
    file.chunks.push_back(
        WavFormatChunk(WavFormatBytes(1, channels, samplesPerSecond, blockAlign, bitsPerSample)));
    file.chunks.push_back(WavDataChunk(std::move(samples)));
    return file;
}

std::vector<std::uint8_t> WavSamples16(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> out;
    out.reserve(samples.size() * 2);
    for (std::int16_t sample : samples)
        Put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

// The body is built first because its length goes in front of it. That length includes the "WAVE"
// code but not the 8 bytes before it: a PCM file with 4 data bytes has a body of 4 + 24 + 12 = 40
// and is 48 bytes long.
std::vector<std::uint8_t> WavBytes(const WavFile& file) {
    std::vector<std::uint8_t> body;
    PutCode(body, file.wave);
    for (const WavChunk& chunk : file.chunks) {
        PutCode(body, chunk.code);
        // A stated length changes this field alone; the chunk's real bytes still follow in full,
        // and the RIFF length counts those.
        Put32(body, chunk.statedLength.value_or(static_cast<std::uint32_t>(chunk.bytes.size())));
        body.insert(body.end(), chunk.bytes.begin(), chunk.bytes.end());
    }
    std::vector<std::uint8_t> out;
    PutCode(out, file.riff);
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

bool WriteWav(const std::string& path, const WavFile& file) {
    std::vector<std::uint8_t> bytes = WavBytes(file);
    // Binary mode keeps the C library from translating bytes that look like line ends.
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Buffered bytes may reach the disk only at the close, so its result counts as well, and it
    // runs even after a short write.
    return std::fclose(out) == 0 && ok;
}

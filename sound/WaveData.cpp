// The WAV reader: RIFF header, format chunk, optional "fact", then a walk to "data". Chunk
// lengths are checked against what the file holds, so a damaged file never makes the reader
// allocate or keep more than its own bytes.

#include "sound/WaveData.h"

#include <algorithm>

#include "platform/Files.h"

namespace {

bool IsCode(const std::uint8_t* bytes, const char* code) {
    return EqualsIgnoringAsciiCase(std::string_view(reinterpret_cast<const char*>(bytes), 4), code);
}

// A chunk header as a RIFF writer makes it: four printable characters and a length that the
// file holds.
bool IsPlausibleHeader(const std::uint8_t* header, std::uint64_t bytesAfter) {
    for (int i = 0; i < 4; ++i) {
        if (header[i] < 0x20 || header[i] > 0x7E)
            return false;
    }
    return ReadLe32(header + 4) <= bytesAfter;
}

}  // namespace

bool WaveData::NextChunkHeader(std::FILE* file, std::uint32_t skipped, std::uint8_t header[8]) {
    long at = std::ftell(file);
    if (at < 0 || std::fread(header, 1, 8, file) != 8)
        return false;
    // Odd lengths are read without the pad byte, so files made for the game's reader walk the
    // same; but a standard writer pads them, and then the header starts one byte further.
    if (skipped % 2 == 0 || IsPlausibleHeader(header, BytesLeft(file)))
        return true;
    std::uint8_t padded[8];
    if (std::fseek(file, at + 1, SEEK_SET) == 0 && std::fread(padded, 1, 8, file) == 8 &&
        IsPlausibleHeader(padded, BytesLeft(file))) {
        std::copy(padded, padded + 8, header);
        return true;
    }
    return std::fseek(file, at + 8, SEEK_SET) == 0;
}

// Bytes left between the file position and the end of the file.
std::uint64_t WaveData::BytesLeft(std::FILE* file) {
    long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return 0;
    long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return end > here ? static_cast<std::uint64_t>(end - here) : 0;
}

int WaveData::Free() {
    data.clear();
    data.shrink_to_fit();
    size = 0;
    sourceFormat.clear();
    sourceFormat.shrink_to_fit();
    return 1;
}

int WaveData::LoadFile(std::string_view path, std::uint32_t maxBytes) {
    return LoadOpenFile(OpenDataFile(path), maxBytes);
}

int WaveData::LoadOpenFile(std::FILE* file, std::uint32_t maxBytes) {
    Free();
    if (!file)
        return 0;
    limit = maxBytes;
    int result = Parse(file);
    std::fclose(file);
    return result;
}

int WaveData::Parse(std::FILE* file) {
    std::uint8_t header[20];
    if (std::fread(header, 1, sizeof header, file) != sizeof header)
        return 0;
    if (!IsCode(header, "RIFF") || !IsCode(header + 8, "WAVE") || !IsCode(header + 12, "fmt ")) {
        return 0;
    }
    // The fields read below need 16 bytes; a chunk longer than the file is damaged.
    std::uint32_t formatLength = ReadLe32(header + 16);
    if (formatLength < 16 || formatLength > BytesLeft(file))
        return 0;
    sourceFormat.assign(std::max<std::size_t>(formatLength, WaveFormatBytes), 0);
    if (std::fread(sourceFormat.data(), 1, formatLength, file) != formatLength)
        return 0;
    WaveFormat source = ReadWaveFormat(sourceFormat.data(), sourceFormat.size());
    // No output plays such a rate, and converting to it would make samples without end.
    if (source.channels == 0 || source.samplesPerSecond == 0 ||
        source.samplesPerSecond > WaveMaxSamplesPerSecond) {
        return 0;
    }

    factSamples = 0;
    std::uint32_t skipped = formatLength;
    long remembered = std::ftell(file);
    std::uint8_t fact[12];
    if (std::fread(fact, 1, sizeof fact, file) == sizeof fact && IsCode(fact, "fact")) {
        factSamples = ReadLe32(fact + 8);
        skipped = 4;
    } else {
        std::fseek(file, remembered, SEEK_SET);
    }

    std::uint8_t chunk[8];
    for (;;) {
        if (!NextChunkHeader(file, skipped, chunk))
            return 0;
        if (IsCode(chunk, "data"))
            break;
        skipped = ReadLe32(chunk + 4);
        if (std::fseek(file, static_cast<long>(skipped), SEEK_CUR) != 0)
            return 0;
    }
    std::uint32_t length = ReadLe32(chunk + 4);

    format = WaveFormat{};
    format.formatTag = WaveFormatPcm;
    SampleCoding coding = CodingOf(sourceFormat);
    switch (source.formatTag) {
        case WaveFormatPcm:
        case WaveFormatIeeeFloat:
            sourceFormat[0] = WaveFormatPcm;
            sourceFormat[1] = 0;
            return ReadPcm(file, source, length, coding);
        case WaveFormatExtensible:
            return ReadPcm(file, source, length, coding);
        default:
            return Convert(file, source, length);
    }
}

int WaveData::ReadPcm(std::FILE* file, const WaveFormat& source, std::uint32_t length,
                      SampleCoding coding) {
    // The mixer takes 8 or 16 bits: wider samples and floats become 16-bit PCM here.
    bool narrow = NeedsNarrowing(coding, source.bitsPerSample);
    format.channels = source.channels;
    format.samplesPerSecond = source.samplesPerSecond;
    format.bitsPerSample = narrow ? 16 : source.bitsPerSample;
    format.blockAlign = static_cast<std::uint16_t>((format.bitsPerSample / 8) * source.channels);
    format.averageBytesPerSecond = format.blockAlign * format.samplesPerSecond;
    // A data chunk longer than the file keeps what the file holds.
    std::uint64_t wanted = std::min<std::uint64_t>(length, BytesLeft(file));
    if (wanted > limit)
        return 0;
    data.resize(static_cast<std::size_t>(wanted));
    data.resize(std::fread(data.data(), 1, data.size(), file));
    if (narrow)
        NarrowToPcm16(data, coding, source.bitsPerSample, source.channels);
    size = static_cast<std::int32_t>(data.size());
    return 1;
}

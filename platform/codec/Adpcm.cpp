// IMA ADPCM and Microsoft ADPCM block decoders: each block carries its own starting state in
// a header, so blocks decode alone and a damaged one costs only itself.

#include "platform/codec/Adpcm.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t FormatBaseSize = 16;
constexpr std::size_t ImaHeaderBytes = 4;  // per channel: first sample, step index, reserved
constexpr std::size_t ImaGroupBytes = 4;   // per channel: eight 4-bit codes
constexpr std::size_t ImaGroupFrames = 8;
constexpr std::size_t MsHeaderBytes = 7;  // per channel: predictor, delta, two samples
constexpr std::size_t MsPairBytes = 4;    // one coefficient pair in the extra data
constexpr int ImaLastIndex = 88;
constexpr std::size_t MaxChannels = 2;

constexpr std::int16_t ImaSteps[ImaLastIndex + 1] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr std::int8_t ImaIndexSteps[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

// The seven predictor pairs every Microsoft ADPCM file carries first.
constexpr std::array<std::int16_t, 2> MsStandardPairs[7] = {
    {256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
constexpr int MsAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                  768, 614, 512, 409, 307, 230, 230, 230};
constexpr int MsMinDelta = 16;
// Keeps delta × code and the next adaptation inside 32 bits however a block is made.
constexpr int MsMaxDelta = 0x7FFFFFFF / 768;

std::int16_t ReadSigned16(const std::uint8_t* bytes) {
    return static_cast<std::int16_t>(ReadLe16(bytes));
}

std::int16_t Clamp16(int value) {
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

// Whether the extra data holds a coefficient table that starts with the standard pairs. FFmpeg
// decodes with the standard pairs whatever the table holds, so only such a table decodes the
// same here and there.
bool HasStandardMsPairs(const std::uint8_t* extra, std::size_t extraSize) {
    if (extraSize < 4)
        return false;
    std::size_t count = ReadLe16(extra + 2);
    if (count < std::size(MsStandardPairs) || extraSize - 4 < count * MsPairBytes)
        return false;
    for (std::size_t i = 0; i < std::size(MsStandardPairs); ++i) {
        const std::uint8_t* pair = extra + 4 + i * MsPairBytes;
        if (ReadSigned16(pair) != MsStandardPairs[i][0] ||
            ReadSigned16(pair + 2) != MsStandardPairs[i][1])
            return false;
    }
    return true;
}

struct ImaChannel {
    int sample;
    int index;

    std::int16_t Expand(unsigned code) {
        int difference = ((2 * static_cast<int>(code & 7) + 1) * ImaSteps[index]) >> 3;
        sample = Clamp16(code & 8 ? sample - difference : sample + difference);
        index = std::clamp(index + ImaIndexSteps[code & 7], 0, ImaLastIndex);
        return static_cast<std::int16_t>(sample);
    }
};

std::size_t DecodeIma(const AdpcmFormat& format, const std::uint8_t* block, std::size_t frames,
                      std::int16_t* out) {
    const std::size_t channels = format.channels;
    for (std::size_t c = 0; c < channels; ++c) {
        const std::uint8_t* header = block + c * ImaHeaderBytes;
        // Index and reserved byte read as one 16-bit value, as FFmpeg reads them: a reserved
        // byte that is not 0 marks the block damaged.
        if (ReadLe16(header + 2) > ImaLastIndex)
            return 0;
    }
    const std::uint8_t* data = block + channels * ImaHeaderBytes;
    const std::size_t groups = (frames - 1) / ImaGroupFrames;
    for (std::size_t c = 0; c < channels; ++c) {
        const std::uint8_t* header = block + c * ImaHeaderBytes;
        ImaChannel state{ReadSigned16(header), header[2]};
        std::int16_t* sample = out + c;
        *sample = static_cast<std::int16_t>(state.sample);
        for (std::size_t g = 0; g < groups; ++g) {
            const std::uint8_t* codes = data + (g * channels + c) * ImaGroupBytes;
            for (std::size_t i = 0; i < ImaGroupBytes; ++i) {
                sample += channels;
                *sample = state.Expand(codes[i] & 0x0F);
                sample += channels;
                *sample = state.Expand(codes[i] >> 4);
            }
        }
    }
    return frames;
}

struct MsChannel {
    int coefficient1;
    int coefficient2;
    int delta;
    int sample1;
    int sample2;

    std::int16_t Expand(unsigned code) {
        int predicted = (sample1 * coefficient1 + sample2 * coefficient2) / 256;
        int signedCode = code & 8 ? static_cast<int>(code) - 16 : static_cast<int>(code);
        sample2 = sample1;
        sample1 = Clamp16(predicted + signedCode * delta);
        delta = std::clamp((MsAdaptation[code] * delta) >> 8, MsMinDelta, MsMaxDelta);
        return static_cast<std::int16_t>(sample1);
    }
};

std::size_t DecodeMs(const AdpcmFormat& format, const std::uint8_t* block, std::size_t frames,
                     std::int16_t* out) {
    const std::size_t channels = format.channels;
    MsChannel states[MaxChannels];
    for (std::size_t c = 0; c < channels; ++c) {
        std::size_t predictor = block[c];
        // FFmpeg refuses a block that asks for a pair past the standard seven: so do we.
        if (predictor >= std::size(MsStandardPairs))
            return 0;
        const std::array<std::int16_t, 2>& pair = MsStandardPairs[predictor];
        states[c] = {pair[0], pair[1], ReadSigned16(block + channels + 2 * c),
                     ReadSigned16(block + 3 * channels + 2 * c),
                     ReadSigned16(block + 5 * channels + 2 * c)};
        out[c] = static_cast<std::int16_t>(states[c].sample2);
        out[channels + c] = static_cast<std::int16_t>(states[c].sample1);
    }
    // Codes run high nibble first: a mono byte holds two frames, a stereo byte one frame.
    const std::uint8_t* data = block + channels * MsHeaderBytes;
    const std::uint8_t* end = data + (frames - 2) * channels / 2;
    std::int16_t* sample = out + 2 * channels;
    MsChannel first = states[0];
    if (channels == 1) {
        for (; data != end; ++data) {
            *sample++ = first.Expand(*data >> 4);
            *sample++ = first.Expand(*data & 0x0F);
        }
    } else {
        MsChannel second = states[1];
        for (; data != end; ++data) {
            *sample++ = first.Expand(*data >> 4);
            *sample++ = second.Expand(*data & 0x0F);
        }
    }
    return frames;
}

}  // namespace

bool ReadAdpcmFormat(const std::uint8_t* chunk, std::size_t size, AdpcmFormat& format) {
    if (size < FormatBaseSize)
        return false;
    format = ReadWaveFormat(chunk, size);
    std::size_t extraSize = format.extraSize;
    if (extraSize > size - std::min(size, FormatBaseSize + 2))
        return false;
    if (format.bitsPerSample != 4 || format.channels < 1 || format.channels > MaxChannels ||
        format.samplesPerSecond == 0 || format.samplesPerSecond > WaveMaxSamplesPerSecond)
        return false;
    if (format.formatTag == AdpcmTagIma) {
        // Whole groups of eight codes per channel after the header.
        std::size_t header = ImaHeaderBytes * format.channels;
        return format.blockAlign >= header &&
               (format.blockAlign - header) % (ImaGroupBytes * format.channels) == 0;
    }
    if (format.formatTag == AdpcmTagMs) {
        return format.blockAlign >= MsHeaderBytes * format.channels &&
               HasStandardMsPairs(chunk + FormatBaseSize + 2, extraSize);
    }
    return false;
}

std::size_t AdpcmFramesPerBlock(const AdpcmFormat& format) {
    return AdpcmBlockFrames(format, format.blockAlign);
}

std::size_t AdpcmBlockFrames(const AdpcmFormat& format, std::size_t bytes) {
    const std::size_t channels = format.channels;
    bytes = std::min<std::size_t>(bytes, format.blockAlign);
    if (channels == 0 || channels > MaxChannels)
        return 0;
    if (format.formatTag == AdpcmTagIma) {
        if (bytes < ImaHeaderBytes * channels)
            return 0;
        std::size_t groups = (bytes - ImaHeaderBytes * channels) / (ImaGroupBytes * channels);
        return 1 + groups * ImaGroupFrames;
    }
    if (format.formatTag == AdpcmTagMs) {
        if (bytes < MsHeaderBytes * channels)
            return 0;
        // Two frames in the header, then one frame for every `channels` codes.
        return 2 + (bytes - MsHeaderBytes * channels) * 2 / channels;
    }
    return 0;
}

std::size_t DecodeAdpcmBlock(const AdpcmFormat& format, const std::uint8_t* block,
                             std::size_t bytes, std::int16_t* out) {
    std::size_t frames = AdpcmBlockFrames(format, bytes);
    if (frames == 0)
        return 0;
    if (format.formatTag == AdpcmTagIma)
        return DecodeIma(format, block, frames, out);
    return DecodeMs(format, block, frames, out);
}

// The compressed path of the WAV reader: find a codec for the format tag, ask it for the PCM
// format, and convert the data chunk in source chunks of a megabyte or more.

#include <algorithm>

#include "sound/WaveData.h"

namespace {

bool FindCodecCallback(CodecDriverId driver, void* instance, std::uint32_t supportFlags) {
    return WaveData::FindCodec(driver, static_cast<WaveData*>(instance), supportFlags);
}

// Closes what a conversion opened, on every way out.
struct OpenCodec {
    CodecDriverHandle driver;
    CodecStream stream;
    ~OpenCodec() {
        stream.Close();
        CodecDriverClose(driver);
    }
};

}  // namespace

bool WaveData::FindCodec(CodecDriverId driver, WaveData* wave, std::uint32_t supportFlags) {
    if (!(supportFlags & CodecSupportCodec))
        return true;
    CodecDriverDetails details;
    CodecDriverHandle handle;
    if (!CodecDriverGetDetails(driver, details) || !CodecDriverOpen(driver, handle))
        return true;
    std::uint16_t tag = 0;
    for (int index = 0; CodecFormatTagDetails(handle, index, tag); ++index) {
        if (tag != wave->sourceTag)
            continue;
        WaveFormat suggested;
        suggested.formatTag = WaveFormatPcm;
        if (CodecFormatSuggest(handle, wave->sourceFormat.data(), wave->sourceFormat.size(),
                               suggested)) {
            wave->codec = driver;
            break;
        }
    }
    CodecDriverClose(handle);
    return wave->codec == nullptr;
}

// Decoders pad the last block and MPEG adds its delay: the "fact" count is the true length.
// Some encoders write a count that is no such thing (a stereo IMA ADPCM file whose count is
// half its samples), so it is taken only when the excess fits in a block or two MPEG frames.
void WaveData::TrimToFact(std::uint16_t sourceBlockAlign, std::uint64_t sourceBytes) {
    if (factSamples == 0 || format.blockAlign == 0 || sourceBytes == 0)
        return;
    std::uint64_t frames = data.size() / format.blockAlign;
    if (factSamples >= frames)
        return;
    std::uint64_t perBlock =
        (frames * std::max<std::uint16_t>(sourceBlockAlign, 1) + sourceBytes - 1) / sourceBytes;
    if (frames - factSamples > std::max<std::uint64_t>(perBlock, 4608))
        return;
    data.resize(static_cast<std::size_t>(factSamples) * format.blockAlign);
    size = static_cast<std::int32_t>(data.size());
}

int WaveData::Convert(std::FILE* file, std::uint32_t length) {
    WaveFormat source = ReadWaveFormat(sourceFormat.data(), sourceFormat.size());
    sourceTag = source.formatTag;
    codec = nullptr;
    if (!CodecDriverEnum(FindCodecCallback, this) || !codec)
        return 0;
    OpenCodec open;
    if (!CodecDriverOpen(codec, open.driver))
        return 0;
    if (!CodecFormatSuggest(open.driver, sourceFormat.data(), sourceFormat.size(), format)) {
        return 0;
    }
    if (!open.stream.Open(open.driver, sourceFormat.data(), sourceFormat.size(), format)) {
        return 0;
    }
    std::uint32_t chunk = source.blockAlign ? source.blockAlign : 1;
    while (chunk < 1024000)
        chunk *= 10;
    std::uint32_t converted = 0;
    if (!open.stream.Size(chunk, converted))
        return 0;
    if (converted == 0)
        converted = chunk;
    // The buffers need not outgrow what the file can give: a short sound stays a small load.
    std::uint64_t present = std::min<std::uint64_t>(length, BytesLeft(file));
    std::vector<std::uint8_t> from(
        static_cast<std::size_t>(std::min<std::uint64_t>(chunk, present)));
    std::vector<std::uint8_t> to;
    to.reserve(std::min<std::uint64_t>(converted, present * 16));

    std::uint32_t remaining = length;
    std::uint64_t fed = 0;
    bool ok = true;
    while (ok && remaining > 0) {
        std::uint32_t n = std::min(chunk, remaining);
        remaining -= n;
        std::size_t got = std::fread(from.data(), 1, std::min<std::size_t>(n, from.size()), file);
        fed += got;
        bool last = remaining == 0 || got < n;
        ok = open.stream.Convert(from.data(), got, last, to);
        if (data.size() + to.size() > 0x7FFFFFFF) {
            size = 0;
            data.clear();
            break;
        }
        data.insert(data.end(), to.begin(), to.end());
        size = static_cast<std::int32_t>(data.size());
        // A data chunk longer than the file ends with what the file holds.
        if (got < n)
            break;
    }
    TrimToFact(source.blockAlign, fed);
    return 1;
}

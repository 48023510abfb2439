// The compressed path of the WAV reader: find a codec for the format tag, ask it for the PCM
// format, and convert the data chunk. Codecs whose output size is known from the blocks
// (ADPCM, whose blocks each carry their own decoder state) decode straight into the final
// buffer, long files cut at block edges and decoded on several threads at once: the music of
// a scene is most of its loading time. Other codecs convert in source chunks of a megabyte or
// more.

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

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

// Below this, one thread is quicker than starting more.
constexpr std::uint32_t ParallelMinimumBytes = 256 * 1024;

std::atomic<unsigned> decodeThreads{0};  // 0: as many as the machine has, at most 4

unsigned DecodeThreads() {
    unsigned threads = decodeThreads.load();
    if (threads == 0)
        threads = std::min(4u, std::max(1u, std::thread::hardware_concurrency()));
    return threads;
}

std::uint32_t SourceChunk(std::uint16_t blockAlign) {
    std::uint32_t chunk = blockAlign ? blockAlign : 1;
    while (chunk < 1024000)
        chunk *= 10;
    return chunk;
}

// Converts a run of whole blocks (the last run may end in a part block) with a stream of its
// own, straight into its share of the output.
bool ConvertRun(CodecDriverId codec, const std::vector<std::uint8_t>& sourceFormat,
                const WaveFormat& format, const std::uint8_t* bytes, std::size_t count,
                std::uint8_t* out, std::size_t room, std::size_t& written) {
    written = 0;
    OpenCodec open;
    WaveFormat suggested = format;
    return CodecDriverOpen(codec, open.driver) &&
           CodecFormatSuggest(open.driver, sourceFormat.data(), sourceFormat.size(), suggested) &&
           open.stream.Open(open.driver, sourceFormat.data(), sourceFormat.size(), suggested) &&
           open.stream.ConvertInto(bytes, count, true, out, room, written);
}

}  // namespace

void WaveData::SetDecodeThreads(unsigned threads) {
    decodeThreads = threads;
}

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

int WaveData::Convert(std::FILE* file, const WaveFormat& source, std::uint32_t length) {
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
    if (open.stream.SizeIsExact() && source.blockAlign > 0)
        return ConvertBlocks(file, open.stream, length, source.blockAlign);
    std::uint32_t chunk = SourceChunk(source.blockAlign);
    std::uint32_t converted = 0;
    if (!open.stream.Size(chunk, converted))
        return 0;
    if (converted == 0)
        converted = chunk;
    // The stream stops before it makes more than the load may keep.
    open.stream.LimitOutput(limit);
    // The buffers need not outgrow what the file can give: a short sound stays a small load.
    std::uint64_t present = std::min<std::uint64_t>(length, BytesLeft(file));
    std::vector<std::uint8_t> from(
        static_cast<std::size_t>(std::min<std::uint64_t>(chunk, present)));
    std::vector<std::uint8_t> to;
    to.reserve(std::min<std::uint64_t>({converted, present * 16, limit}));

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
        if (open.stream.OutputLimitReached()) {
            size = 0;
            data = {};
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

int WaveData::ConvertBlocks(std::FILE* file, const CodecStream& stream, std::uint32_t length,
                            std::uint16_t blockAlign) {
    // What the file holds of the data chunk, read at once.
    std::uint64_t present = std::min<std::uint64_t>(length, BytesLeft(file));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(present));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::size_t blocks = bytes.size() / blockAlign;
    unsigned threads = bytes.size() >= ParallelMinimumBytes ? DecodeThreads() : 1;
    threads =
        static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(blocks, 1)));
    // Each run's share of the output, from the block arithmetic.
    struct Run {
        std::size_t begin = 0, end = 0;  // source bytes
        std::size_t out = 0, room = 0;   // output bytes
        std::size_t written = 0;
        char ok = 0;
    };
    std::vector<Run> runs(threads);
    std::size_t perRun = blocks / threads * blockAlign;
    std::uint64_t total = 0;
    for (unsigned i = 0; i < threads; ++i) {
        Run& run = runs[i];
        run.begin = i * perRun;
        run.end = i + 1 == threads ? bytes.size() : run.begin + perRun;
        std::uint32_t room = 0;
        if (!stream.Size(static_cast<std::uint32_t>(run.end - run.begin), room))
            return 0;
        run.out = static_cast<std::size_t>(total);
        run.room = room;
        total += room;
    }
    data.clear();
    size = 0;
    // Known before a sample is made: more than the load may keep gives none.
    if (total > limit)
        return 1;
    data.resize(static_cast<std::size_t>(total));
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < threads; ++i) {
        auto decode = [&, i] {
            Run& run = runs[i];
            run.ok = ConvertRun(codec, sourceFormat, format, bytes.data() + run.begin,
                                run.end - run.begin, data.data() + run.out, run.room, run.written);
        };
        if (i + 1 == threads) {
            decode();  // the calling thread takes the last run
        } else {
            workers.emplace_back(decode);
        }
    }
    for (std::thread& worker : workers)
        worker.join();
    // Damaged blocks give nothing: the runs close up behind them.
    std::size_t filled = 0;
    for (const Run& run : runs) {
        if (run.written > 0)
            std::memmove(data.data() + filled, data.data() + run.out, run.written);
        filled += run.written;
        // A run that failed ends the samples after what it gave, as on one thread.
        if (!run.ok)
            break;
    }
    data.resize(filled);
    size = static_cast<std::int32_t>(data.size());
    TrimToFact(blockAlign, bytes.size());
    return 1;
}

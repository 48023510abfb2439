// Stands in for the driver side of the Audio Compression Manager: enumeration, details, format
// tags and format suggestion, from FFmpeg's decoders and its WAVE tag table. The driver list is
// built once per process and never changes.

#include "platform/codec/AudioCodec.h"

#include <map>
#include <mutex>

#include "platform/codec/CodecInternal.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

namespace {

const std::vector<CodecDriver>& Drivers() {
    static std::vector<CodecDriver> drivers;
    static std::once_flag once;
    std::call_once(once, [] {
        // Failures are answered with 0, never written out, damaged files included.
        av_log_set_level(AV_LOG_QUIET);
        // The table can only be asked tag by tag; one pass over the 16-bit tags maps every
        // codec to all the tags it is known by.
        const AVCodecTag* const tables[] = {avformat_get_riff_audio_tags(), nullptr};
        std::map<AVCodecID, std::vector<std::uint16_t>> tagsOf;
        for (unsigned tag = 1; tag <= 0xFFFF; ++tag) {
            AVCodecID id = av_codec_get_id(tables, tag);
            if (id != AV_CODEC_ID_NONE)
                tagsOf[id].push_back(static_cast<std::uint16_t>(tag));
        }
        void* iterator = nullptr;
        while (const AVCodec* codec = av_codec_iterate(&iterator)) {
            if (codec->type != AVMEDIA_TYPE_AUDIO || !av_codec_is_decoder(codec) ||
                (codec->capabilities & AV_CODEC_CAP_EXPERIMENTAL)) {
                continue;
            }
            CodecDriver driver;
            driver.codec = codec;
            auto found = tagsOf.find(codec->id);
            if (found != tagsOf.end())
                driver.formatTags = found->second;
            drivers.push_back(std::move(driver));
        }
    });
    return drivers;
}

}  // namespace

bool CodecDriverEnum(CodecDriverEnumCallback callback, void* instance) {
    if (!callback)
        return false;
    for (const CodecDriver& driver : Drivers()) {
        if (!callback(&driver, instance, CodecSupportCodec))
            break;
    }
    return true;
}

bool CodecDriverGetDetails(CodecDriverId driver, CodecDriverDetails& details) {
    if (!driver)
        return false;
    details.shortName = driver->codec->name;
    details.longName = driver->codec->long_name ? driver->codec->long_name : driver->codec->name;
    details.formatTagCount = static_cast<int>(driver->formatTags.size());
    return true;
}

bool CodecDriverOpen(CodecDriverId driver, CodecDriverHandle& handle) {
    handle.driver = driver;
    return driver != nullptr;
}

void CodecDriverClose(CodecDriverHandle& handle) {
    handle.driver = nullptr;
}

bool CodecFormatTagDetails(const CodecDriverHandle& handle, int index, std::uint16_t& formatTag) {
    if (!handle.driver || index < 0 ||
        index >= static_cast<int>(handle.driver->formatTags.size())) {
        return false;
    }
    formatTag = handle.driver->formatTags[static_cast<std::size_t>(index)];
    return true;
}

bool CodecFormatSuggest(const CodecDriverHandle& handle, const std::uint8_t* source,
                        std::size_t sourceSize, WaveFormat& destination) {
    if (!handle.driver || !source || destination.formatTag != WaveFormatPcm)
        return false;
    WaveFormat from = ReadWaveFormat(source, sourceSize);
    if (!CodecDriverTakes(*handle.driver, from) || 2u * from.channels > 0xFFFFu ||
        2ull * from.channels * from.samplesPerSecond > 0xFFFFFFFFull) {
        return false;
    }
    destination.channels = from.channels;
    destination.samplesPerSecond = from.samplesPerSecond;
    destination.bitsPerSample = 16;
    destination.blockAlign = static_cast<std::uint16_t>(2 * from.channels);
    destination.averageBytesPerSecond = destination.blockAlign * from.samplesPerSecond;
    destination.extraSize = 0;
    return true;
}

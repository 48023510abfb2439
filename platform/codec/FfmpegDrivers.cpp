// FFmpeg's audio decoders as codec drivers, each with the WAVE tags of FFmpeg's table.

#include <map>
#include <mutex>

#include "platform/codec/CodecInternal.h"
#include "platform/codec/FfmpegLibrary.h"

namespace {

std::vector<CodecDriver> ListFfmpegDrivers(const FfmpegApi& ff) {
    // The table can only be asked tag by tag; one pass over the 16-bit tags maps every codec
    // to all the tags it is known by.
    const AVCodecTag* const tables[] = {ff.avformat_get_riff_audio_tags(), nullptr};
    std::map<AVCodecID, std::vector<std::uint16_t>> tagsOf;
    for (unsigned tag = 1; tag <= 0xFFFF; ++tag) {
        AVCodecID id = ff.av_codec_get_id(tables, tag);
        if (id != AV_CODEC_ID_NONE)
            tagsOf[id].push_back(static_cast<std::uint16_t>(tag));
    }
    std::vector<CodecDriver> drivers;
    void* iterator = nullptr;
    while (const AVCodec* codec = ff.av_codec_iterate(&iterator)) {
        if (codec->type != AVMEDIA_TYPE_AUDIO || !ff.av_codec_is_decoder(codec) ||
            (codec->capabilities & AV_CODEC_CAP_EXPERIMENTAL)) {
            continue;
        }
        CodecDriver driver;
        driver.shortName = codec->name;
        driver.longName = codec->long_name ? codec->long_name : codec->name;
        driver.codec = codec;
        auto found = tagsOf.find(codec->id);
        if (found != tagsOf.end())
            driver.formatTags = found->second;
        drivers.push_back(std::move(driver));
    }
    return drivers;
}

}  // namespace

const std::vector<CodecDriver>& FfmpegDrivers() {
    static std::vector<CodecDriver> drivers;
    static std::once_flag once;
    std::call_once(once, [] {
        if (const FfmpegApi* ff = Ffmpeg())
            drivers = ListFfmpegDrivers(*ff);
    });
    return drivers;
}

/*
 * Loads four FFmpeg libraries at run time and fills one process-wide table of function pointers.
 * Ffmpeg() runs the load once: Load opens the libraries, then one Resolve helper per library looks
 * up its names. The table is handed out only when all of that succeeded, so callers check one
 * pointer and may then call any entry. A failed load is remembered too and not tried again.
 */
#include "platform/codec/FfmpegLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

extern "C" {
#include <libavcodec/version_major.h>
#include <libavformat/version_major.h>
#include <libavutil/version.h>
#include <libswresample/version_major.h>
}

namespace {

// The library of the major version the headers describe: another major is another ABI.
void* Open(const char* name, int major) {
    // Builds the versioned name, libavutil.so.N for major N, so that a library of another major is
    // not picked up by a plain name.
    std::string file = std::string(name) + ".so." + std::to_string(major);
    // RTLD_NOW makes an unresolved function dependency fail here instead of at a later call;
    // RTLD_LOCAL keeps the symbols out of the lookups of libraries loaded afterwards.
    return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

// The function type is deduced from the table field, which takes its type from FFmpeg's own
// header, so no signature is written out by hand.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// The chain stops at the first missing name and leaves the later fields null; Ffmpeg() withholds
// such a table.
bool ResolveUtil(void* util, FfmpegApi& api) {
    return Resolve(util, "av_log_set_level", api.av_log_set_level) &&
           Resolve(util, "av_mallocz", api.av_mallocz) &&
           Resolve(util, "av_channel_layout_default", api.av_channel_layout_default) &&
           Resolve(util, "av_channel_layout_copy", api.av_channel_layout_copy) &&
           Resolve(util, "av_channel_layout_compare", api.av_channel_layout_compare) &&
           Resolve(util, "av_channel_layout_uninit", api.av_channel_layout_uninit) &&
           Resolve(util, "av_frame_alloc", api.av_frame_alloc) &&
           Resolve(util, "av_frame_unref", api.av_frame_unref) &&
           Resolve(util, "av_frame_free", api.av_frame_free);
}

bool ResolveResample(void* resample, FfmpegApi& api) {
    return Resolve(resample, "swr_alloc_set_opts2", api.swr_alloc_set_opts2) &&
           Resolve(resample, "swr_init", api.swr_init) &&
           Resolve(resample, "swr_get_out_samples", api.swr_get_out_samples) &&
           Resolve(resample, "swr_convert", api.swr_convert) &&
           Resolve(resample, "swr_free", api.swr_free);
}

bool ResolveCodec(void* codec, FfmpegApi& api) {
    return Resolve(codec, "av_codec_iterate", api.av_codec_iterate) &&
           Resolve(codec, "av_codec_is_decoder", api.av_codec_is_decoder) &&
           Resolve(codec, "avcodec_alloc_context3", api.avcodec_alloc_context3) &&
           Resolve(codec, "avcodec_open2", api.avcodec_open2) &&
           Resolve(codec, "avcodec_free_context", api.avcodec_free_context) &&
           Resolve(codec, "avcodec_send_packet", api.avcodec_send_packet) &&
           Resolve(codec, "avcodec_receive_frame", api.avcodec_receive_frame) &&
           Resolve(codec, "av_packet_alloc", api.av_packet_alloc) &&
           Resolve(codec, "av_packet_free", api.av_packet_free) &&
           Resolve(codec, "av_parser_init", api.av_parser_init) &&
           Resolve(codec, "av_parser_parse2", api.av_parser_parse2) &&
           Resolve(codec, "av_parser_close", api.av_parser_close);
}

// av_codec_get_id is looked up here because libavformat exports it, despite its prefix.
bool ResolveFormat(void* format, FfmpegApi& api) {
    return Resolve(format, "avformat_get_riff_audio_tags", api.avformat_get_riff_audio_tags) &&
           Resolve(format, "av_codec_get_id", api.av_codec_get_id);
}

bool Load(FfmpegApi& api) {
    void* util = Open("libavutil", LIBAVUTIL_VERSION_MAJOR);
    void* resample = Open("libswresample", LIBSWRESAMPLE_VERSION_MAJOR);
    void* codec = Open("libavcodec", LIBAVCODEC_VERSION_MAJOR);
    void* format = Open("libavformat", LIBAVFORMAT_VERSION_MAJOR);
    // What did open stays open: unloading FFmpeg's dependencies is not safe.
    return util && resample && codec && format && ResolveUtil(util, api) &&
           ResolveResample(resample, api) && ResolveCodec(codec, api) && ResolveFormat(format, api);
}

}  // namespace

const FfmpegApi* Ffmpeg() {
    static FfmpegApi api;
    static bool loaded = false;
    static std::once_flag once;
    // Threads that arrive during the first load wait here, so reading `loaded` below needs no
    // further lock.
    std::call_once(once, [] {
        loaded = Load(api);
        // Failures are answered with 0, never written out, damaged files included.
        if (loaded)
            api.av_log_set_level(AV_LOG_QUIET);
    });
    return loaded ? &api : nullptr;
}

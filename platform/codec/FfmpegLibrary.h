#pragma once
// FFmpeg's libraries, opened when a sound first needs them rather than at program start:
// linking them costs tens of milliseconds and about 20 MB before the first frame, and the
// ADPCM that most data uses is decoded here without them. Internal to the codec layer.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

// The functions the codec layer calls, by their FFmpeg names.
struct FfmpegApi {
    decltype(&::av_log_set_level) av_log_set_level = nullptr;
    decltype(&::av_mallocz) av_mallocz = nullptr;
    decltype(&::av_channel_layout_default) av_channel_layout_default = nullptr;
    decltype(&::av_channel_layout_copy) av_channel_layout_copy = nullptr;
    decltype(&::av_channel_layout_compare) av_channel_layout_compare = nullptr;
    decltype(&::av_channel_layout_uninit) av_channel_layout_uninit = nullptr;
    decltype(&::av_frame_alloc) av_frame_alloc = nullptr;
    decltype(&::av_frame_unref) av_frame_unref = nullptr;
    decltype(&::av_frame_free) av_frame_free = nullptr;
    decltype(&::swr_alloc_set_opts2) swr_alloc_set_opts2 = nullptr;
    decltype(&::swr_init) swr_init = nullptr;
    decltype(&::swr_get_out_samples) swr_get_out_samples = nullptr;
    decltype(&::swr_convert) swr_convert = nullptr;
    decltype(&::swr_free) swr_free = nullptr;
    decltype(&::av_codec_iterate) av_codec_iterate = nullptr;
    decltype(&::av_codec_is_decoder) av_codec_is_decoder = nullptr;
    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3 = nullptr;
    decltype(&::avcodec_open2) avcodec_open2 = nullptr;
    decltype(&::avcodec_free_context) avcodec_free_context = nullptr;
    decltype(&::avcodec_send_packet) avcodec_send_packet = nullptr;
    decltype(&::avcodec_receive_frame) avcodec_receive_frame = nullptr;
    decltype(&::av_packet_alloc) av_packet_alloc = nullptr;
    decltype(&::av_packet_free) av_packet_free = nullptr;
    decltype(&::av_parser_init) av_parser_init = nullptr;
    decltype(&::av_parser_parse2) av_parser_parse2 = nullptr;
    decltype(&::av_parser_close) av_parser_close = nullptr;
    decltype(&::avformat_get_riff_audio_tags) avformat_get_riff_audio_tags = nullptr;
    decltype(&::av_codec_get_id) av_codec_get_id = nullptr;
};

// The functions, or null when the libraries (of the major versions built against) cannot be
// opened. Opens them once per process, on the first call; they stay open.
const FfmpegApi* Ffmpeg();

/*
 * Decodes ADPCM blocks through libavcodec to give reference samples. The constructor turns a WAVE
 * format chunk into an opened decoder context, and each decode call sends one block as a packet
 * and gathers the resulting frames as interleaved 16-bit samples. The context, packet and frame
 * are kept between calls, and they exist only if opening succeeded, so callers check that first.
 */
#include "tests/codec/FfmpegAdpcm.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cstring>

#include "platform/WaveFormat.h"

struct FfmpegAdpcmState {
    AVCodecContext* context = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
};

FfmpegAdpcm::FfmpegAdpcm(const std::uint8_t* chunk, std::size_t size)
    : state(std::make_unique<FfmpegAdpcmState>()) {
    // Too short for the basic format fields: the state's pointers stay null, and IsOpen reports
    // false.
    if (size < 16)
        return;
    WaveFormat format = ReadWaveFormat(chunk, size);
    // Tag 0x11 selects IMA; every other tag is taken as Microsoft ADPCM.
    const AVCodec* codec = avcodec_find_decoder(format.formatTag == 0x11 ? AV_CODEC_ID_ADPCM_IMA_WAV
                                                                         : AV_CODEC_ID_ADPCM_MS);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    av_channel_layout_default(&context->ch_layout, format.channels);
    context->sample_rate = static_cast<int>(format.samplesPerSecond);
    context->block_align = format.blockAlign;
    context->bits_per_coded_sample = format.bitsPerSample;
    // The stated extra size is capped by the bytes present: 32 stated with 10 left gives 10. The
    // size test comes first so that the unsigned subtraction can't wrap.
    std::size_t extra = size >= WaveFormatBytes
                            ? std::min<std::size_t>(format.extraSize, size - WaveFormatBytes)
                            : 0;
    if (extra > 0) {
        // FFmpeg requires zeroed padding after the set-up data and an av_malloc-family buffer,
        // which is freed with the context.
        context->extradata =
            static_cast<std::uint8_t*>(av_mallocz(extra + AV_INPUT_BUFFER_PADDING_SIZE));
        std::memcpy(context->extradata, chunk + WaveFormatBytes, extra);
        context->extradata_size = static_cast<int>(extra);
    }
    av_log_set_level(AV_LOG_QUIET);
    if (avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
        return;
    }
    state->context = context;
    state->packet = av_packet_alloc();
    state->frame = av_frame_alloc();
}

// The free functions accept pointers to null, so an unopened decoder is destroyed the same way.
FfmpegAdpcm::~FfmpegAdpcm() {
    av_frame_free(&state->frame);
    av_packet_free(&state->packet);
    avcodec_free_context(&state->context);
}

bool FfmpegAdpcm::IsOpen() const {
    return state->context != nullptr;
}

// Needs an open decoder: the packet and context are used without a check.
bool FfmpegAdpcm::Decode(const std::uint8_t* block, std::size_t bytes,
                         std::vector<std::int16_t>& out) {
    out.clear();
    if (av_new_packet(state->packet, static_cast<int>(bytes)) < 0)
        return false;
    std::memcpy(state->packet->data, block, bytes);
    int sent = avcodec_send_packet(state->context, state->packet);
    // The decoder holds its own reference to whatever it still needs, so the packet can be emptied
    // for the next block.
    av_packet_unref(state->packet);
    if (sent < 0)
        return false;
    int channels = state->context->ch_layout.nb_channels;
    int received;
    while ((received = avcodec_receive_frame(state->context, state->frame)) == 0) {
        AVFrame* frame = state->frame;
        bool planar = frame->format == AV_SAMPLE_FMT_S16P;
        std::size_t start = out.size();
        out.resize(start + static_cast<std::size_t>(frame->nb_samples) * channels);
        std::int16_t* to = out.data() + start;
        for (int c = 0; c < channels; ++c) {
            const auto* from =
                reinterpret_cast<const std::int16_t*>(frame->extended_data[planar ? c : 0]);
            // Planar frames have one array per channel, packed ones a single array. Either way,
            // sample 3 of channel 1 in stereo lands at index 7.
            for (int i = 0; i < frame->nb_samples; ++i)
                to[i * channels + c] = planar ? from[i] : from[i * channels + c];
        }
        av_frame_unref(frame);
    }
    // A packet longer than the block's codes leaves bytes that FFmpeg then refuses as a block
    // of their own: what it gave before that counts.
    return received == AVERROR(EAGAIN) || !out.empty();
}

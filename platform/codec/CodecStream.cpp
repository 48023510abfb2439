// Stands in for an Audio Compression Manager conversion stream: an FFmpeg decoder fed one block
// (or one parsed frame) per packet, and libswresample turning its frames into interleaved
// 16-bit PCM at the chunk's rate and channels. Leaves out PCM-to-PCM streams and seeking.

#include <algorithm>
#include <cstring>

#include "platform/codec/AudioCodec.h"
#include "platform/codec/CodecInternal.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

struct CodecStreamState {
    AVCodecContext* context = nullptr;
    AVCodecParserContext* parser = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwrContext* resampler = nullptr;
    AVChannelLayout resamplerInput{};
    int resamplerFormat = -1;
    int resamplerRate = 0;
    WaveFormat destination;
    WaveFormat source;
    std::size_t packetBytes = 0;
    std::vector<std::uint8_t> pending;  // input not yet sent, with FFmpeg's padding room

    ~CodecStreamState() {
        swr_free(&resampler);
        av_channel_layout_uninit(&resamplerInput);
        if (parser)
            av_parser_close(parser);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&context);
    }

    bool SetUpResampler() {
        AVChannelLayout input{};
        if (frame->ch_layout.nb_channels > 0 && frame->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC) {
            if (av_channel_layout_copy(&input, &frame->ch_layout) < 0)
                return false;
        } else {
            int channels = frame->ch_layout.nb_channels > 0 ? frame->ch_layout.nb_channels
                                                            : context->ch_layout.nb_channels;
            av_channel_layout_default(&input, channels);
        }
        int rate = frame->sample_rate > 0 ? frame->sample_rate : context->sample_rate;
        if (resampler && frame->format == resamplerFormat && rate == resamplerRate &&
            av_channel_layout_compare(&input, &resamplerInput) == 0) {
            av_channel_layout_uninit(&input);
            return true;
        }
        // A change of format mid-stream (seen in damaged MP3 data) starts a new converter.
        swr_free(&resampler);
        av_channel_layout_uninit(&resamplerInput);
        resamplerInput = input;
        resamplerFormat = frame->format;
        resamplerRate = rate;
        AVChannelLayout output{};
        av_channel_layout_default(&output, destination.channels);
        int made = swr_alloc_set_opts2(
            &resampler, &output, AV_SAMPLE_FMT_S16, static_cast<int>(destination.samplesPerSecond),
            &input, static_cast<AVSampleFormat>(frame->format), rate, 0, nullptr);
        av_channel_layout_uninit(&output);
        return made >= 0 && swr_init(resampler) >= 0;
    }

    // Converts the frame (or, with none, what the converter still holds) onto `out`.
    bool Append(const AVFrame* input, std::vector<std::uint8_t>& out) {
        if (!resampler)
            return input == nullptr;
        int inSamples = input ? input->nb_samples : 0;
        int room = swr_get_out_samples(resampler, inSamples);
        if (room < 0)
            return false;
        if (room == 0)
            return true;
        std::size_t old = out.size();
        out.resize(old + static_cast<std::size_t>(room) * destination.blockAlign);
        std::uint8_t* target = out.data() + old;
        int made = swr_convert(
            resampler, &target, room,
            input ? const_cast<const std::uint8_t**>(input->extended_data) : nullptr, inSamples);
        out.resize(old + static_cast<std::size_t>(std::max(made, 0)) * destination.blockAlign);
        return made >= 0;
    }

    // Sends one packet (none: the end) and takes every frame it gives. A damaged packet is
    // dropped and decoding goes on with the next, as the decoder resynchronises by itself.
    bool Decode(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
        int sent;
        if (data) {
            packet->data = const_cast<std::uint8_t*>(data);
            packet->size = static_cast<int>(size);
            sent = avcodec_send_packet(context, packet);
        } else {
            sent = avcodec_send_packet(context, nullptr);
        }
        if (sent == AVERROR(ENOMEM))
            return false;
        for (;;) {
            int got = avcodec_receive_frame(context, frame);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                break;
            if (got == AVERROR(ENOMEM))
                return false;
            if (got < 0)
                break;
            bool ok = SetUpResampler() && Append(frame, out);
            av_frame_unref(frame);
            if (!ok)
                return false;
        }
        return true;
    }

    bool Feed(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
        if (!parser)
            return Decode(data, size, out);
        // A null input tells the parser to give out the frame it holds back.
        bool flush = data == nullptr;
        do {
            std::uint8_t* frameData = nullptr;
            int frameSize = 0;
            int used = av_parser_parse2(parser, context, &frameData, &frameSize, data,
                                        static_cast<int>(size), AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
            if (used < 0)
                return false;
            data += used;
            size -= static_cast<std::size_t>(used);
            if (frameSize > 0 && !Decode(frameData, static_cast<std::size_t>(frameSize), out)) {
                return false;
            }
            if (flush || (used == 0 && frameSize == 0))
                break;
        } while (size > 0);
        return true;
    }
};

CodecStream::CodecStream() = default;

CodecStream::~CodecStream() = default;

bool CodecStream::Open(const CodecDriverHandle& handle, const std::uint8_t* source,
                       std::size_t sourceSize, const WaveFormat& destination) {
    Close();
    if (!handle.driver || !source || sourceSize < 16)
        return false;
    WaveFormat from = ReadWaveFormat(source, sourceSize);
    if (!CodecDriverTakes(*handle.driver, from) || destination.formatTag != WaveFormatPcm ||
        destination.bitsPerSample != 16 || destination.channels == 0 ||
        destination.blockAlign != 2 * destination.channels) {
        return false;
    }
    auto made = std::make_unique<CodecStreamState>();
    made->source = from;
    made->destination = destination;
    const AVCodec* codec = handle.driver->codec;
    made->context = avcodec_alloc_context3(codec);
    made->packet = av_packet_alloc();
    made->frame = av_frame_alloc();
    if (!made->context || !made->packet || !made->frame)
        return false;
    AVCodecContext* context = made->context;
    context->sample_rate = static_cast<int>(from.samplesPerSecond);
    av_channel_layout_default(&context->ch_layout, from.channels);
    context->block_align = from.blockAlign;
    context->bits_per_coded_sample = from.bitsPerSample;
    context->bit_rate = static_cast<std::int64_t>(from.averageBytesPerSecond) * 8;
    context->codec_tag = from.formatTag;
    context->thread_count = 1;
    // The extra bytes stop at the chunk's end, whatever the extra size says.
    std::size_t extra = sourceSize > WaveFormatBytes
                            ? std::min<std::size_t>(from.extraSize, sourceSize - WaveFormatBytes)
                            : 0;
    if (extra > 0) {
        context->extradata =
            static_cast<std::uint8_t*>(av_mallocz(extra + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!context->extradata)
            return false;
        std::memcpy(context->extradata, source + WaveFormatBytes, extra);
        context->extradata_size = static_cast<int>(extra);
    }
    if (avcodec_open2(context, codec, nullptr) < 0)
        return false;
    made->parser = av_parser_init(codec->id);
    // Block codecs take one block per packet; sample codecs take runs of whole samples.
    std::size_t block = from.blockAlign ? from.blockAlign : 1;
    made->packetBytes = block > 32 ? block : block * std::max<std::size_t>(1, 4096 / block);
    state = std::move(made);
    return true;
}

bool CodecStream::Size(std::uint32_t sourceBytes, std::uint32_t& destinationBytes) const {
    destinationBytes = 0;
    if (!state)
        return false;
    // From the stated byte rates, within reason: the header may lie.
    std::uint64_t sourceRate = std::max<std::uint32_t>(state->source.averageBytesPerSecond, 1);
    std::uint64_t estimate = static_cast<std::uint64_t>(sourceBytes) *
                             state->destination.averageBytesPerSecond / sourceRate;
    estimate = std::min<std::uint64_t>(estimate, static_cast<std::uint64_t>(sourceBytes) * 16);
    destinationBytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(estimate, 64u << 20));
    return true;
}

bool CodecStream::Convert(const std::uint8_t* source, std::size_t count, bool last,
                          std::vector<std::uint8_t>& destination) {
    destination.clear();
    if (!state || (count && !source))
        return false;
    CodecStreamState& s = *state;
    // The decoders read a little past each packet; the padding keeps that inside the buffer.
    std::size_t held = s.pending.size() >= AV_INPUT_BUFFER_PADDING_SIZE
                           ? s.pending.size() - AV_INPUT_BUFFER_PADDING_SIZE
                           : 0;
    s.pending.resize(held + count + AV_INPUT_BUFFER_PADDING_SIZE);
    if (count)
        std::memcpy(s.pending.data() + held, source, count);
    std::memset(s.pending.data() + held + count, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    std::size_t available = held + count;
    std::size_t chunk = s.parser ? available : s.packetBytes;
    std::size_t done = 0;
    bool ok = true;
    while (ok && available - done >= chunk && available - done > 0) {
        ok = s.Feed(s.pending.data() + done, chunk, destination);
        done += chunk;
    }
    if (ok && last && available > done) {
        ok = s.Feed(s.pending.data() + done, available - done, destination);
        done = available;
    }
    if (ok && last) {
        if (s.parser)
            ok = s.Feed(nullptr, 0, destination);
        ok = ok && s.Decode(nullptr, 0, destination) && s.Append(nullptr, destination);
    }
    s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(done));
    return ok;
}

void CodecStream::Close() {
    state.reset();
}

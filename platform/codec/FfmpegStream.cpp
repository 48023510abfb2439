// An FFmpeg decoder fed one block (or one parsed frame) per packet, and libswresample turning
// its frames into interleaved 16-bit PCM at the chunk's rate and channels.

#include <algorithm>
#include <cstring>

#include "platform/codec/CodecInternal.h"
#include "platform/codec/FfmpegLibrary.h"

namespace {

// Turns compressed bytes into 16-bit PCM in steps: Convert gathers input and cuts it up, Feed runs
// it through the parser if the codec has one, Decode sends each packet to the decoder, and Append
// resamples every frame onto the output. OpenFfmpegStream fills the public members, and the stream
// can convert only after that. Input that does not yet make a packet waits in `pending`, or inside
// the parser. A call with `last` drains the decoder, which then takes no more packets, so it has
// to be the final one.
class FfmpegStream : public CodecStreamState {
  public:
    explicit FfmpegStream(const FfmpegApi& ff) : ff(ff) {}

    std::uint64_t Size(std::uint32_t sourceBytes) const override;
    bool Convert(const std::uint8_t* source, std::size_t count, bool last,
                 std::vector<std::uint8_t>& destination) override;

    const FfmpegApi& ff;
    AVCodecContext* context = nullptr;
    AVCodecParserContext* parser = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwrContext* resampler = nullptr;
    // Layout, sample format and rate that the current resampler was built for; SetUpResampler
    // compares each frame with them.
    AVChannelLayout resamplerInput{};
    int resamplerFormat = -1;
    int resamplerRate = 0;
    WaveFormat destination;
    WaveFormat source;
    // Input bytes per packet when there is no parser; with one, the parser finds the packet
    // borders.
    std::size_t packetBytes = 0;
    std::vector<std::uint8_t> pending;  // input not yet sent, with FFmpeg's padding room

    // Also runs when OpenFfmpegStream gives up halfway, so members may still be null here. The
    // extra data needs no line of its own, as it goes with the context.
    ~FfmpegStream() override {
        ff.swr_free(&resampler);
        ff.av_channel_layout_uninit(&resamplerInput);
        if (parser)
            ff.av_parser_close(parser);
        ff.av_frame_free(&frame);
        ff.av_packet_free(&packet);
        ff.avcodec_free_context(&context);
    }

    bool SetUpResampler() {
        AVChannelLayout input{};
        // A frame may carry a channel count without a speaker order. The default layout for that
        // count then stands in, such as stereo for 2, and the decoder context gives the count if
        // the frame has none.
        if (frame->ch_layout.nb_channels > 0 && frame->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC) {
            if (ff.av_channel_layout_copy(&input, &frame->ch_layout) < 0)
                return false;
        } else {
            int channels = frame->ch_layout.nb_channels > 0 ? frame->ch_layout.nb_channels
                                                            : context->ch_layout.nb_channels;
            ff.av_channel_layout_default(&input, channels);
        }
        int rate = frame->sample_rate > 0 ? frame->sample_rate : context->sample_rate;
        if (resampler && frame->format == resamplerFormat && rate == resamplerRate &&
            ff.av_channel_layout_compare(&input, &resamplerInput) == 0) {
            ff.av_channel_layout_uninit(&input);
            return true;
        }
        // A change of format mid-stream (seen in damaged MP3 data) starts a new converter.
        ff.swr_free(&resampler);
        ff.av_channel_layout_uninit(&resamplerInput);
        // The plain assignment hands over whatever `input` owns, so `input` is not uninitialised
        // on this path: doing so would release the same layout twice.
        resamplerInput = input;
        resamplerFormat = frame->format;
        resamplerRate = rate;
        AVChannelLayout output{};
        ff.av_channel_layout_default(&output, destination.channels);
        int made = ff.swr_alloc_set_opts2(
            &resampler, &output, AV_SAMPLE_FMT_S16, static_cast<int>(destination.samplesPerSecond),
            &input, static_cast<AVSampleFormat>(frame->format), rate, 0, nullptr);
        ff.av_channel_layout_uninit(&output);
        return made >= 0 && ff.swr_init(resampler) >= 0;
    }

    // Converts the frame (or, with none, what the converter still holds) onto `out`.
    bool Append(const AVFrame* input, std::vector<std::uint8_t>& out) {
        // No resampler means that no frame was ever decoded: draining then has nothing to do and
        // succeeds.
        if (!resampler)
            return input == nullptr;
        int inSamples = input ? input->nb_samples : 0;
        // An upper bound that includes samples the converter holds back. For example, 1000 frames
        // at 22050 Hz asked for at 44100 Hz need room for about 2000.
        int room = ff.swr_get_out_samples(resampler, inSamples);
        if (room < 0)
            return false;
        if (room == 0)
            return true;
        // The converter's room grows with the rate asked for: it is bounded before it is taken.
        std::uint64_t bytes = static_cast<std::uint64_t>(room) * destination.blockAlign;
        if (!Allow(bytes))
            return false;
        std::size_t old = out.size();
        out.resize(old + static_cast<std::size_t>(bytes));
        std::uint8_t* target = out.data() + old;
        int made = ff.swr_convert(
            resampler, &target, room,
            input ? const_cast<const std::uint8_t**>(input->extended_data) : nullptr, inSamples);
        // Cuts the buffer back from the bound to what was made: with 4-byte stereo frames, room
        // for 2100 and 2000 made, 8400 bytes shrink to 8000. An error counts as 0 and restores the
        // old size.
        out.resize(old + static_cast<std::size_t>(std::max(made, 0)) * destination.blockAlign);
        Count(out.size() - old);
        return made >= 0;
    }

    // Sends one packet (none: the end) and takes every frame it gives. A damaged packet is
    // dropped and decoding goes on with the next, as the decoder resynchronises by itself.
    bool Decode(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
        int sent;
        if (data) {
            packet->data = const_cast<std::uint8_t*>(data);
            packet->size = static_cast<int>(size);
            sent = ff.avcodec_send_packet(context, packet);
        } else {
            sent = ff.avcodec_send_packet(context, nullptr);
        }
        // Other send errors fall through to the loop, which still collects any frames the decoder
        // has ready.
        if (sent == AVERROR(ENOMEM))
            return false;
        for (;;) {
            int got = ff.avcodec_receive_frame(context, frame);
            // Both are normal ends: the decoder wants more input, or it is fully drained.
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                break;
            if (got == AVERROR(ENOMEM))
                return false;
            if (got < 0)
                break;
            bool ok = SetUpResampler() && Append(frame, out);
            ff.av_frame_unref(frame);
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
            // One call gives at most one frame and may keep the start of another until later input
            // completes it. The loop therefore advances by the bytes used, not by the frame size.
            int used =
                ff.av_parser_parse2(parser, context, &frameData, &frameSize, data,
                                    static_cast<int>(size), AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
            if (used < 0)
                return false;
            data += used;
            size -= static_cast<std::size_t>(used);
            if (frameSize > 0 && !Decode(frameData, static_cast<std::size_t>(frameSize), out)) {
                return false;
            }
            // A flush takes a single call. When no byte was used and no frame came out, another
            // pass would repeat the same call without end.
            if (flush || (used == 0 && frameSize == 0))
                break;
        } while (size > 0);
        return true;
    }
};

}  // namespace

// Allocates everything, copies the chunk's fields into the decoder context and only then opens the
// decoder, which reads them while it sets itself up. Each early return drops `made`, whose
// destructor frees what exists so far.
std::unique_ptr<CodecStreamState> OpenFfmpegStream(const CodecDriver& driver,
                                                   const std::uint8_t* source,
                                                   std::size_t sourceSize,
                                                   const WaveFormat& destination) {
    const FfmpegApi* api = Ffmpeg();
    if (!api || !driver.codec)
        return nullptr;
    const FfmpegApi& ff = *api;
    WaveFormat from = ReadWaveFormat(source, sourceSize);
    auto made = std::make_unique<FfmpegStream>(ff);
    made->source = from;
    made->destination = destination;
    const AVCodec* codec = driver.codec;
    made->context = ff.avcodec_alloc_context3(codec);
    made->packet = ff.av_packet_alloc();
    made->frame = ff.av_frame_alloc();
    if (!made->context || !made->packet || !made->frame)
        return nullptr;
    AVCodecContext* context = made->context;
    context->sample_rate = static_cast<int>(from.samplesPerSecond);
    ff.av_channel_layout_default(&context->ch_layout, from.channels);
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
        // Comes from FFmpeg's allocator because avcodec_free_context releases it. The zeroed tail
        // is the padding that decoders may read past the data.
        context->extradata =
            static_cast<std::uint8_t*>(ff.av_mallocz(extra + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!context->extradata)
            return nullptr;
        std::memcpy(context->extradata, source + WaveFormatBytes, extra);
        context->extradata_size = static_cast<int>(extra);
    }
    if (ff.avcodec_open2(context, codec, nullptr) < 0)
        return nullptr;
    // Null when the codec has no parser, which is no error: Convert then cuts packets by
    // `packetBytes`.
    made->parser = ff.av_parser_init(codec->id);
    // Block codecs take one block per packet; sample codecs take runs of whole samples.
    std::size_t block = from.blockAlign ? from.blockAlign : 1;
    // A block of 1024 bytes stays one packet, while 4-byte blocks are sent 1024 at a time (4096
    // bytes) and 24-byte blocks 170 at a time (4080), so no block is split.
    made->packetBytes = block > 32 ? block : block * std::max<std::size_t>(1, 4096 / block);
    return made;
}

std::uint64_t FfmpegStream::Size(std::uint32_t sourceBytes) const {
    // From the stated byte rates, within reason: the header may lie.
    std::uint64_t sourceRate = std::max<std::uint32_t>(source.averageBytesPerSecond, 1);
    // The product of two 32-bit values fits in 64 bits. 1000 bytes at a stated 4000 bytes per
    // second, going to 88200, give 22050, which the next line caps at 16 times the input, 16000.
    std::uint64_t estimate =
        static_cast<std::uint64_t>(sourceBytes) * destination.averageBytesPerSecond / sourceRate;
    estimate = std::min<std::uint64_t>(estimate, static_cast<std::uint64_t>(sourceBytes) * 16);
    return std::min<std::uint64_t>(estimate, 64u << 20);
}

bool FfmpegStream::Convert(const std::uint8_t* input, std::size_t count, bool last,
                           std::vector<std::uint8_t>& destination) {
    // The decoders read a little past each packet; the padding keeps that inside the buffer.
    std::size_t held = pending.size() >= AV_INPUT_BUFFER_PADDING_SIZE
                           ? pending.size() - AV_INPUT_BUFFER_PADDING_SIZE
                           : 0;
    // After each call `pending` ends in padding, which `held` leaves out, so new input overwrites
    // the old padding and joins directly onto the waiting bytes.
    pending.resize(held + count + AV_INPUT_BUFFER_PADDING_SIZE);
    if (count)
        std::memcpy(pending.data() + held, input, count);
    std::memset(pending.data() + held + count, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    std::size_t available = held + count;
    std::size_t chunk = parser ? available : packetBytes;
    std::size_t done = 0;
    bool ok = true;
    // With packets of 1024 bytes, 300 held and 2000 new bytes give two packets and leave 252. The
    // second test stops the loop when a parser is used and there is no input, where `chunk` is 0.
    while (ok && available - done >= chunk && available - done > 0) {
        ok = Feed(pending.data() + done, chunk, destination);
        done += chunk;
    }
    if (ok && last && available > done) {
        ok = Feed(pending.data() + done, available - done, destination);
        done = available;
    }
    if (ok && last) {
        // The order follows the data: the parser's last frame goes into the decoder before that is
        // drained, and the resampler is emptied after the decoder's last frames have reached it.
        if (parser)
            ok = Feed(nullptr, 0, destination);
        ok = ok && Decode(nullptr, 0, destination) && Append(nullptr, destination);
    }
    // Runs after a failure too, so input already handed on is not sent again. What remains moves
    // to the front with its padding behind it.
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(done));
    return ok;
}

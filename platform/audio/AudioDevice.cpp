// Stands in for the DirectSound device object on OpenAL Soft: opening the default output and
// creating buffers. Leaves out device enumeration, speaker configuration and capabilities.

#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioAnswers.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/HrtfSearch.h"

// Opens the default OpenAL output and creates the buffers that play through it. Create fills one
// AudioOutput with the device, the context and, where offered, the mapping functions; the
// AudioDevice and its buffers then hold it through shared pointers, so this destructor runs when
// the last holder lets go. CreateBuffer and DuplicateBuffer call Select before they touch OpenAL.
// Both build the new buffer in a local and move it to the caller only after the last step
// succeeds, so a failure leaves the caller's pointer null.
AudioOutput::~AudioOutput() {
    if (context) {
        // Another context that has become current meanwhile is left alone.
        if (alcGetCurrentContext() == context)
            alcMakeContextCurrent(nullptr);
        // The context goes before its device, because alcCloseDevice refuses a device that still
        // has contexts.
        alcDestroyContext(context);
    }
    // Closing is also what finishes the file of OpenAL Soft's wave writer.
    if (device)
        alcCloseDevice(device);
}

bool AudioOutput::Select() const {
    if (!context)
        return false;
    return alcGetCurrentContext() == context || alcMakeContextCurrent(context);
}

AudioDevice::AudioDevice(std::shared_ptr<AudioOutput> output) : output(std::move(output)) {}

AudioDevice::~AudioDevice() = default;

namespace {

// Function is deduced from the field passed in, so the cast takes that field's exact signature; an
// unknown name leaves the field null.
template <typename Function>
bool Resolve(const char* name, Function& function) {
    function = reinterpret_cast<Function>(alGetProcAddress(name));
    return function != nullptr;
}

// Every OpenAL Soft since 2018 maps buffers; without it (the browser's OpenAL, or a forced
// test) each buffer keeps a second copy of its samples.
void ResolveMapping(AudioOutput& output) {
    if (AudioMappingDisabled() || (!alIsExtensionPresent("AL_SOFT_map_buffer") &&
                                   !alIsExtensionPresent("AL_SOFTX_map_buffer")))
        return;
    // Flushing is optional: its result is ignored, while the three functions below are needed
    // together.
    Resolve("alFlushMappedBufferSOFT", output.flushMappedBuffer);
    if (!Resolve("alBufferStorageSOFT", output.bufferStorage) ||
        !Resolve("alMapBufferSOFT", output.mapBuffer) ||
        !Resolve("alUnmapBufferSOFT", output.unmapBuffer)) {
        // All or none: Mapped() tests mapBuffer alone, so a set lacking only unmapBuffer would
        // still count as mapped.
        output.bufferStorage = nullptr;
        output.mapBuffer = nullptr;
        output.unmapBuffer = nullptr;
        output.flushMappedBuffer = nullptr;
    }
}

}  // namespace

// Builds key and value pairs closed by a single 0: 44100 with HRTF present gives {0x20003, 0,
// 0x1992, 0, ALC_FREQUENCY, 44100, 0}.
std::vector<ALCint> OutputAttributes(ALCdevice* device, ALCint frequency) {
    // Nothing here uses effects: buffers need no auxiliary sends.
    std::vector<ALCint> attributes = {AudioMaxAuxiliarySends, 0};
    if (alcIsExtensionPresent(device, "ALC_SOFT_HRTF"))
        attributes.insert(attributes.end(), {AudioHrtf, ALC_FALSE});
    if (frequency > 0)
        attributes.insert(attributes.end(), {ALC_FREQUENCY, frequency});
    attributes.push_back(0);
    return attributes;
}

std::unique_ptr<AudioDevice> AudioDevice::Create(int frequency) {
    KeepHrtfSearchOutOfGameFolder();
    auto output = std::make_shared<AudioOutput>();
    output->device = alcOpenDevice(nullptr);
    if (!output->device)
        return nullptr;
    output->context =
        alcCreateContext(output->device, OutputAttributes(output->device, frequency).data());
    // An OpenAL without effects (the browser's) refuses the attributes.
    if (!output->context)
        output->context = alcCreateContext(output->device, nullptr);
    // The context must be current before ResolveMapping, whose extension queries act on the
    // current one. On this and the earlier return, the AudioOutput destructor releases whatever
    // was opened.
    if (!output->context || !output->Select())
        return nullptr;
    ResolveMapping(*output);
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(output)));
}

AudioResult AudioDevice::SetCooperativeLevel(WindowHandle, int level) {
    return level >= 1 && level <= 4 ? AudioResult::Ok : AudioResult::Failed;
}

namespace {

// The frame size must match exactly: 16-bit stereo needs a blockAlign of 2 * 16 / 8 = 4.
bool IsPlayablePcm(const WaveFormat& format) {
    return IsMixablePcm(format) && format.blockAlign == format.channels * format.bitsPerSample / 8;
}

}  // namespace

AudioResult AudioDevice::CreateBuffer(const AudioBufferDesc& desc,
                                      std::unique_ptr<AudioBuffer>& buffer) {
    buffer.reset();
    // A primary buffer gets neither source nor storage here, and a description with a size or a
    // format is refused.
    if (desc.flags & AudioCapsPrimaryBuffer) {
        if (desc.bytes != 0 || desc.format)
            return AudioResult::Failed;
        buffer.reset(new AudioBuffer(output, desc.flags));
        return AudioResult::Ok;
    }
    AudioResult answer = AudioCreateAnswer();
    if (answer != AudioResult::Ok)
        return answer;
    // The null test precedes the dereference, and Select comes last, so a refused description does
    // not switch contexts.
    if (!desc.format || !IsPlayablePcm(*desc.format) || desc.bytes < AudioBufferMinBytes ||
        desc.bytes > AudioBufferMaxBytes || !output->Select()) {
        return AudioResult::Failed;
    }
    std::unique_ptr<AudioBuffer> created(new AudioBuffer(output, desc.flags));
    created->format = *desc.format;
    created->size = desc.bytes;
    if (created->CreateSource() != AudioResult::Ok)
        return AudioResult::Failed;
    created->storage = std::make_shared<AudioStorage>(output);
    alGenBuffers(1, &created->storage->alBuffer);
    if (alGetError() != AL_NO_ERROR) {
        // Generation failed, so the storage is left holding no buffer name when it is destroyed.
        created->storage->alBuffer = 0;
        return AudioResult::Failed;
    }
    if (created->CreateStorage() != AudioResult::Ok)
        return AudioResult::Failed;
    buffer = std::move(created);
    return AudioResult::Ok;
}

AudioResult AudioDevice::DuplicateBuffer(const AudioBuffer& original,
                                         std::unique_ptr<AudioBuffer>& duplicate) {
    duplicate.reset();
    // Storage can be shared only within one output, since OpenAL buffer names belong to the device
    // that made them.
    if ((original.flags & AudioCapsPrimaryBuffer) || !original.storage ||
        original.output != output || !output->Select()) {
        return AudioResult::Failed;
    }
    std::unique_ptr<AudioBuffer> made(new AudioBuffer(output, original.flags));
    made->format = original.format;
    made->size = original.size;
    // The shared samples already have their layout, so the flag is copied with them and
    // CreateStorage is not run again.
    made->monoAsStereo = original.monoAsStereo;
    made->storage = original.storage;
    if (made->CreateSource() != AudioResult::Ok)
        return AudioResult::Failed;
    alSourcei(made->source, AL_BUFFER, static_cast<ALint>(made->storage->alBuffer));
    if (alGetError() != AL_NO_ERROR)
        return AudioResult::Failed;
    duplicate = std::move(made);
    return AudioResult::Ok;
}

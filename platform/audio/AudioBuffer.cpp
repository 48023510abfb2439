// Stands in for a DirectSound buffer on an OpenAL source with one OpenAL buffer whose storage
// stays mapped: a lock hands out OpenAL's own bytes, so the samples exist once. Where OpenAL
// cannot map (the browser), the buffer keeps its own copy and unlock uploads it. A duplicate is
// a second source on the same OpenAL buffer. DirectSound's rules are kept where OpenAL's differ:
// a second play of a playing buffer changes only its looping, stop keeps the position. Leaves
// out write cursors, and the primary buffer's bytes (the mixer owns them).

#include <AL/al.h>
#include <AL/alc.h>

#include <cstring>

#include "platform/audio/AudioAnswers.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/MonoStorage.h"

AudioBuffer::AudioBuffer(std::shared_ptr<AudioOutput> output, std::uint32_t flags)
    : output(std::move(output)), flags(flags) {}

AudioBuffer::~AudioBuffer() {
    // The source lets go of the samples first: OpenAL deletes no buffer a source holds, and
    // the storage goes with the last buffer that plays it.
    if (source && output->Select()) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }
}

AudioStorage::~AudioStorage() {
    if (alBuffer && output->Select()) {
        if (bytes && output->Mapped())
            output->unmapBuffer(alBuffer);
        alDeleteBuffers(1, &alBuffer);
    }
}

AudioResult AudioBuffer::CreateSource() {
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        source = 0;
        return AudioResult::Failed;
    }
    // Sounds are heard as they are, not placed in space: their channels go straight to the
    // outputs, past the panning, HRTF and stereo encoding a player's configuration may set.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    if (alIsExtensionPresent("AL_SOFT_direct_channels"))
        alSourcei(source, AudioDirectChannels, AL_TRUE);
    if (alIsExtensionPresent("AL_SOFT_source_spatialize"))
        alSourcei(source, AudioSourceSpatialize, AL_FALSE);
    return AudioResult::Ok;
}

std::uint32_t AudioBuffer::StoredBytes() const {
    return storage ? storage->storageBytes : 0;
}

AudioBuffer* AudioBuffer::QueryVersion8() {
    return (flags & AudioCapsPrimaryBuffer) ? nullptr : this;
}

AudioResult AudioBuffer::SetFormat(const WaveFormat& wanted) {
    if (!(flags & AudioCapsPrimaryBuffer))
        return AudioResult::Failed;
    if (!IsMixablePcm(wanted))
        return AudioResult::Failed;
    // OpenAL mixes in floating point and picks the channel layout of the output itself; the
    // rate is what can be asked of an open device. A reset stops and restarts the output (its
    // mixing thread joined, a sound server's stream made anew): one already at the rate runs on.
    auto reset =
        reinterpret_cast<AudioResetDevice>(alcGetProcAddress(output->device, "alcResetDeviceSOFT"));
    ALCint frequency = 0;
    alcGetIntegerv(output->device, ALC_FREQUENCY, 1, &frequency);
    if (reset && frequency != static_cast<ALCint>(wanted.samplesPerSecond)) {
        std::vector<ALCint> attributes =
            OutputAttributes(output->device, static_cast<ALCint>(wanted.samplesPerSecond));
        if (!reset(output->device, attributes.data()))
            return AudioResult::Failed;
    }
    format = wanted;
    return AudioResult::Ok;
}

AudioResult AudioBuffer::CreateStorage() {
    if (!output->Select())
        return AudioResult::Failed;
    monoAsStereo = format.channels == 1;
    ALenum alFormat = format.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
    // OpenAL takes whole sample frames: a part frame at the end is padded with silence.
    std::uint32_t frame = format.blockAlign;
    std::uint64_t padded = (static_cast<std::uint64_t>(size) + frame - 1) / frame * frame;
    AudioStorage& held = *storage;
    held.storageBytes = static_cast<std::uint32_t>(padded * (monoAsStereo ? 2 : 1));
    std::uint8_t silence = format.bitsPerSample == 8 ? 0x80 : 0;
    if (!output->Mapped()) {
        held.copy.assign(held.storageBytes, silence);
        held.bytes = held.copy.data();
        return UploadCopy();
    }
    ALuint access = AudioMapRead | AudioMapWrite | AudioMapPersistent;
    alGetError();
    output->bufferStorage(held.alBuffer, alFormat, nullptr, static_cast<ALsizei>(held.storageBytes),
                          static_cast<ALsizei>(format.samplesPerSecond), access);
    if (alGetError() != AL_NO_ERROR)
        return AudioResult::Failed;
    held.bytes = static_cast<std::uint8_t*>(
        output->mapBuffer(held.alBuffer, 0, static_cast<ALsizei>(held.storageBytes), access));
    if (!held.bytes)
        return AudioResult::Failed;
    std::memset(held.bytes, silence, held.storageBytes);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(held.alBuffer));
    return alGetError() == AL_NO_ERROR ? AudioResult::Ok : AudioResult::Failed;
}

AudioResult AudioBuffer::Play(std::uint32_t playFlags) {
    if (lost)
        return AudioResult::BufferLost;
    if (flags & AudioCapsPrimaryBuffer)
        return AudioResult::Ok;  // the mixer always runs
    if (!output->Select())
        return AudioResult::Failed;
    alGetError();
    alSourcei(source, AL_LOOPING, (playFlags & AudioPlayLooping) ? AL_TRUE : AL_FALSE);
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // OpenAL would restart a playing source; DirectSound lets it play on.
    if (state != AL_PLAYING)
        alSourcePlay(source);
    pendingOffset = 0;
    return alGetError() == AL_NO_ERROR ? AudioResult::Ok : AudioResult::Failed;
}

AudioResult AudioBuffer::Stop() {
    if (flags & AudioCapsPrimaryBuffer)
        return AudioResult::Ok;
    if (!output->Select())
        return AudioResult::Failed;
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        alSourcePause(source);
    return AudioResult::Ok;
}

AudioResult AudioBuffer::SetCurrentPosition(std::uint32_t offset) {
    if ((flags & AudioCapsPrimaryBuffer) || offset >= size || !output->Select()) {
        return AudioResult::Failed;
    }
    offset -= offset % format.blockAlign;
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
        // Rewinding makes the new position the start of the next play, even after the end.
        alSourceRewind(source);
        pendingOffset = offset;
    }
    alSourcei(source, AL_BYTE_OFFSET, static_cast<ALint>(offset * (monoAsStereo ? 2 : 1)));
    return AudioResult::Ok;
}

AudioResult AudioBuffer::GetCurrentPosition(std::uint32_t& offset) {
    offset = 0;
    if ((flags & AudioCapsPrimaryBuffer) || !output->Select())
        return AudioResult::Failed;
    ALint state = AL_INITIAL;
    ALint played = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alGetSourcei(source, AL_BYTE_OFFSET, &played);
    if (monoAsStereo)
        played /= 2;
    if (state == AL_INITIAL)
        played = static_cast<ALint>(pendingOffset);
    offset = static_cast<std::uint32_t>(played);
    return AudioResult::Ok;
}

AudioResult AudioBuffer::GetStatus(std::uint32_t& status) {
    status = 0;
    if (flags & AudioCapsPrimaryBuffer) {
        status = AudioStatusPlaying | AudioStatusLooping;
        return AudioResult::Ok;
    }
    if (!output->Select())
        return AudioResult::Failed;
    ALint state = AL_INITIAL;
    ALint looping = AL_FALSE;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alGetSourcei(source, AL_LOOPING, &looping);
    if (state == AL_PLAYING) {
        status = AudioStatusPlaying | (looping ? AudioStatusLooping : 0);
    }
    return AudioResult::Ok;
}

AudioResult AudioBuffer::Lock(std::uint32_t offset, std::uint32_t count, void** first,
                              std::uint32_t* firstBytes, void** second,
                              std::uint32_t* secondBytes) {
    if (!first || !firstBytes)
        return AudioResult::Failed;
    *first = nullptr;
    *firstBytes = 0;
    if (second)
        *second = nullptr;
    if (secondBytes)
        *secondBytes = 0;
    if (lost)
        return AudioResult::BufferLost;
    if (flags & AudioCapsPrimaryBuffer)
        return AudioResult::Failed;
    AudioResult answer = AudioLockAnswer();
    if (answer == AudioResult::BufferLost)
        lost = true;
    if (answer != AudioResult::Ok)
        return answer;
    if (locked || offset >= size || count > size)
        return AudioResult::Failed;
    // A copy is handed to OpenAL only while no other source holds the samples.
    if (!output->Mapped() && storage.use_count() > 1)
        return AudioResult::Failed;
    std::uint8_t* bytes = storage->bytes;
    std::uint32_t tail = size - offset;
    if (count > tail && (!second || !secondBytes))
        return AudioResult::Failed;
    std::uint32_t head = count < tail ? count : tail;
    *firstBytes = head;
    if (count > tail)
        *secondBytes = count - head;
    if (monoAsStereo) {
        // The copy holds the range in order: the part from `offset` on, then the wrapped part.
        lockCopy.resize(count);
        std::uint32_t sampleBytes = format.bitsPerSample / 8;
        ReadMonoFromStereo(bytes, sampleBytes, offset, lockCopy.data(), head);
        ReadMonoFromStereo(bytes, sampleBytes, 0, lockCopy.data() + head, count - head);
        lockOffset = offset;
        lockFirst = head;
        lockSecond = count - head;
        *first = lockCopy.data();
        if (count > tail)
            *second = lockCopy.data() + head;
    } else {
        *first = bytes + offset;
        if (count > tail)
            *second = bytes;
    }
    locked = true;
    return AudioResult::Ok;
}

AudioResult AudioBuffer::UploadCopy() {
    // OpenAL takes new data only for a buffer no source holds, and a source lets go of its
    // buffer only when stopped: the state and position are put back around the upload.
    ALint state = AL_INITIAL, offset = 0;
    alGetError();
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alGetSourcei(source, AL_BYTE_OFFSET, &offset);
    if (state != AL_INITIAL)
        alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    ALenum alFormat = format.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
    const AudioStorage& held = *storage;
    alBufferData(held.alBuffer, alFormat, held.copy.data(), static_cast<ALsizei>(held.copy.size()),
                 static_cast<ALsizei>(format.samplesPerSecond));
    alSourcei(source, AL_BUFFER, static_cast<ALint>(held.alBuffer));
    if (state == AL_PLAYING || state == AL_PAUSED) {
        alSourcei(source, AL_BYTE_OFFSET, offset);
        alSourcePlay(source);
        if (state == AL_PAUSED)
            alSourcePause(source);
    } else if (state == AL_STOPPED) {
        alSourceRewind(source);
        alSourcei(source, AL_BYTE_OFFSET, offset);
    }
    return alGetError() == AL_NO_ERROR ? AudioResult::Ok : AudioResult::Failed;
}

AudioResult AudioBuffer::Unlock(void*, std::uint32_t, void*, std::uint32_t) {
    if (!locked)
        return AudioResult::Failed;
    locked = false;
    if (monoAsStereo) {
        std::uint32_t sampleBytes = format.bitsPerSample / 8;
        WriteMonoAsStereo(storage->bytes, sampleBytes, lockOffset, lockCopy.data(), lockFirst);
        WriteMonoAsStereo(storage->bytes, sampleBytes, 0, lockCopy.data() + lockFirst, lockSecond);
        lockCopy = {};
    }
    if (!output->Mapped())
        return output->Select() ? UploadCopy() : AudioResult::Failed;
    // The mixer reads the mapped bytes themselves; the flush makes the writes visible to it.
    if (output->flushMappedBuffer && output->Select()) {
        output->flushMappedBuffer(storage->alBuffer, 0,
                                  static_cast<ALsizei>(storage->storageBytes));
    }
    return AudioResult::Ok;
}

AudioResult AudioBuffer::Restore() {
    lost = false;
    return AudioResult::Ok;
}

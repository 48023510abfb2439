#pragma once
// The OpenAL Soft device and context that a sound device and all its buffers share; closed
// when the last of them goes. Internal to the audio layer.

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/NonCopyable.h"
#include "platform/WaveFormat.h"

// Emscripten's OpenAL headers name no calling convention.
#ifndef AL_APIENTRY
#define AL_APIENTRY
#endif
#ifndef ALC_APIENTRY
#define ALC_APIENTRY
#endif

struct AudioOutput {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Buffer storage that stays mapped while it plays (OpenAL Soft's map-buffer extension), so
    // OpenAL's copy of the samples is the only one. Without the extension (the browser's
    // OpenAL) these stay null and each buffer keeps its own copy, handed over at unlock.
    void(AL_APIENTRY* bufferStorage)(ALuint, ALenum, const ALvoid*, ALsizei, ALsizei,
                                     ALuint) = nullptr;
    void*(AL_APIENTRY* mapBuffer)(ALuint, ALsizei, ALsizei, ALuint) = nullptr;
    void(AL_APIENTRY* unmapBuffer)(ALuint) = nullptr;
    void(AL_APIENTRY* flushMappedBuffer)(ALuint, ALsizei, ALsizei) = nullptr;

    bool Mapped() const { return mapBuffer != nullptr; }

    ~AudioOutput();
    // Makes this context current, since OpenAL calls act on the current one.
    bool Select() const;
};

// The samples of a buffer and of its duplicates: one OpenAL buffer, mapped or fed from `copy`,
// given back when the last source that plays it is gone.
struct AudioStorage : NonCopyable {
    explicit AudioStorage(std::shared_ptr<AudioOutput> output) : output(std::move(output)) {}
    ~AudioStorage();

    std::shared_ptr<AudioOutput> output;
    ALuint alBuffer = 0;
    std::uint8_t* bytes = nullptr;   // OpenAL's storage, mapped, or `copy`; whole frames, padded up
    std::vector<std::uint8_t> copy;  // only where OpenAL cannot map
    std::uint32_t storageBytes = 0;
};

// The attributes of the game's context and of every reset of its device: no effect sends, and
// no HRTF whatever the player's configuration says; `frequency` 0 leaves the rate to the device.
std::vector<ALCint> OutputAttributes(ALCdevice* device, ALCint frequency);

// OpenAL Soft's extension values used here, by their numbers: the extension headers are not
// everywhere OpenAL is (the browser's OpenAL has none of the extensions).
constexpr ALCint AudioMaxAuxiliarySends = 0x20003;
constexpr ALCint AudioHrtf = 0x1992;
constexpr ALenum AudioDirectChannels = 0x1033;
constexpr ALenum AudioSourceSpatialize = 0x1214;
using AudioResetDevice = ALCboolean(ALC_APIENTRY*)(ALCdevice*, const ALCint*);

// The map-buffer extension's access bits.
constexpr ALuint AudioMapRead = 0x1;
constexpr ALuint AudioMapWrite = 0x2;
constexpr ALuint AudioMapPersistent = 0x4;

// Samples the mixer takes: PCM of 1 or 2 channels, 8 or 16 bits, at a rate an output plays.
inline bool IsMixablePcm(const WaveFormat& format) {
    return format.formatTag == WaveFormatPcm && (format.channels == 1 || format.channels == 2) &&
           (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
           format.samplesPerSecond > 0 && format.samplesPerSecond <= WaveMaxSamplesPerSecond;
}

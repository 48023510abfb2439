#pragma once
// One sound buffer of the device: a WAV file's samples in a secondary buffer of their own
// format, or the primary buffer that carries the output format. Used by the sound slots and by
// the animations' cue sounds.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/FileHandle.h"
#include "platform/NonCopyable.h"
#include "platform/audio/AudioDevice.h"
#include "sound/WaveData.h"

// The buffer's capability record (its size field is 20, as the device expects).
struct SoundBufferCaps {
    std::uint32_t size = 20;
    std::uint32_t flags = 0;
    std::uint32_t bufferBytes = 0;
    std::uint32_t unlockTransferRate = 0;
    std::uint32_t playCpuOverhead = 0;
};

class SoundBuffer : NonCopyable {
  public:
    SoundBuffer() = default;
    ~SoundBuffer();

    // Reads a ".WAV" file (any case) into a new secondary buffer. `unused` is kept for the
    // callers; `freeAfterUpload` drops the PCM copy once the buffer holds it.
    int Load(AudioDevice* device, std::string_view path, int unused, int freeAfterUpload);
    // The two steps of Load, for a caller that looks at the file between them: opens a data
    // file whose name ends in ".WAV" (any case), then reads it into a new secondary buffer,
    // refusing one of more than `maxBytes` of samples before they are made.
    static int OpenWave(std::string_view path, ReadOnlyFile& file);
    int LoadOpen(AudioDevice* device, ReadOnlyFile& file, int freeAfterUpload,
                 std::uint32_t maxBytes = WaveData::MaxBytes);
    // A secondary buffer that plays the samples of `original` without a copy of them, with a
    // position of its own (DirectSound's duplicate); it starts stopped at the beginning.
    int Duplicate(AudioDevice* device, const SoundBuffer& original);
    int Create(AudioDevice* device, const WaveFormat& format, std::int32_t bytes, int primary);
    int Release();
    int Play(int loop);
    int Stop();
    int Rewind();

    std::unique_ptr<AudioBuffer> buffer;
    AudioBuffer* buffer8 = nullptr;  // the same buffer; only secondary buffers have it
    SoundBufferCaps caps;
    WaveData wave;

  private:
    bool IsPrimary() const { return (caps.flags & AudioCapsPrimaryBuffer) != 0; }
};

#pragma once
// Stands in for DirectSound 8 on OpenAL Soft: one output device, a primary buffer that carries
// the output format, and secondary buffers of their own PCM format that the device mixes.
// Does: PCM of 1 or 2 channels, 8 or 16 bits, any rate; DirectSound's play, stop and position
// rules (a second play changes only the looping, stop keeps the position) and its level:
// samples reach the outputs as they are, a mono buffer at full level on both channels, whatever
// HRTF or stereo encoding the player's OpenAL configuration asks for; locks on the buffer's own
// bytes; nothing depends on window focus; one master volume over everything (the player's).
// Duplicates share their original's samples, each with its own position and looping.
// Does not: 3D sound, a buffer's own volume, pan, frequency, effects, notifications, capture,
// compressed formats (the codec layer decodes those first); locks on shared samples where
// OpenAL cannot map them (the browser).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/NonCopyable.h"
#include "platform/WaveFormat.h"
#include "platform/WindowHandle.h"

enum class AudioResult { Ok, Failed, BufferTooSmall, BufferLost };

// Buffer capability flags, with DirectSound's values.
constexpr std::uint32_t AudioCapsPrimaryBuffer = 0x00000001;
constexpr std::uint32_t AudioCapsStatic = 0x00000002;
constexpr std::uint32_t AudioCapsLocSoftware = 0x00000008;
constexpr std::uint32_t AudioCapsCtrl3D = 0x00000010;
constexpr std::uint32_t AudioCapsCtrlFrequency = 0x00000020;
constexpr std::uint32_t AudioCapsCtrlPan = 0x00000040;
constexpr std::uint32_t AudioCapsCtrlVolume = 0x00000080;
constexpr std::uint32_t AudioCapsGlobalFocus = 0x00008000;
constexpr std::uint32_t AudioCapsGetCurrentPosition2 = 0x00010000;
constexpr std::uint32_t AudioCapsLocDefer = 0x00040000;

constexpr std::uint32_t AudioPlayLooping = 0x1;
constexpr std::uint32_t AudioStatusPlaying = 0x1;
constexpr std::uint32_t AudioStatusLooping = 0x4;

// Smallest and largest secondary buffer, in bytes.
constexpr std::uint32_t AudioBufferMinBytes = 4;
constexpr std::uint32_t AudioBufferMaxBytes = 0x0FFFFFFF;

struct AudioBufferDesc {
    std::uint32_t flags = 0;
    std::uint32_t bytes = 0;
    const WaveFormat* format = nullptr;  // none for the primary buffer
};

struct AudioOutput;
struct AudioStorage;

class AudioBuffer : NonCopyable {
  public:
    ~AudioBuffer();

    std::uint32_t Flags() const { return flags; }
    // What the samples take in the mixer (a mono buffer is stored as stereo); a duplicate
    // takes nothing of its own.
    std::uint32_t StoredBytes() const;
    // The version-8 interface of a secondary buffer: the same object; null for the primary.
    AudioBuffer* QueryVersion8();
    // Primary only: sets the output format of the device.
    AudioResult SetFormat(const WaveFormat& format);
    // Plays from the current position; a buffer already playing only takes the new looping.
    AudioResult Play(std::uint32_t flags);
    // Stops, keeping the position.
    AudioResult Stop();
    AudioResult SetCurrentPosition(std::uint32_t offset);
    AudioResult GetCurrentPosition(std::uint32_t& offset);
    AudioResult GetStatus(std::uint32_t& status);
    // Gives one or two writable regions of the buffer's bytes, the second when the range wraps;
    // the bytes of a duplicate are its original's.
    AudioResult Lock(std::uint32_t offset, std::uint32_t bytes, void** first,
                     std::uint32_t* firstBytes, void** second, std::uint32_t* secondBytes);
    // Hands the bytes to the mixer.
    AudioResult Unlock(void* first, std::uint32_t firstBytes, void* second,
                       std::uint32_t secondBytes);
    AudioResult Restore();

  private:
    friend class AudioDevice;
    AudioBuffer(std::shared_ptr<AudioOutput> output, std::uint32_t flags);
    // The OpenAL source that plays the buffer, its channels straight to the outputs.
    AudioResult CreateSource();
    // Gives OpenAL the buffer's storage, silent, and maps it for the storage's lifetime.
    AudioResult CreateStorage();
    // Hands the copy to OpenAL, keeping the source's state and position.
    AudioResult UploadCopy();

    std::shared_ptr<AudioOutput> output;
    std::uint32_t flags = 0;
    WaveFormat format;
    std::uint32_t size = 0;
    std::shared_ptr<AudioStorage> storage;  // shared with the duplicates
    // A mono buffer is stored as stereo (platform/audio/MonoStorage.h); a lock then hands out a
    // copy of the locked range in the mono layout, written back by the unlock.
    bool monoAsStereo = false;
    std::vector<std::uint8_t> lockCopy;
    std::uint32_t lockOffset = 0, lockFirst = 0, lockSecond = 0;
    unsigned int source = 0;
    std::uint32_t pendingOffset = 0;
    bool locked = false;
    bool lost = false;
};

class AudioDevice : NonCopyable {
  public:
    ~AudioDevice();

    // Opens the default output; null when no output device opens. A `frequency` (samples a
    // second) asks the output for the primary buffer's rate at once, so that setting that format
    // later need not reset a running output.
    static std::unique_ptr<AudioDevice> Create(int frequency = 0);
    // Levels 1 (normal) to 4 (write primary) are accepted; the window is not needed here.
    AudioResult SetCooperativeLevel(WindowHandle window, int level);
    AudioResult CreateBuffer(const AudioBufferDesc& desc, std::unique_ptr<AudioBuffer>& buffer);
    // A secondary buffer that plays the samples of `original` (stored once, for both), with
    // a position and looping of its own; it starts stopped at the beginning.
    AudioResult DuplicateBuffer(const AudioBuffer& original,
                                std::unique_ptr<AudioBuffer>& duplicate);
    // The level of everything the device plays, 0 (silent) to 1 (as the samples are): the
    // player's master volume, which DirectSound left to the system mixer.
    void SetMasterGain(float gain);

  private:
    explicit AudioDevice(std::shared_ptr<AudioOutput> output);
    std::shared_ptr<AudioOutput> output;
};

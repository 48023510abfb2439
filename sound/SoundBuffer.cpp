/*
 * Fills device buffers with WAV samples and controls their playback. Loading reads the file into
 * wave, creates a silent secondary buffer of that format, and copies the samples in under a lock;
 * a duplicate skips the reading and shares another buffer's samples. The flags kept in caps tell
 * the primary buffer from the secondary ones, and playing, stopping and rewinding depend on them.
 * Methods answer 1 for success and 0 for failure, and an object must be released before it can
 * take a new secondary buffer.
 */
#include "sound/SoundBuffer.h"

#include <cstring>

#include "platform/Files.h"

namespace {

constexpr std::uint32_t PrimaryFlags =
    AudioCapsPrimaryBuffer | AudioCapsCtrl3D | AudioCapsCtrlVolume;
// Global focus keeps every sound audible while the window is in the background.
constexpr std::uint32_t SecondaryFlags = AudioCapsLocSoftware | AudioCapsCtrlFrequency |
                                         AudioCapsCtrlPan | AudioCapsCtrlVolume |
                                         AudioCapsGlobalFocus | AudioCapsGetCurrentPosition2;
constexpr std::uint32_t ManyChannelFlags = AudioCapsStatic | AudioCapsCtrlFrequency |
                                           AudioCapsCtrlPan | AudioCapsCtrlVolume |
                                           AudioCapsGlobalFocus | AudioCapsLocDefer;
// Pins the combined values, so a change to any flag above stops the build.
static_assert(PrimaryFlags == 0x91 && SecondaryFlags == 0x180E8 && ManyChannelFlags == 0x480E2);

}  // namespace

SoundBuffer::~SoundBuffer() {
    Release();
}

int SoundBuffer::Create(AudioDevice* device, const WaveFormat& format, std::int32_t bytes,
                        int primary) {
    // buffer8 is set only for secondary buffers, so one that is in use must be released first,
    // while a primary buffer can be created again over itself.
    if (buffer8 || !device)
        return 0;
    buffer.reset();
    caps = SoundBufferCaps{};
    if (primary) {
        AudioBufferDesc desc;
        // A primary buffer is described without a size or a format; the format follows through
        // SetFormat.
        desc.flags = PrimaryFlags;
        if (device->CreateBuffer(desc, buffer) != AudioResult::Ok)
            return 0;
        caps.flags = desc.flags;
        if (buffer->SetFormat(format) != AudioResult::Ok)
            return 0;
        Play(1);
        return 1;
    }
    if (bytes < 0)
        return 0;
    WaveFormat pcm = format;
    // The samples are already decoded by the time they get here, so the tag is PCM whatever the
    // caller's format says.
    pcm.formatTag = WaveFormatPcm;
    AudioBufferDesc desc;
    desc.flags = pcm.channels <= 2 ? SecondaryFlags : ManyChannelFlags;
    desc.bytes = static_cast<std::uint32_t>(bytes);
    desc.format = &pcm;
    AudioResult made = device->CreateBuffer(desc, buffer);
    // A device that wants larger buffers gets 64 KiB, then 128 KiB.
    for (std::uint32_t larger : {65536u, 131072u}) {
        if (made != AudioResult::BufferTooSmall)
            break;
        // A sound of 1000 bytes may thus end up in a buffer of 65536, and caps.bufferBytes records
        // the larger size.
        desc.bytes = larger;
        made = device->CreateBuffer(desc, buffer);
    }
    if (made != AudioResult::Ok) {
        buffer.reset();
        return 0;
    }
    caps.flags = desc.flags;
    caps.bufferBytes = desc.bytes;
    void* first = nullptr;
    void* second = nullptr;
    std::uint32_t firstBytes = 0;
    std::uint32_t secondBytes = 0;
    // Locks the whole buffer, not just the requested bytes: LoadOpen copies only the file's
    // samples, and whatever lies behind them has to be silent. The device may hand the range out
    // in two parts, the second null if there is none.
    if (buffer->Lock(0, desc.bytes, &first, &firstBytes, &second, &secondBytes) !=
        AudioResult::Ok) {
        buffer.reset();
        return 0;
    }
    // Silence: 8-bit samples are unsigned.
    int silence = pcm.bitsPerSample == 8 ? 0x80 : 0;
    std::memset(first, silence, firstBytes);
    if (second)
        std::memset(second, silence, secondBytes);
    buffer->Unlock(first, firstBytes, second, secondBytes);
    buffer8 = buffer->QueryVersion8();
    return 1;
}

int SoundBuffer::Load(AudioDevice* device, std::string_view path, int, int freeAfterUpload) {
    // Released before the file is opened, so a failed load leaves the object empty instead of
    // holding the previous sound.
    Release();
    ReadOnlyFile file;
    if (!OpenWave(path, file))
        return 0;
    return LoadOpen(device, file, freeAfterUpload);
}

int SoundBuffer::OpenWave(std::string_view path, ReadOnlyFile& file) {
    // Closed first, so a name with another ending doesn't leave an earlier file open.
    file.Close();
    return EndsWithIgnoringAsciiCase(path, ".WAV") && OpenDataFile(path, file) ? 1 : 0;
}

// Copies the capability record along with the shared samples, so IsPrimary works on the duplicate
// too. Its own wave stays empty.
int SoundBuffer::Duplicate(AudioDevice* device, const SoundBuffer& original) {
    Release();
    if (!device || !original.buffer || original.IsPrimary())
        return 0;
    if (device->DuplicateBuffer(*original.buffer, buffer) != AudioResult::Ok)
        return 0;
    caps = original.caps;
    buffer8 = buffer->QueryVersion8();
    return 1;
}

int SoundBuffer::LoadOpen(AudioDevice* device, ReadOnlyFile& file, int freeAfterUpload,
                          std::uint32_t maxBytes) {
    Release();
    // The stream is handed over here and LoadOpenFile closes it, whether or not the parse
    // succeeds.
    if (!wave.LoadOpenFile(file.ReleaseAsStream(), maxBytes))
        return 0;
    if (!Create(device, wave.format, wave.size, 0))
        return 0;
    // Only the bytes the file gave are copied, never more than the buffer holds.
    std::uint32_t count = static_cast<std::uint32_t>(wave.size);
    void* first = nullptr;
    void* second = nullptr;
    std::uint32_t firstBytes = 0;
    std::uint32_t secondBytes = 0;
    AudioResult locked = buffer->Lock(0, count, &first, &firstBytes, &second, &secondBytes);
    // A lost buffer has to be restored before it can be locked; this is tried once, and a second
    // failure ends the load.
    if (locked == AudioResult::BufferLost) {
        buffer->Restore();
        locked = buffer->Lock(0, count, &first, &firstBytes, &second, &secondBytes);
    }
    if (locked != AudioResult::Ok) {
        // A buffer that never got its samples would play silence and report success.
        Release();
        return 0;
    }
    std::memcpy(first, wave.data.data(), firstBytes);
    // The second part continues where the first stopped: if 1000 bytes are split into 600 and 400,
    // it starts at sample byte 600.
    if (second)
        std::memcpy(second, wave.data.data() + firstBytes, secondBytes);
    buffer->Unlock(first, firstBytes, second, secondBytes);
    // This empties the samples and sets wave.size to 0, but wave.format stays. Otherwise the copy
    // is kept until Release.
    if (freeAfterUpload)
        wave.Free();
    return 1;
}

int SoundBuffer::Release() {
    // Stop comes before caps is reset, because it asks IsPrimary. buffer8 points to the object
    // that buffer owns, so it is cleared before that is destroyed.
    Stop();
    buffer8 = nullptr;
    buffer.reset();
    caps = SoundBufferCaps{};
    wave.Free();
    return 1;
}

int SoundBuffer::Play(int loop) {
    if (!buffer)
        return 0;
    // DirectSound accepts a primary buffer only as looping, so the flag is set there even when
    // loop is 0.
    std::uint32_t flags = (loop || IsPrimary()) ? AudioPlayLooping : 0;
    return buffer->Play(flags) == AudioResult::Ok ? 1 : 0;
}

int SoundBuffer::Stop() {
    // The primary buffer is refused here and keeps running until it is released.
    if (!buffer || IsPrimary())
        return 0;
    return buffer->Stop() == AudioResult::Ok ? 1 : 0;
}

// Leaves the sound stopped at its beginning; Play has to be called to hear it again. If the stop
// fails, the position is not touched.
int SoundBuffer::Rewind() {
    if (!buffer || IsPrimary())
        return 0;
    if (buffer->Stop() != AudioResult::Ok)
        return 0;
    return buffer->SetCurrentPosition(0) == AudioResult::Ok ? 1 : 0;
}

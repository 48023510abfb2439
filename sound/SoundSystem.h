#pragma once
// The program's one sound device: the output opened at the program's format, its primary
// buffer, and 100 numbered slots that the scenes fill with WAV files and play by number.
// Without a device every slot operation does nothing and answers 0.

#include <future>
#include <memory>
#include <string_view>

#include "platform/NonCopyable.h"
#include "platform/WindowHandle.h"
#include "platform/audio/AudioDevice.h"
#include "sound/SoundBuffer.h"

class SoundSystem : NonCopyable {
  public:
    static constexpr int SlotCount = 100;

    SoundSystem() = default;
    ~SoundSystem();

    // Starts opening the output on a thread of its own, so that it overlaps the rest of
    // start-up, at the rate Init will ask for; Init then takes the device it opened instead of
    // opening one.
    void BeginOpening(int samplesPerSecond);
    // 0 when no device opens (the game then runs silent) or when the cooperative level or the
    // output format is refused (the device stays and the slots still play).
    int Init(WindowHandle window, int samplesPerSecond, int bitsPerSample, int channels,
             int cooperativeLevel);
    int Shutdown();
    int LoadSlot(int slot, std::string_view path, int unused, int freeAfterUpload);
    int ReleaseSlots();
    int Play(int slot, int loop);
    int Stop(int slot);
    int Rewind(int slot);
    // The player's master volume, 0 to 1, kept for a device that opens later.
    void SetMasterGain(float gain);

    WindowHandle window = nullptr;
    std::unique_ptr<AudioDevice> device;
    SoundBuffer primary;
    SoundBuffer slots[SlotCount];

  private:
    SoundBuffer* Slot(int slot);

    std::future<std::unique_ptr<AudioDevice>> opening;
    float masterGain = 1.0f;
};

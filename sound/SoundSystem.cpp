#include "sound/SoundSystem.h"

#include <thread>

#include "platform/audio/HrtfSearch.h"

SoundSystem::~SoundSystem() {
    Shutdown();
}

int SoundSystem::Init(WindowHandle window, int samplesPerSecond, int bitsPerSample, int channels,
                      int cooperativeLevel) {
    this->window = window;
    device = opening.valid() ? opening.get() : AudioDevice::Create(samplesPerSecond);
    if (!device)
        return 0;
    device->SetMasterGain(masterGain);
    if (device->SetCooperativeLevel(window, cooperativeLevel) != AudioResult::Ok)
        return 0;
    WaveFormat format;
    format.formatTag = WaveFormatPcm;
    format.channels = static_cast<std::uint16_t>(channels);
    format.samplesPerSecond = static_cast<std::uint32_t>(samplesPerSecond);
    format.bitsPerSample = static_cast<std::uint16_t>(bitsPerSample);
    format.blockAlign = static_cast<std::uint16_t>(bitsPerSample / 8 * channels);
    format.averageBytesPerSecond = format.blockAlign * format.samplesPerSecond;
    return primary.Create(device.get(), format, 0, 1);
}

void SoundSystem::BeginOpening(int samplesPerSecond) {
    // One core, or no threads at all (the browser's build): Init opens it as before.
    if (std::thread::hardware_concurrency() < 2)
        return;
    if (device || opening.valid())
        return;
    // The device's one change to the environment is made here, before its thread starts: glibc
    // may move the environment on a change while the graphics device reads it on this thread.
    KeepHrtfSearchOutOfGameFolder();
    opening = std::async(std::launch::async, &AudioDevice::Create, samplesPerSecond);
}

int SoundSystem::Shutdown() {
    // A device still opening is waited for and closed with the rest.
    if (opening.valid())
        opening.get();
    // The buffers go before the device that made them, and ReleaseSlots does nothing once `device`
    // is null.
    ReleaseSlots();
    primary.Release();
    device.reset();
    return 1;
}

void SoundSystem::SetMasterGain(float gain) {
    masterGain = gain;
    if (device)
        device->SetMasterGain(gain);
}

SoundBuffer* SoundSystem::Slot(int slot) {
    if (!device || slot < 0 || slot >= SlotCount)
        return nullptr;
    return &slots[slot];
}

int SoundSystem::LoadSlot(int slot, std::string_view path, int unused, int freeAfterUpload) {
    SoundBuffer* buffer = Slot(slot);
    return buffer ? buffer->Load(device.get(), path, unused, freeAfterUpload) : 0;
}

int SoundSystem::ReleaseSlots() {
    if (!device)
        return 0;
    for (SoundBuffer& slot : slots)
        slot.Release();
    return 1;
}

int SoundSystem::Play(int slot, int loop) {
    SoundBuffer* buffer = Slot(slot);
    return buffer ? buffer->Play(loop) : 0;
}

int SoundSystem::Stop(int slot) {
    SoundBuffer* buffer = Slot(slot);
    return buffer ? buffer->Stop() : 0;
}

int SoundSystem::Rewind(int slot) {
    SoundBuffer* buffer = Slot(slot);
    return buffer ? buffer->Rewind() : 0;
}

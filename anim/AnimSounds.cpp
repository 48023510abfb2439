// The animation's sound table. Every name is an entry of its own, as the events index them,
// but a file is read once: names that spell it differently get duplicates of the first entry's
// buffer, which share its samples and keep a position of their own, so two cues of one file
// still sound over each other. What the table stores in all is bounded by AnimSoundBytes.

#include "anim/AnimData.h"
#include "platform/Files.h"

int AnimData::AddSound(AudioDevice* sound, const char* name, const char* folder) {
    if (!sound || !name)
        return 0;
    for (const AnimSound& entry : sounds) {
        if (entry.name == name)
            return 1;
    }
    ReadOnlyFile file;
    if (!SoundBuffer::OpenWave(JoinDataPath(folder, name), file))
        return 0;
    AnimSound entry{name, std::make_unique<SoundBuffer>(), file.Identity()};
    for (const AnimSound& loaded : sounds) {
        if (loaded.file.SameFile(entry.file)) {
            if (!entry.buffer->Duplicate(sound, *loaded.buffer))
                return 0;
            sounds.push_back(std::move(entry));
            return 1;
        }
    }
    // The samples are bounded while they are made, and what the mixer stores of them (twice
    // as much for mono) after.
    auto room =
        static_cast<std::uint32_t>(soundBytes < AnimSoundBytes ? AnimSoundBytes - soundBytes : 0);
    if (!entry.buffer->LoadOpen(sound, file, 1, room))
        return 0;
    std::uint32_t stored = entry.buffer->buffer->StoredBytes();
    if (stored > room)
        return 0;
    soundBytes += stored;
    sounds.push_back(std::move(entry));
    return 1;
}

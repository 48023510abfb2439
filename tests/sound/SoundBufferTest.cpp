// The sound device, buffers and slots on OpenAL Soft's null output (and without any output):
// the slot guards, the buffer flags and retries, and DirectSound's play, stop and rewind rules
// seen through the buffer's status and position.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/audio/AudioTestHooks.h"
#include "sound/SoundSystem.h"
#include "tests/sound/AudioProcess.h"
#include "tests/sound/SoundFixtures.h"
#include "tools/datakit/WavWriter.h"

namespace {

// A 16-bit mono tone of `seconds` at 22050 Hz.
std::string WriteTone(const std::string& name, double seconds) {
    std::string path = TestFilePath(name);
    // Mono 16-bit makes two bytes a sample, so the length in bytes is seconds * 22050 * 2: 0.2 s
    // gives 4410 samples and 8820 bytes, the size the slot test expects to find kept.
    WriteWav(path, WavPcm(1, 22050, 16, WavSamples16(Tone(440, seconds, 22050, 1))));
    return path;
}

// Blocks only the calling thread. The output goes on mixing meanwhile, which is what lets a test
// see a position move, or see that it stays put.
void Pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The slot must hold a buffer, as the pointer is followed unchecked: tests assert a successful
// LoadSlot first. The result of GetStatus is dropped, so a call that fails without writing reads
// as 0, the same as a stopped buffer.
std::uint32_t Status(SoundSystem& sound, int slot) {
    std::uint32_t status = 0;
    sound.slots[slot].buffer->GetStatus(status);
    return status;
}

// Needs a loaded slot, as Status does. Playback may move on between two calls, so tests compare
// the position of a playing buffer with >= or > and use equality only once it is stopped.
std::uint32_t Position(SoundSystem& sound, int slot) {
    std::uint32_t position = 0;
    sound.slots[slot].buffer->GetCurrentPosition(position);
    return position;
}

// Runs `body` in a child on the null output, the sound system opened at 44100 Hz, 16-bit stereo.
void WithOpenSound(const std::function<void(SoundSystem&)>& body) {
    RunWithNullOutput([&] {
        SoundSystem sound;
        // ASSERT leaves only this lambda, so `body` is skipped when the sound system does not open
        // and no test goes on to use a null device.
        ASSERT_EQ(sound.Init(nullptr, 44100, 16, 2, 2), 1);
        body(sound);
    });
}

}  // namespace

TEST(SoundSystem, InitOpensThePrimaryBufferAtTheOutputFormat) {
    RunWithNullOutput([] {
        SoundSystem sound;
        ASSERT_EQ(sound.Init(nullptr, 44100, 16, 2, 2), 1);
        ASSERT_NE(sound.device, nullptr);
        ASSERT_NE(sound.primary.buffer, nullptr);
        EXPECT_EQ(sound.primary.caps.flags, 0x91u);
        EXPECT_EQ(sound.primary.caps.size, 20u);
        // The primary buffer carries no version-8 interface, unlike a loaded slot, whose buffer8
        // the next test finds set.
        EXPECT_EQ(sound.primary.buffer8, nullptr);
        std::uint32_t status = 0;
        sound.primary.buffer->GetStatus(status);
        // Nothing here has called Play: Init itself leaves the primary buffer running in a loop.
        EXPECT_EQ(status, AudioStatusPlaying | AudioStatusLooping);
        // The primary buffer is never stopped nor rewound.
        EXPECT_EQ(sound.primary.Stop(), 0);
        EXPECT_EQ(sound.primary.Rewind(), 0);
        // Shutdown drops the device as well as reporting 1, so a null `device` is the sign that
        // the system is closed.
        EXPECT_EQ(sound.Shutdown(), 1);
        EXPECT_EQ(sound.device, nullptr);
    });
}

TEST(SoundSystem, SlotNumbersOutsideTheTableAndBadFilesGiveZero) {
    std::string tone = WriteTone("tone.wav", 0.2);
    std::string lower = WriteTone("music.wav", 0.2);
    // The contents are the same valid WAV data as in tone.wav, so only the name can be the reason
    // for the refusal below.
    std::string other = TestFilePath("tone.mp3");
    WriteWav(other, WavPcm(1, 22050, 16, WavSamples16(Tone(440, 0.2, 22050, 1))));
    WithOpenSound([&](SoundSystem& sound) {
        // The nearest numbers outside either end: slots 0 and 99 load below, so the table runs
        // from 0 to 99. Each call has to check the number before it touches the array.
        for (int slot : {-1, 100}) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(sound.LoadSlot(slot, tone, 1, 1), 0);
            EXPECT_EQ(sound.Play(slot, 0), 0);
            EXPECT_EQ(sound.Stop(slot), 0);
            EXPECT_EQ(sound.Rewind(slot), 0);
        }
        EXPECT_EQ(sound.LoadSlot(0, lower, 1, 1), 1);  // ".wav" in lower case
        EXPECT_EQ(sound.LoadSlot(99, tone, 1, 0), 1);
        EXPECT_EQ(sound.slots[99].wave.size, 8820);  // kept: free-after-upload was clear
        // Slot 0 was loaded with the last argument set, so its file samples were let go once the
        // buffer had them, and the size went back to 0.
        EXPECT_EQ(sound.slots[0].wave.size, 0);
        EXPECT_EQ(sound.slots[0].caps.flags, 0x180E8u);
        EXPECT_NE(sound.slots[0].buffer8, nullptr);
        // A refused load empties the slot: what it held is gone and it plays nothing.
        EXPECT_EQ(sound.LoadSlot(0, other, 1, 1), 0);
        EXPECT_EQ(sound.slots[0].buffer, nullptr);
        EXPECT_EQ(sound.Play(0, 0), 0);
        // Slot 1 was never filled: a missing file leaves it empty, and playing an empty slot gives
        // 0 rather than following a null buffer.
        EXPECT_EQ(sound.LoadSlot(1, TestFilePath("absent.wav"), 1, 1), 0);
        EXPECT_EQ(sound.Play(1, 0), 0);
        // Slot 99 still holds both a buffer and its file samples here, so the release has to clear
        // slots whichever way they were loaded.
        EXPECT_EQ(sound.ReleaseSlots(), 1);
        EXPECT_EQ(sound.slots[99].buffer, nullptr);
    });
}

TEST(SoundSystem, WithoutAnOutputEverySlotCallGivesZero) {
    std::string tone = WriteTone("tone.wav", 0.2);
    RunWithoutOutput([&] {
        SoundSystem sound;
        // Init fails and leaves `device` null, yet the object stays usable: the calls below must
        // notice the missing device themselves and give 0.
        EXPECT_EQ(sound.Init(nullptr, 44100, 16, 2, 2), 0);
        EXPECT_EQ(sound.device, nullptr);
        EXPECT_EQ(sound.LoadSlot(0, tone, 1, 1), 0);
        EXPECT_EQ(sound.slots[0].buffer, nullptr);
        EXPECT_EQ(sound.Play(0, 1), 0);
        EXPECT_EQ(sound.Stop(0), 0);
        EXPECT_EQ(sound.Rewind(0), 0);
        EXPECT_EQ(sound.ReleaseSlots(), 0);
        // Shutdown gives 1 even though nothing was opened, so a caller can run it whatever Init
        // answered. ReleaseSlots just above differs: without a device it gives 0.
        EXPECT_EQ(sound.Shutdown(), 1);
        // An animation's own buffer finds no device either.
        SoundBuffer cue;
        EXPECT_EQ(cue.Load(sound.device.get(), tone, 1, 1), 0);
    });
}

// Init's last argument is 0 here and 2 in the other tests. Init then answers 0 but keeps the
// device open, so its result alone does not tell whether there is sound; a null `device` does.
TEST(SoundSystem, RefusedCooperativeLevelStillPlays) {
    std::string tone = WriteTone("tone.wav", 1.0);
    RunWithNullOutput([&] {
        SoundSystem sound;
        EXPECT_EQ(sound.Init(nullptr, 44100, 16, 2, 0), 0);
        ASSERT_NE(sound.device, nullptr);
        ASSERT_EQ(sound.LoadSlot(2, tone, 1, 1), 1);
        ASSERT_EQ(sound.Play(2, 0), 1);
        // Long enough for the position to leave 0, and far shorter than the 1 s tone, which would
        // otherwise end by itself and no longer read as playing.
        Pause(100);
        EXPECT_EQ(Status(sound, 2), AudioStatusPlaying);
        EXPECT_GT(Position(sound, 2), 0u);
    });
}

// The output runs at the primary buffer's rate whether it was opened at that rate beforehand
// (the start-up thread's way, which leaves the running output alone), at another rate (which
// the primary format then resets), or at none; the wave writer's file shows the rate it mixed at
// (its configured rate emptied, so that what the game asks for holds).
TEST(SoundSystem, ThePrimaryFormatSetsTheOutputRateHoweverTheOutputWasOpened) {
    struct Case {
        int openedAt;  // -1: opened by Init itself
        int primary;
    };
    int index = 0;
    // In order: Init opens the output itself; it was opened beforehand at the same rate; at
    // another rate, so 22050 must give way to 44100; and with no rate named, where 0 leaves the
    // choice to the primary format.
    for (Case c : {Case{-1, 22050}, Case{22050, 22050}, Case{22050, 44100}, Case{0, 32000}}) {
        SCOPED_TRACE(std::to_string(c.openedAt) + " then " + std::to_string(c.primary));
        // Each case records to a file of its own, so a recording left by the case before cannot
        // pass for this one's.
        std::string file = TestFilePath("rate-" + std::to_string(index++) + ".wav");
        RunWithWaveWriter(
            file,
            [&] {
                SoundSystem sound;
                if (c.openedAt >= 0)
                    sound.BeginOpening(c.openedAt);
                ASSERT_EQ(sound.Init(nullptr, c.primary, 16, 2, 2), 1);
                // The wave writer records in real time, so the output needs a moment to run before
                // it is closed.
                Pause(50);
                // The recording is complete only once the device is closed, and the parent reads
                // it as soon as the child is done.
                sound.Shutdown();
            },
            "frequency=\n");
        std::vector<float> samples;
        int channels = 0, rate = 0;
        ASSERT_TRUE(ReadSndfile(file, samples, channels, rate));
        EXPECT_EQ(rate, c.primary);
    }
}

TEST(SoundSystem, PlayStopAndRewindFollowTheDeviceRules) {
    // Two seconds outlast all the pauses below, so the tone neither ends by itself nor wraps
    // round, either of which would upset the position checks.
    std::string tone = WriteTone("tone.wav", 2.0);
    WithOpenSound([&](SoundSystem& sound) {
        ASSERT_EQ(sound.LoadSlot(0, tone, 1, 1), 1);
        ASSERT_EQ(sound.Play(0, 1), 1);
        EXPECT_EQ(Status(sound, 0), AudioStatusPlaying | AudioStatusLooping);
        Pause(200);
        // A second play changes the looping and nothing else.
        std::uint32_t before = Position(sound, 0);
        ASSERT_EQ(sound.Play(0, 0), 1);
        EXPECT_EQ(Status(sound, 0), AudioStatusPlaying);
        // Not strictly greater, since no pause lies between the two readings. A smaller value
        // would mean that the second play had started again from 0.
        EXPECT_GE(Position(sound, 0), before);
        // Stop keeps the position.
        ASSERT_EQ(sound.Stop(0), 1);
        std::uint32_t stopped = Position(sound, 0);
        EXPECT_GT(stopped, 0u);
        // Time passes between the two readings of the position, so an equal value shows that the
        // buffer really stands still.
        Pause(100);
        EXPECT_EQ(Status(sound, 0), 0u);
        EXPECT_EQ(Position(sound, 0), stopped);
        ASSERT_EQ(sound.Play(0, 0), 1);
        EXPECT_GE(Position(sound, 0), stopped);
        // Rewind stops and goes back to the start.
        ASSERT_EQ(sound.Rewind(0), 1);
        EXPECT_EQ(Status(sound, 0), 0u);
        EXPECT_EQ(Position(sound, 0), 0u);
    });
}

// The device's answers are queued in advance, so that each step of the retry can be reached on a
// device that would in fact accept the buffer.
TEST(SoundBuffer, CreateRetriesLargerWhenTheDeviceFindsTheBufferTooSmall) {
    WithOpenSound([](SoundSystem& sound) {
        WaveFormat format;
        format.channels = 2;
        format.samplesPerSecond = 44100;
        format.bitsPerSample = 16;
        format.blockAlign = 4;
        // The request is for 1000 bytes. One refusal moves it to 65536, a second to 131072, and a
        // third ends the attempts: Create gives 0 and the size in caps reads 0.
        struct {
            int refusals;
            int created;
            std::uint32_t bytes;
        } cases[] = {{0, 1, 1000}, {1, 1, 65536}, {2, 1, 131072}, {3, 0, 0}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.refusals);
            SoundBuffer buffer;
            AudioQueueCreateAnswer(AudioResult::BufferTooSmall, c.refusals);
            EXPECT_EQ(buffer.Create(sound.device.get(), format, 1000, 0), c.created);
            EXPECT_EQ(buffer.caps.bufferBytes, c.bytes);
            if (c.created) {
                EXPECT_EQ(buffer.caps.flags, 0x180E8u);
                // A buffer that holds its version-8 interface refuses a second creation.
                EXPECT_EQ(buffer.Create(sound.device.get(), format, 1000, 0), 0);
            }
            // An answer left in the queue would go to the next case's creation and shift its count
            // of refusals.
            AudioClearQueuedAnswers();
        }
        // Any other refusal is final.
        SoundBuffer refused;
        // Only one refusal is queued, so a second attempt would succeed and give 1. The 0 expected
        // below therefore proves that Create did not try again.
        AudioQueueCreateAnswer(AudioResult::Failed, 1);
        EXPECT_EQ(refused.Create(sound.device.get(), format, 1000, 0), 0);
        AudioClearQueuedAnswers();
        // Formats the device cannot mix.
        for (std::uint16_t bits : {std::uint16_t{24}, std::uint16_t{0}}) {
            WaveFormat odd = format;
            odd.bitsPerSample = bits;
            // 24 bits give a block of 24 / 8 * 2 = 6 bytes, and 1200 is a whole number of those,
            // so the size is not what gets refused. 0 bits give a block of 0, which Create has to
            // turn down without dividing by it.
            odd.blockAlign = static_cast<std::uint16_t>(bits / 8 * 2);
            SoundBuffer buffer;
            EXPECT_EQ(buffer.Create(sound.device.get(), odd, 1200, 0), 0);
        }
    });
}

TEST(SoundBuffer, LoadRestoresALostBufferOnce) {
    std::string tone = WriteTone("tone.wav", 0.1);
    WithOpenSound([&](SoundSystem& sound) {
        // The first lock is the silence fill of the new buffer; the second takes the samples.
        struct {
            int losses;
            int loads;
        } cases[] = {{1, 1}, {2, 0}};
        // With one loss the buffer is restored and the repeated lock takes the samples. With two
        // the repeated lock is lost as well, and Load gives up.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.losses);
            // Answers are used up in the order they are queued: this Ok goes to the silence fill,
            // so that the losses fall on the lock that takes the samples.
            AudioQueueLockAnswer(AudioResult::Ok, 1);
            AudioQueueLockAnswer(AudioResult::BufferLost, c.losses);
            SoundBuffer cue;
            EXPECT_EQ(cue.Load(sound.device.get(), tone, 1, 1), c.loads);
            // A load that fails this late has already created its buffer, and must let it go again
            // rather than leave a silent one behind.
            EXPECT_EQ(cue.buffer != nullptr, c.loads == 1);
            AudioClearQueuedAnswers();
        }
    });
}

TEST(SoundBuffer, KeepsEachFileFormatAndOnlyTheSamplesTheFileHolds) {
    struct Case {
        std::uint16_t channels;
        std::uint32_t rate;
        std::uint16_t bits;
    } cases[] = {{1, 8000, 8}, {2, 11025, 8}, {1, 48000, 16}, {2, 96000, 16}};
    std::vector<std::string> paths;
    for (const Case& c : cases) {
        std::string path = TestFilePath("format" + std::to_string(paths.size()) + ".wav");
        // 4003 bytes are no whole number of frames for three of the four formats: 16-bit stereo
        // takes 4 bytes a frame, which leaves 3 over. The odd tail must be neither refused nor cut
        // off.
        WavFile file = WavPcm(c.channels, c.rate, c.bits, std::vector<std::uint8_t>(4003, 0x80));
        file.chunks[1].statedLength = 1u << 30;  // far past the end of the file
        WriteWav(path, file);
        paths.push_back(path);
    }
    WithOpenSound([&](SoundSystem& sound) {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            SCOPED_TRACE(i);
            // The last argument is 0 so that the file samples are kept and their size can be
            // checked next to the buffer's.
            ASSERT_EQ(sound.LoadSlot(static_cast<int>(i), paths[i], 1, 0), 1);
            EXPECT_EQ(sound.slots[i].wave.size, 4003);
            EXPECT_EQ(sound.slots[i].caps.bufferBytes, 4003u);
            EXPECT_EQ(sound.Play(static_cast<int>(i), 0), 1);
        }
    });
}

TEST(SoundBuffer, ADuplicateSharesTheSamplesButNotThePosition) {
    std::string tone = WriteTone("tone.wav", 2.0);
    for (bool mapped : {true, false}) {
        SCOPED_TRACE(mapped ? "mapped" : "own copy");
        RunWithNullOutput([&] {
            // Set before Init, so that it holds for every buffer of this run. The body runs in a
            // child process, so the setting does not reach the next pass or the other tests.
            AudioDisableMapping(!mapped);
            SoundSystem sound;
            ASSERT_EQ(sound.Init(nullptr, 44100, 16, 2, 2), 1);
            ASSERT_EQ(sound.LoadSlot(0, tone, 1, 1), 1);
            SoundBuffer empty, copy;
            // Three refusals: the primary buffer as source, a source that was never loaded, and no
            // device. `copy` is used again afterwards, so a refused Duplicate must leave it empty
            // and ready.
            EXPECT_EQ(copy.Duplicate(sound.device.get(), sound.primary), 0);
            EXPECT_EQ(copy.Duplicate(sound.device.get(), empty), 0);
            EXPECT_EQ(copy.Duplicate(nullptr, sound.slots[0]), 0);
            ASSERT_EQ(copy.Duplicate(sound.device.get(), sound.slots[0]), 1);
            EXPECT_EQ(copy.caps.flags, 0x180E8u);
            EXPECT_EQ(copy.caps.bufferBytes, sound.slots[0].caps.bufferBytes);
            EXPECT_NE(copy.buffer8, nullptr);

            ASSERT_EQ(sound.Play(0, 0), 1);
            Pause(200);
            // Starts at 1 so that the 0 expected below has to come from the call and not from the
            // initial value.
            std::uint32_t position = 1, status = 0;
            copy.buffer->GetCurrentPosition(position);
            copy.buffer->GetStatus(status);
            EXPECT_EQ(position, 0u);
            EXPECT_EQ(status, 0u);
            ASSERT_EQ(copy.Play(0), 1);
            // The copy plays while the original is rewound: the copy must go on playing and the
            // original must stand at 0, which shows that they share no play state.
            ASSERT_EQ(sound.Rewind(0), 1);
            copy.buffer->GetStatus(status);
            EXPECT_EQ(status, AudioStatusPlaying);
            EXPECT_EQ(Position(sound, 0), 0u);

            // What is written through one is what the other holds; without mapping, the
            // samples OpenAL holds for both cannot be replaced under either.
            void* first = nullptr;
            void* second = nullptr;
            std::uint32_t firstBytes = 0, secondBytes = 0;
            AudioResult locked =
                copy.buffer->Lock(0, 2, &first, &firstBytes, &second, &secondBytes);
            if (!mapped) {
                EXPECT_EQ(locked, AudioResult::Failed);
                // Leaves only the lambda: there is no locked memory to write to or to unlock in
                // this mode.
                return;
            }
            ASSERT_EQ(locked, AudioResult::Ok);
            static_cast<std::uint8_t*>(first)[0] = 0x5A;
            copy.buffer->Unlock(first, firstBytes, second, secondBytes);
            AudioBuffer& original = *sound.slots[0].buffer;
            // Locks the same two bytes through the other buffer, after the first lock was given
            // back, so the byte read can only have come through the shared samples.
            ASSERT_EQ(original.Lock(0, 2, &first, &firstBytes, &second, &secondBytes),
                      AudioResult::Ok);
            EXPECT_EQ(static_cast<std::uint8_t*>(first)[0], 0x5A);
            original.Unlock(first, firstBytes, second, secondBytes);
        });
    }
}

TEST(SoundBuffer, LocksGiveBackWhatWasWrittenInTheBuffersOwnLayout) {
    // Mono buffers are held as stereo inside; a lock must still read and write mono bytes,
    // a range that wraps to the start included.
    WithOpenSound([](SoundSystem& sound) {
        for (std::uint16_t channels : {1, 2}) {
            for (std::uint16_t bits : {8, 16}) {
                SCOPED_TRACE(testing::Message() << channels << " x " << bits);
                WaveFormat format;
                format.formatTag = WaveFormatPcm;
                format.channels = channels;
                format.samplesPerSecond = 22050;
                format.bitsPerSample = bits;
                // Blocks of 1, 2, 2 and 4 bytes, each of which divides the 40-byte buffer evenly.
                // With 4 bytes the lock at 30 starts in the middle of a frame (7.5 frames in), and
                // must still give exactly the bytes asked for.
                format.blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
                SoundBuffer buffer;
                ASSERT_EQ(buffer.Create(sound.device.get(), format, 40, 0), 1);
                void* first = nullptr;
                void* second = nullptr;
                std::uint32_t firstBytes = 0, secondBytes = 0;
                // 20 bytes from offset 30 run past the end of the 40-byte buffer: the first part
                // covers bytes 30 to 39, the second wraps to bytes 0 to 9.
                ASSERT_EQ(buffer.buffer->Lock(30, 20, &first, &firstBytes, &second, &secondBytes),
                          AudioResult::Ok);
                ASSERT_EQ(firstBytes, 10u);
                ASSERT_EQ(secondBytes, 10u);
                for (std::uint32_t i = 0; i < 10; ++i) {
                    // The two parts get different values, 100 to 109 and 0 to 9, so parts swapped
                    // or written to the wrong end would show.
                    static_cast<std::uint8_t*>(first)[i] = static_cast<std::uint8_t>(100 + i);
                    static_cast<std::uint8_t*>(second)[i] = static_cast<std::uint8_t>(i);
                }
                buffer.buffer->Unlock(first, firstBytes, second, secondBytes);
                // This range does not wrap, so the whole buffer comes back as one part of 40
                // bytes.
                ASSERT_EQ(buffer.buffer->Lock(0, 40, &first, &firstBytes, &second, &secondBytes),
                          AudioResult::Ok);
                ASSERT_EQ(firstBytes, 40u);
                const auto* bytes = static_cast<const std::uint8_t*>(first);
                // Bytes 10 to 29 were never written and still hold the silence a new buffer is
                // filled with: 8-bit samples are unsigned and rest at 0x80, 16-bit ones are signed
                // and rest at 0.
                std::uint8_t silence = bits == 8 ? 0x80 : 0;
                for (std::uint32_t i = 0; i < 40; ++i) {
                    // Byte 5 was written through the wrapped part and holds 5; byte 20 is silence;
                    // byte 35 was the sixth of the first part and holds 70 + 35 = 105, that is 100
                    // + 5.
                    std::uint8_t expected = i < 10    ? i
                                            : i >= 30 ? static_cast<std::uint8_t>(70 + i)
                                                      : silence;
                    EXPECT_EQ(bytes[i], expected) << i;
                }
                buffer.buffer->Unlock(first, firstBytes, second, secondBytes);
            }
        }
    });
}

// The player's position (PlayTo, Rewind, Advance and its end rule) and the sound cues, played
// on OpenAL Soft's null output.

#include <chrono>
#include <cstdlib>
#include <thread>

#include <ostream>
#include "sound/SoundSystem.h"

#include "tests/anim/AnimFixture.h"

namespace {

struct AdvanceCase {
    const char* what;
    std::int32_t frameCount;
    std::int32_t start;   // SetFrame before playing
    std::int32_t target;  // PlayTo's target, or the end when step is 0 here
    std::int32_t step;    // 0: Start() towards the end
    int advances;         // Advance calls until it reports the end
    std::int32_t finalFrame;
};

void PrintTo(const AdvanceCase& c, std::ostream* out) {
    *out << c.what;
}

class AnimAdvance : public AnimTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(AnimAdvance, StopsWhenTheTargetIsReachedOrPassed) {
    const AdvanceCase& c = GetParam();
    WritePicture("P.mst", 32, 32);
    AmkFile file = OnePartAnim();
    file.frameCount = c.frameCount;
    WriteAnim("A.amk", file);
    AnimPlayer player;
    ASSERT_EQ(player.Load(device(), nullptr, "A.amk", "AMK", ".\\SYSTEM", "DLL"), 1);
    EXPECT_EQ(player.endFrame, c.frameCount);
    EXPECT_EQ(player.targetFrame, c.frameCount);
    // Loading sets the end and the target but does not start playback, and a player that is not
    // playing answers 1, just as at the end.
    EXPECT_EQ(player.Advance(), 1);  // not playing yet
    // The position is set first because both Start and PlayTo set out from the current frame.
    player.SetFrame(c.start);
    if (c.step == 0)
        player.Start();
    else
        player.PlayTo(c.target, c.step);
    // Counting starts at 1 because the call that reports the end also moves the frame. The limit
    // of 1000 keeps a player that never ends from hanging the test; the count then fails the check
    // below.
    int advances = 1;
    while (player.Advance() == 0 && advances < 1000)
        ++advances;
    EXPECT_EQ(advances, c.advances) << c.what;
    EXPECT_EQ(player.frame, c.finalFrame) << c.what;
    EXPECT_EQ(player.playing, 0) << c.what;
    // A further call after the end must neither move the frame nor resume playback.
    EXPECT_EQ(player.Advance(), 1);
    EXPECT_EQ(player.frame, c.finalFrame);
}

// The step is added first and compared afterwards in its own direction, so at least one step is
// taken and an overshoot stays: 0, 2, 4, 6 stops at 6 for target 5. From 76 towards 60 with step
// 1, the first step gives 77, already past the target. Starting at 60 with an end of 50 gives 61,
// as the position is not pulled back to the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimAdvance,
    ::testing::Values(AdvanceCase{"backwards 76 to 60", 100, 76, 60, -1, 16, 60},
                      AdvanceCase{"forwards 60 to 76", 100, 60, 76, 1, 16, 76},
                      AdvanceCase{"to the end", 30, 0, 0, 0, 30, 30},
                      AdvanceCase{"epilogue of 50 from 60", 50, 60, 0, 0, 1, 61},
                      AdvanceCase{"no frames", 0, 0, 0, 0, 1, 1},
                      AdvanceCase{"a step over the target", 100, 0, 5, 2, 3, 6},
                      AdvanceCase{"a step away from the target", 100, 76, 60, 1, 1, 77}));

TEST_F(AnimTest, RewindWhilePlayingGoesOnFromFrameZeroTowardsTheEnd) {
    WritePicture("P.mst", 32, 32);
    AmkFile file = OnePartAnim();
    file.frameCount = 20;
    WriteAnim("A.amk", file);
    AnimPlayer player;
    ASSERT_EQ(player.Load(device(), nullptr, "A.amk", "AMK", ".\\SYSTEM", "DLL"), 1);
    player.SetFrame(76);
    player.PlayTo(60, -1);
    player.Advance();
    // Rewind replaces the whole course, not just the position: the step of -1 and the target 60
    // from PlayTo give way to 1 and the end frame 20, while playback stays on.
    player.Rewind();
    EXPECT_EQ(player.playing, 1);
    EXPECT_EQ(player.frame, 0);
    EXPECT_EQ(player.step, 1);
    EXPECT_EQ(player.targetFrame, 20);
    EXPECT_EQ(player.Advance(), 0);
    EXPECT_EQ(player.frame, 1);
    EXPECT_EQ(player.Pause(), 1);
    // Once paused, Advance answers 1 as it does at the end, so its result alone does not tell the
    // two apart.
    EXPECT_EQ(player.Advance(), 1);
    EXPECT_EQ(player.frame, 1);
}

// Cues need a sound device: OpenAL Soft on its silent output.
class AnimCues : public AnimTest {
  protected:
    void SetUp() override {
        AnimTest::SetUp();
        // This has to come before Init opens the device. The last argument of 0 keeps a value
        // already set in the environment.
        setenv("ALSOFT_DRIVERS", "null", 0);
        sound.Init(nullptr, 44100, 16, 2, 2);
        ASSERT_NE(sound.device, nullptr) << "OpenAL Soft's null output did not open";
        WritePicture("P.mst", 32, 32);
        // Two seconds is long enough for a cue to be still sounding when a test looks at it.
        WriteSound("S0.wav", 2.0);
        WriteSound("S1.wav", 2.0);
        AmkFile file = OnePartAnim();
        file.sounds = {"S0.wav", "MISSING.wav", "S0.wav", "S1.wav"};
        // Each pair is a frame and an index into the sound table as built, where S0.wav is 0 and
        // S1.wav is 1 once the missing and repeated names are gone. Frames 10 and 20 have two cues
        // each, in opposite order, so that file order decides and not the lower index.
        file.events = {{0, 0}, {10, 0}, {10, 1}, {20, 1}, {20, 0}, {30, 7}};
        WriteAnim("A.amk", file);
        ASSERT_EQ(player.Load(device(), sound.device.get(), "A.amk", "AMK", ".\\SYSTEM", "DLL"), 1);
    }
    void TearDown() override {
        // The player's buffers were made by the sound device, so they are released before it shuts
        // down.
        player.Clear();
        sound.Shutdown();
    }
    bool Playing(int index) {
        std::uint32_t status = 0;
        // The status is a set of flags, so the playing bit is masked out instead of comparing the
        // whole value.
        player.sounds[static_cast<std::size_t>(index)].buffer->buffer->GetStatus(status);
        return (status & AudioStatusPlaying) != 0;
    }
    std::uint32_t Position(int index) {
        std::uint32_t position = 0;
        player.sounds[static_cast<std::size_t>(index)].buffer->buffer->GetCurrentPosition(position);
        return position;
    }
    // Used between evaluations, since a cue still sounding from an earlier frame would pass for a
    // new one.
    void StopAll() {
        for (AnimSound& entry : player.sounds)
            entry.buffer->Stop();
    }

    SoundSystem sound;
    AnimPlayer player;
};

TEST_F(AnimCues, OnlyTheFirstCueOfAFrameFiresAndNegativeFramesFireNone) {
    // A missing sound is left out and a repeated name is entered once.
    ASSERT_EQ(player.sounds.size(), 2u);
    EXPECT_EQ(player.sounds[1].name, "S1.wav");

    player.Evaluate(-5, 1);  // frame 0, without its cue
    EXPECT_FALSE(Playing(0));
    player.Evaluate(10, 1);
    EXPECT_TRUE(Playing(0));
    EXPECT_FALSE(Playing(1));
    StopAll();
    player.Evaluate(20, 1);
    EXPECT_TRUE(Playing(1));
    EXPECT_FALSE(Playing(0));
    StopAll();
    player.Evaluate(30, 1);  // sound 7 is not in the table
    // Frame 10 has a cue that fired above, but with the second argument 0 it stays silent.
    player.Evaluate(10, 0);
    EXPECT_FALSE(Playing(0) || Playing(1));
    // The table holds two sounds, so 2 is the first index past its end.
    EXPECT_EQ(player.PlayEventSound(2), 0);
    EXPECT_EQ(player.PlayEventSound(-1), 0);
}

TEST_F(AnimCues, DrawingTheSameFrameTwiceRestartsItsCue) {
    player.SetFrame(10);
    player.DrawCurrent(device(), 0, 0, 1, 1);
    ASSERT_TRUE(Playing(0));
    std::uint32_t later = 0;
    // Waits at most 200 * 5 ms, about one second, which is less than the sound's length, so it
    // cannot run out first.
    for (int wait = 0; wait < 200 && later == 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        later = Position(0);
    }
    ASSERT_GT(later, 0u) << "the sound never moved on";
    player.DrawCurrent(device(), 0, 0, 1, 1);
    EXPECT_TRUE(Playing(0));
    // Had the cue simply played on, its position would be at or beyond `later`; a smaller one
    // shows that it began again.
    EXPECT_LT(Position(0), later);
    EXPECT_EQ(recording().draws.size(), 2u);
}

// One file under three spellings: three entries over one copy of the samples, and a cue of
// one does not cut off the others, as with a buffer of its own each.
TEST_F(AnimCues, SpellingsOfOneFileShareItsSamplesAndPlayApart) {
    AmkFile file = OnePartAnim();
    file.sounds = {"S0.wav", "s0.WAV", "..\\AMK\\.\\S0.wav", "S1.wav"};
    file.events = {{0, 0}, {10, 1}, {20, 2}};
    WriteAnim("B.amk", file);
    ASSERT_EQ(player.Load(device(), sound.device.get(), "B.amk", "AMK", ".\\SYSTEM", "DLL"), 1);
    ASSERT_EQ(player.sounds.size(), 4u);
    EXPECT_EQ(player.sounds[2].buffer->caps.bufferBytes, player.sounds[0].buffer->caps.bufferBytes);

    player.Evaluate(0, 1);
    std::uint32_t moved = 0;
    for (int wait = 0; wait < 200 && moved == 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        moved = Position(0);
    }
    ASSERT_GT(moved, 0u) << "the sound never moved on";
    player.Evaluate(10, 1);
    player.Evaluate(20, 1);
    for (int cue : {0, 1, 2})
        EXPECT_TRUE(Playing(cue)) << cue;
    EXPECT_FALSE(Playing(3));
    // Each keeps the position it started from: the later cue is behind the first.
    std::uint32_t later = Position(1);
    EXPECT_LT(later, Position(0));
}

}  // namespace

// The recording's text: what the recorder writes for a few frames, and what the reader refuses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/App.h"
#include "app/InputRecorder.h"
#include "app/ReplayFormat.h"
#include "platform/gfx/RecordingDevice.h"

namespace {

// The smallest header the reader accepts: four lines, ending with the largest seed 32 bits can
// hold. It serves both as the expected start of a written file and as the sound start of the
// damaged ones.
const char* const Header =
    "tilegame-replay 1\nprogram 1.2.3\ndata 0123456789abcdef\nseed 4294967295\n";

// Drives the recorder by hand, compares its file byte for byte, then reads the same text back, so
// that writer and reader are held to one format.
TEST(ReplayFormat, TheRecorderWritesEachChangeOnceAndRunsOfEqualFramesAsOneLine) {
    // The process id in the name keeps test processes running at the same time from writing over
    // each other's file.
    std::string path = "/tmp/tilegame-recorder-" + std::to_string(getpid()) + ".txt";
    App app(nullptr, &CreateRecordingSystem);
    InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path, {"1.2.3", "0123456789abcdef", 4294967295u}, error)) << error;
    // The right button stays Up throughout, which is why the last state number of each expected
    // frame line is 0.
    auto frame = [&](int x, int y, MouseButtonState left) {
        app.mouse = MouseState{x, y, left, MouseButtonState::Up};
        recorder.BeginFrame(app);
    };
    frame(10, 20, MouseButtonState::Up);
    // Of moves in a row only the last reaches the record; a press or release breaks the row.
    for (ButtonEvent event : {ButtonEvent{ButtonEvent::Move, 1, 2},
                              {ButtonEvent::Move, -3, 4},
                              {ButtonEvent::Press, -3, 4},
                              {ButtonEvent::Move, 5, 6},
                              {ButtonEvent::Release, 5, 6}})
        EXPECT_TRUE(recorder.TakeWindowEvent(event));
    // The events taken since the frame before go on this frame's line. The move to 1,2 is gone,
    // replaced by the one to -3,4, so four of the five remain.
    frame(5, 6, MouseButtonState::Pressed);
    // Held after Pressed is a change and gets its own line; the two equal frames after it become
    // "= 2".
    frame(5, 6, MouseButtonState::Held);
    frame(5, 6, MouseButtonState::Held);
    frame(5, 6, MouseButtonState::Held);
    // A round end closes the run being counted, so "= 2" stands before the round line. The equal
    // frame after it starts a new run, "= 1", without repeating the frame line.
    recorder.RoundEnded({0xfedcba9876543210u, 16000, 0, 37, 1});
    frame(5, 6, MouseButtonState::Held);
    frame(5, 6, MouseButtonState::Released);
    // The end line counts frames, not lines: three written out, a run of two, a run of one and the
    // last make 7.
    EXPECT_EQ(recorder.Finish(RunEnd::Escape), 0);

    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    std::remove(path.c_str());
    EXPECT_EQ(text.str(), std::string(Header) +
                              "f 10 20 0 0\n"
                              "f 5 6 1 0 m-3,4 p-3,4 m5,6 r5,6\n"
                              "f 5 6 2 0\n"
                              "= 2\n"
                              "round 1 5 fedcba9876543210 16000 0 37 1\n"
                              "= 1\n"
                              "f 5 6 3 0\n"
                              "end 7 escape\n");

    ReplayRecording read;
    ASSERT_EQ(ReadRecording(text.str(), read), "");
    EXPECT_EQ(read.header.program, "1.2.3");
    EXPECT_EQ(read.header.seed, 4294967295u);
    EXPECT_EQ(read.frames, 7);
    EXPECT_EQ(read.rounds, 1);
    EXPECT_EQ(read.end, RunEnd::Escape);
    // Runs and round ends are entries too, while the header and the end line are not: four frames,
    // two runs and one round. That this equals the frame count is chance.
    ASSERT_EQ(read.entries.size(), 7u);
    EXPECT_EQ(read.entries[1].events.size(), 4u);
    EXPECT_EQ(read.entries[1].events[0].x, -3);
    EXPECT_EQ(read.entries[3].count, 2);
    // The text of a run holds just its count; the reader fills in the mouse of the frame it
    // repeats.
    EXPECT_EQ(read.entries[3].mouse.left, MouseButtonState::Held);
    EXPECT_EQ(read.entries[4].digest.value, 0xfedcba9876543210u);
}

TEST(ReplayFormat, ADamagedRecordingIsRefusedWithTheLineThatIsWrong) {
    struct Case {
        std::string text;
        const char* says;
    };
    std::string h = Header;
    // Most cases break one rule next to its limit: a seed one above 32 bits, button state 4 where
    // Released is 3, a run of 0. Counts are checked against the frames read so far: one frame and
    // "= 5" make 6, so an end line saying 5 is refused.
    const Case cases[] = {
        {"", "is no recording of tilegame"},
        {"tilegame-replay 2\n", "in format 2; this program reads format 1"},
        {"tilegame-replay 1\nprogram 1\ndata 0123456789abcdef\n", "cut short before its seed"},
        {"tilegame-replay 1\nprogram 1\ndata 0123456789ABCDEF\nseed 1\n", "line 3: the data"},
        {"tilegame-replay 1\nprogram 1\ndata 0123456789abcdef\nseed 4294967296\n",
         "line 4: the seed"},
        {h + "f 1 2 4 0\nend 1 over\n", "line 5: a frame is"},
        {h + "f 1 99999 0 0\nend 1 over\n", "line 5: a frame is"},
        {h + "f 1 2 0 0 x1,2\nend 1 over\n", "line 5: an event is"},
        {h + "f 1 2 0 0 p1\nend 1 over\n", "line 5: an event is"},
        {h + "= 3\nend 3 over\n", "line 5: a run of frames before the first frame"},
        {h + "f 1 2 0 0\n= 0\n", "line 6: a run of frames is"},
        {h + "f 1 2 0 0\nround 2 1 0123456789abcdef 1 2 3 1\n", "line 6: round 2 follows round 0"},
        {h + "f 1 2 0 0\nround 1 2 0123456789abcdef 1 2 3 1\n", "names frame 2 after frame 1"},
        {h + "f 1 2 0 0\nround 1 1 0123456789abcdef 1 2 3\n", "line 6: a round end is"},
        {h + "f 1 2 0 0\n= 5\nend 5 over\n",
         "line 7: the end counts 5 frames, the recording has 6"},
        {h + "f 1 2 0 0\nend 1 paused\n", "line 6: the end is"},
        {h + "f 1 2 0 0\nend 1 over\nf 1 2 0 0\n", "line 7: more after the end line"},
        {h + "f 1 2 0 0\nwait 5\n", "line 6: unknown entry \"wait\""},
        {h + "f 1 2 0 0\n= 9\n", "cut short after frame 10 (line 6): it has no end line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReplayRecording read;
        std::string fault = ReadRecording(c.text, read);
        // An empty fault means the text was accepted, and no case's words are found in it, so a
        // wrongly accepted recording fails here as well.
        EXPECT_NE(fault.find(c.says), std::string::npos) << fault;
    }
    // Comments, blank lines and Windows line ends are read past.
    ReplayRecording read;
    EXPECT_EQ(ReadRecording(h + "# a note\n\nf 1 2 0 0\r\n# end next\nend 1 closed\n", read), "");
    EXPECT_EQ(read.end, RunEnd::Closed);
}

}  // namespace

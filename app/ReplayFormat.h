#pragma once
// The recording of a run as text, one line per entry (docs/REPLAY.md): a header naming the
// format, the program's version, the data set and the seed; then one line per processed frame
// with the mouse snapshot and the events the on-screen buttons took before it (a run of equal
// frames without events as one line with its length), a line per round end with its digest, and
// an end line with the number of frames and how the run ended.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/FrameInput.h"
#include "app/MouseState.h"

inline constexpr int ReplayFormatVersion = 1;

struct ReplayHeader {
    std::string program;  // the program's version
    std::string data;     // the data set's identity, 16 hexadecimal digits
    std::uint32_t seed = 0;
};

// One entry of a recording's body: `count` frames with this snapshot, the events before the
// first of them (a run's further frames have none); or a round's end.
struct ReplayEntry {
    enum Kind { Frames, Round } kind = Frames;
    MouseState mouse;
    std::vector<ButtonEvent> events;
    std::int64_t count = 1;
    std::int64_t round = 0;  // Round: its number (from 1) and the frame it ended in
    std::int64_t frame = 0;
    RoundDigest digest;
};

struct ReplayRecording {
    ReplayHeader header;
    std::vector<ReplayEntry> entries;
    std::int64_t frames = 0;
    std::int64_t rounds = 0;
    RunEnd end = RunEnd::Over;
};

// The lines, each with its line feed.
std::string HeaderLines(const ReplayHeader& header);
void AppendFrameLine(std::string& out, const MouseState& mouse,
                     const std::vector<ButtonEvent>& events);
void AppendRepeatLine(std::string& out, std::int64_t count);
void AppendRoundLine(std::string& out, std::int64_t round, std::int64_t frame,
                     const RoundDigest& digest);
void AppendEndLine(std::string& out, std::int64_t frames, RunEnd how);

// A digest as the recording writes it: 16 lowercase hexadecimal digits.
std::string DigestText(std::uint64_t value);
// How the end line names the way a run ended.
const char* RunEndName(RunEnd how);

// Reads a whole recording; "" on success, else what is wrong with it ("line 12: ...").
std::string ReadRecording(std::string_view text, ReplayRecording& recording);

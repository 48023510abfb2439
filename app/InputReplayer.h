#pragma once
// Plays a recording (docs/REPLAY.md) in place of the window's input: each processed frame takes
// the recorded events for the on-screen buttons and the recorded mouse snapshot, and each round's
// end is compared with the recorded digest. The first difference stops the run with a message
// naming the round and the frame; the run ends with the recording.

#include <cstdint>
#include <string>
#include <string_view>

#include "app/FrameInput.h"
#include "app/ReplayFormat.h"

// The exit status of a replay.
inline constexpr int ReplayMatched = 0;      // every round as recorded, to the recording's end
inline constexpr int ReplayDiffered = 1;     // a round's digest, or where a round or the run ended
inline constexpr int ReplayRefused = 2;      // unreadable, damaged, other version or data set
inline constexpr int ReplayInterrupted = 3;  // Escape or the window closed before the end

class InputReplayer : public FrameInput {
  public:
    // Reads the recording at `path` and checks it was made by this program version on this
    // data set; false with the reason (the run is then refused).
    bool Open(const std::string& path, const std::string& program, const std::string& data,
              std::string& error);
    // The same for a recording's text; `name` names it in messages.
    bool Load(std::string_view text, const std::string& name, const std::string& program,
              const std::string& data, std::string& error);
    std::uint32_t Seed() const { return recording.header.seed; }

    bool TakeWindowEvent(const ButtonEvent& event) override;
    bool BeginFrame(App& app) override;
    void RoundEnded(const RoundDigest& digest) override;
    // The verdict as an exit status; its message printed (a match on standard output, anything
    // else on standard error).
    int Finish(RunEnd how) override;

    // The first difference, or the verdict once finished.
    const std::string& Message() const { return message; }
    std::int64_t Frame() const { return frame; }
    std::int64_t RecordedFrames() const { return recording.frames; }

  private:
    void Differ(const std::string& what);
    // The frame the recording ends round `round` in, 0 if it never does.
    std::int64_t RecordedRoundFrame(std::int64_t round) const;

    std::string name;
    ReplayRecording recording;
    std::size_t index = 0;         // the next entry
    std::int64_t usedOfEntry = 0;  // frames of entries[index] already played
    std::int64_t frame = 0;
    std::int64_t rounds = 0;
    bool inputOver = false;  // every recorded frame was played and the run ended with them
    bool differed = false;
    std::string message;
};

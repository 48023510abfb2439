#pragma once
// What the App does with each frame's input besides playing it: nothing, writing it down (a
// recording), or taking a recording's in place of the window's (a replay). The App holds one
// at the point where it takes its per-frame snapshot, so every input that reaches the scenes
// passes through it.

#include <cstdint>

class App;

// An event the window's handlers hand to the on-screen buttons between two frames.
struct ButtonEvent {
    enum Kind : char { Move = 'm', Press = 'p', Release = 'r' };
    Kind kind = Move;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The state of the match at the end of a round: a hash of everything the round decided (both
// hands, the wall and discard rows, the points, the state, the random generator) and a few of
// its figures in the clear, for a person reading a difference.
struct RoundDigest {
    std::uint64_t value = 0;
    std::int32_t playerPoints = 0;
    std::int32_t opponentPoints = 0;
    std::int32_t state = 0;
    std::int32_t winner = 0;  // 1 the player, 2 the opponent (a drawn round: the next dealer)

    bool operator==(const RoundDigest&) const = default;
};

// How a run ended: the program ended itself (the last scene, a failed load), Escape, or the
// window was closed.
enum class RunEnd { Over, Escape, Closed };

class FrameInput {
  public:
    virtual ~FrameInput() = default;
    // An event from the window for the on-screen buttons; false keeps it from them (a replay).
    virtual bool TakeWindowEvent(const ButtonEvent& event) = 0;
    // A due frame is about to run with `app.mouse` as its snapshot (a replay replaces it and
    // hands the recorded events to the buttons first); false ends the program instead.
    virtual bool BeginFrame(App& app) = 0;
    // The match ended a round in the frame that is running.
    virtual void RoundEnded(const RoundDigest& digest) = 0;
    // The run is over; the program's exit status.
    virtual int Finish(RunEnd how) = 0;
};

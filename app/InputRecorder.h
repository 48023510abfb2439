#pragma once
// Writes down a run as it is played (docs/REPLAY.md): each processed frame's mouse snapshot with
// the events the on-screen buttons took before it, each round's digest, and how the run ended.
// Lines collect in memory and go to the file in large blocks, at each round's end and at the
// end, so a frame costs a comparison and, when the input changed, one short line.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/FrameInput.h"
#include "app/ReplayFormat.h"
#include "platform/NonCopyable.h"

class InputRecorder : public FrameInput, NonCopyable {
  public:
    ~InputRecorder() override;
    // Creates (or empties) the file at `path` and writes the header; false with the reason.
    bool Open(const std::string& path, const ReplayHeader& header, std::string& error);

    bool TakeWindowEvent(const ButtonEvent& event) override;
    bool BeginFrame(App& app) override;
    void RoundEnded(const RoundDigest& digest) override;
    // Writes the end line and closes the file: 0, or 1 when the file could not be written (the
    // reason printed).
    int Finish(RunEnd how) override;

    std::int64_t Frames() const { return frames; }

  private:
    void EndRun();
    void WriteOut();

    std::FILE* file = nullptr;
    std::string path;
    std::string pending;  // lines not yet written
    std::vector<ButtonEvent> events;
    MouseState last;
    std::int64_t run = 0;  // frames like `last` not yet written
    std::int64_t frames = 0;
    std::int64_t rounds = 0;
    bool failed = false;
};

#pragma once
// Recordings made at test time: the autoplayer plays through the in-process driver (the real
// window procedure, handlers and App) with the recorder on the App, and the recordings are
// replayed the same way, or by the program itself.

#include <cstdint>
#include <string>
#include <vector>

#include "app/FrameInput.h"
#include "app/Scene.h"
#include "tests/game/GameFixture.h"

// What a recorded run held.
struct RecordedRun {
    std::string path;  // the recording
    std::vector<RoundDigest> digests;
    std::int64_t frames = 0;
    bool pon = false;    // some round had a pon, by either side
    bool reach = false;  // some round had a reach, by either side
    bool ended = false;  // the program ended itself (the notice), else the run stopped as on Escape
    // Rounds won by 1 the player or 2 the opponent; with 0 the rounds whose draws ran out.
    int Rounds(int winner) const;
};

// Plays from `firstScene` (the match at stage 1, or the logo as the program starts) under the
// fixed seed `seed`, the autoplayer choosing with `playerSeed` at opponent level `level`,
// recording into `path`, until `rounds` rounds have ended (then the run stops as if Escape was
// pressed) or the program ends.
RecordedRun RecordRun(const std::string& path, SceneFactory firstScene, unsigned seed,
                      unsigned playerSeed, int level, int rounds);

struct ReplayResult {
    int status = -1;
    std::string message;
    std::vector<RoundDigest> digests;  // as the replay reached them
    std::int64_t frames = 0;
};

// Replays the recording in `path` in-process from `firstScene` (the match at stage 1 with the
// opponent level and item setting given, or the logo on the App's own).
ReplayResult ReplayRun(const std::string& path, SceneFactory firstScene, int level = 0,
                       int itemEnabled = 0);

// The identity of the data set in the working folder, as recordings carry it.
std::string ThisDataSet();

// The text of a file, and a file with that text.
std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);

#pragma once
// Plays whole matches through the real input path (clicks on the dice, the wall, the tiles and
// the buttons), choosing among the legal actions at random, and checks the match after every
// frame: every tile accounted for, hand sizes at rest, points, states and waits.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/game/GameFixture.h"

struct MatchResult {
    bool ended = false;
    bool playerWon = false;
    int rounds = 0;
    int playerRounds = 0;  // rounds the player won
    int drawsUsed = 0;     // over every round of the match
    long long frames = 0;
    std::vector<std::string> faults;  // the first broken rules, with the frame they broke in
};

class Autoplayer {
  public:
    explicit Autoplayer(std::uint32_t seed) : random(seed) {}
    // Plays one match on a fresh App at the given opponent level (stage 1); `input` (a
    // recording), when given, sees every frame's input.
    MatchResult PlayMatch(int opponentLevel, int itemEnabled, long long maxFrames = 400000,
                          FrameInput* input = nullptr);
    // One frame of a match the caller runs (its session's scene is the match): an action where
    // the match waits for one, then the frame. Nothing is checked.
    void PlayFrame(GameSession& session);
    // Only the action, where the match waits for one; the click runs frames of its own.
    void Act(GameSession& session);

  private:
    void ActOnDiscard(GameSession& session);
    void Check(GameSession& session, MatchResult& result);
    void Fault(MatchResult& result, const std::string& what);
    int Pick(int choices) { return std::uniform_int_distribution<int>(0, choices - 1)(random); }

    std::mt19937 random;
    int lastState = -1;
    int framesInState = 0;
    int waitLimit = 0;
    int lastPlayerPoints = 0, lastOpponentPoints = 0;
};

// Plays matches at random through the real input path and prints statistics: rounds per match,
// who wins at each opponent level, draws used per round. Usage:
//   autoplay [matches per level] [seed]
// Runs in a copy of the default data set; the null audio back end keeps it silent.
#include <cstdio>
#include <cstdlib>

#include "tests/game/Autoplayer.h"

int main(int argc, char** argv) {
    int matches = argc > 1 ? std::atoi(argv[1]) : 20;
    unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : 1u;
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GameFolder folder;
    Autoplayer player(seed);
    int failures = 0;
    std::printf(
        "level  matches  player wins  rounds/match  rounds won  draws/round  frames/match\n");
    for (int level = 0; level <= 3; ++level) {
        int wins = 0;
        long long rounds = 0, won = 0, draws = 0, frames = 0;
        for (int match = 0; match < matches; ++match) {
            MatchResult result = player.PlayMatch(level, match % 2);
            for (const std::string& fault : result.faults) {
                std::printf("level %d match %d: %s\n", level, match, fault.c_str());
                failures += 1;
            }
            wins += result.playerWon;
            rounds += result.rounds;
            won += result.playerRounds;
            draws += result.drawsUsed;
            frames += result.frames;
        }
        double n = matches > 0 ? matches : 1;
        std::printf("%5d  %7d  %11d  %12.2f  %10.2f  %11.2f  %12.0f\n", level, matches, wins,
                    rounds / n, won / n, rounds > 0 ? double(draws) / double(rounds) : 0.0,
                    frames / n);
    }
    return failures == 0 ? 0 : 1;
}

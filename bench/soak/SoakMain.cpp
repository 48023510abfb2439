// Plays many matches with the autoplayer, cycling through the four opponent levels and both
// item settings, and reports every broken rule, the memory in use after the first match and
// at the end, matches per second and the statistics. Each match is recorded on a seed of its
// own; a match that broke a rule is kept as soak-failure-<match>.txt in the folder the soak was
// started from, a recording to replay in-process (tests/game/ReplayRuns.h: ReplayRun with the
// match as first scene and the level and item setting its comment names). Usage:
//   soak [matches] [seed] [seconds]   (stops early after `seconds` of play, when given)
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/DataIdentity.h"
#include "app/InputRecorder.h"
#include "app/Version.h"
#include "bench/report/Probe.h"
#include "platform/ProcessMemory.h"
#include "platform/Random.h"
#include "tests/game/Autoplayer.h"

namespace {

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

// Bytes handed out by malloc and not yet freed (0 where an instrumented allocator stands in).
long long HeapInUse() {
    return static_cast<long long>(mallinfo2().uordblks);
}

// Plays match `match` on its own seed with `recording` written, keeping the recording under
// `keep` when the match broke a rule.
MatchResult RecordedMatch(Autoplayer& player, int match, unsigned seed, int level, int item,
                          const std::string& recording, const std::string& data,
                          const std::string& keep) {
    unsigned matchSeed = seed * 100003u + unsigned(match);
    FixRandomSeed(matchSeed);
    InputRecorder recorder;
    std::string error;
    bool recorded = recorder.Open(recording, {ProgramVersion, data, matchSeed}, error);
    if (!recorded)
        std::fprintf(stderr, "%s\n", error.c_str());
    MatchResult result = player.PlayMatch(level, item, 400000, recorded ? &recorder : nullptr);
    recorder.Finish(RunEnd::Escape);
    if (recorded && !result.faults.empty()) {
        std::ifstream from(recording, std::ios::binary);
        std::ofstream to(keep, std::ios::binary);
        to << from.rdbuf() << "# soak match " << match
           << ": the match as first scene, stage 1, opponent level " << level << ", item " << item
           << "\n";
        std::printf("match %d kept as %s\n", match, keep.c_str());
    }
    return result;
}

struct LevelTotals {
    int matches = 0, wins = 0, unfinished = 0;
    long long rounds = 0, won = 0, draws = 0, frames = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int matches = argc > 1 ? std::atoi(argv[1]) : 10000;
    unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : 1u;
    double seconds = argc > 3 ? std::atof(argv[3]) : 0.0;
    UseHeadlessDevices();
    char here[4096];
    std::string started = getcwd(here, sizeof here) ? here : ".";
    GameFolder folder;
    std::string data = DigestText(DataSetIdentity());
    std::string recording = folder.path() + "/match.txt";
    Autoplayer player(seed);
    LevelTotals levels[4];
    int faults = 0, played = 0;
    long startRss = 0;
    long long startHeap = 0;
    auto begin = std::chrono::steady_clock::now();
    double elapsed = 0;
    for (int match = 0; match < matches; ++match) {
        int level = match % 4;
        std::string keep = started + "/soak-failure-" + std::to_string(match) + ".txt";
        MatchResult result =
            RecordedMatch(player, match, seed, level, (match / 4) % 2, recording, data, keep);
        for (const std::string& fault : result.faults) {
            std::printf("match %d (level %d): %s\n", match, level, fault.c_str());
            faults += 1;
        }
        LevelTotals& t = levels[level];
        t.matches += 1;
        t.wins += result.playerWon;
        t.unfinished += !result.ended;
        t.rounds += result.rounds;
        t.won += result.playerRounds;
        t.draws += result.drawsUsed;
        t.frames += result.frames;
        played += 1;
        if (match == 0) {
            startRss = ResidentKilobytes();
            startHeap = HeapInUse();
        }
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (played % 500 == 0)
            std::fprintf(stderr, "%d matches, %.1f s, rss %ld kB\n", played, elapsed,
                         ResidentKilobytes());
        if (seconds > 0 && elapsed >= seconds)
            break;
    }
    long endRss = ResidentKilobytes();
    long long endHeap = HeapInUse();
    // What the heap keeps free for reuse, apart from what is in use.
    ReturnFreeMemoryToSystem();
    long trimmedRss = ResidentKilobytes();
    std::printf("matches %d  faults %d  seconds %.1f  matches/s %.2f\n", played, faults, elapsed,
                elapsed > 0 ? played / elapsed : 0.0);
    std::printf(
        "rss after first match %ld kB  at end %ld kB  at end with free heap given back %ld kB\n",
        startRss, endRss, trimmedRss);
    std::printf("heap in use after first match %lld bytes  at end %lld bytes\n", startHeap,
                endHeap);
    std::printf(
        "level  matches  player wins  unfinished  rounds/match  rounds won  draws/round  "
        "frames/match\n");
    for (int level = 0; level < 4; ++level) {
        const LevelTotals& t = levels[level];
        double n = t.matches > 0 ? t.matches : 1;
        std::printf("%5d  %7d  %11d  %10d  %12.2f  %10.2f  %11.2f  %12.0f\n", level, t.matches,
                    t.wins, t.unfinished, t.rounds / n, t.won / n,
                    t.rounds > 0 ? double(t.draws) / double(t.rounds) : 0.0, t.frames / n);
    }
    ReleaseFixedSeed();
    return faults == 0 ? 0 : 1;
}

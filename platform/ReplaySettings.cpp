/*
 * Turns four environment texts into one settings record, built once and shared, so later changes
 * to the environment go unseen. Choosing the headless drivers works the other way, by setting
 * variables, so it has to come before SDL and OpenAL read them.
 */
#include "platform/ReplaySettings.h"

#include <cstdlib>
#include <cstring>

namespace {

bool ParseSeed(const char* text, std::uint32_t& seed) {
    std::uint64_t value = 0;
    std::size_t digits = std::strlen(text);
    // Ten digits is the length of 4294967295, so the 64-bit sum cannot overflow before the range
    // test; leading zeros count towards the ten.
    if (digits == 0 || digits > 10)
        return false;
    for (std::size_t i = 0; i < digits; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    if (value > 0xFFFFFFFFu)
        return false;
    seed = static_cast<std::uint32_t>(value);
    return true;
}

}  // namespace

ReplaySettings ParseReplaySettings(const char* seed, const char* record, const char* replay,
                                   const char* fast) {
    ReplaySettings settings;
    if (seed && *seed) {
        settings.hasSeed = ParseSeed(seed, settings.seed);
        // An empty text skips this and counts as unset, not unreadable.
        settings.seedUnreadable = !settings.hasSeed;
    }
    if (record)
        settings.recordPath = record;
    if (replay)
        settings.replayPath = replay;
    settings.replayFast = fast && *fast && std::strcmp(fast, "0") != 0;
    return settings;
}

const ReplaySettings& CurrentReplaySettings() {
    static ReplaySettings settings =
        ParseReplaySettings(std::getenv("TILEGAME_SEED"), std::getenv("TILEGAME_RECORD"),
                            std::getenv("TILEGAME_REPLAY"), std::getenv("TILEGAME_REPLAY_FAST"));
    return settings;
}

void ChooseHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
}

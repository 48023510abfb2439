#include "app/ReplaySetup.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "app/DataIdentity.h"
#include "app/InputRecorder.h"
#include "app/InputReplayer.h"
#include "app/Version.h"
#include "platform/Random.h"

namespace {

std::string ThisDataSet() {
    return DigestText(DataSetIdentity());
}

}  // namespace

bool PrepareReplay(const ReplaySettings& settings, std::unique_ptr<FrameInput>& input,
                   int& status) {
    input.reset();
    if (settings.seedUnreadable)
        std::fprintf(stderr,
                     "tilegame: TILEGAME_SEED is no whole number from 0 to 4294967295; the "
                     "clock seeds the game.\n");
    std::string error;
    if (!settings.replayPath.empty()) {
        if (!settings.recordPath.empty())
            std::fprintf(stderr,
                         "tilegame: a replay is not recorded again; TILEGAME_RECORD "
                         "is left alone.\n");
        auto replayer = std::make_unique<InputReplayer>();
        if (!replayer->Open(settings.replayPath, ProgramVersion, ThisDataSet(), error)) {
            std::fprintf(stderr, "tilegame: %s.\n", error.c_str());
            status = ReplayRefused;
            return false;
        }
        FixRandomSeed(replayer->Seed());
        input = std::move(replayer);
        return true;
    }
    unsigned int seed =
        settings.hasSeed ? settings.seed : static_cast<unsigned int>(std::time(nullptr));
    if (settings.recordPath.empty()) {
        if (settings.hasSeed)
            FixRandomSeed(seed);
        else
            SeedRandom(seed);
        return true;
    }
    FixRandomSeed(seed);
    auto recorder = std::make_unique<InputRecorder>();
    if (!recorder->Open(settings.recordPath, {ProgramVersion, ThisDataSet(), seed}, error)) {
        std::fprintf(stderr, "tilegame: %s.\n", error.c_str());
        status = -1;
        return false;
    }
    input = std::move(recorder);
    return true;
}

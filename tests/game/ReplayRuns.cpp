/*
 * Plays matches through the in-process driver twice: once with an autoplayer while the input is
 * recorded, and once more from that recording. Both runs put a log between the App and the
 * recorder or replayer, which notes each round's digest and passes the calls on, so that the two
 * lists can be compared. The random seed has to be fixed before the session is made and is
 * released after the session is gone; the recording carries it over to the replay.
 */
#include "tests/game/ReplayRuns.h"

#include <fstream>
#include <sstream>

#include "app/DataIdentity.h"
#include "app/InputRecorder.h"
#include "app/InputReplayer.h"
#include "app/ReplayFormat.h"
#include "app/Version.h"
#include "platform/Random.h"
#include "scenes/game/GameSceneFactory.h"
#include "tests/game/Autoplayer.h"

namespace {

// Another frame input with every round's digest noted on the way.
class DigestLog : public FrameInput {
  public:
    explicit DigestLog(FrameInput& inner) : inner(inner) {}
    bool TakeWindowEvent(const ButtonEvent& event) override { return inner.TakeWindowEvent(event); }
    bool BeginFrame(App& app) override { return inner.BeginFrame(app); }
    void RoundEnded(const RoundDigest& digest) override {
        digests.push_back(digest);
        inner.RoundEnded(digest);
    }
    int Finish(RunEnd how) override { return inner.Finish(how); }

    // Held by reference and not owned, so the recorder or replayer must outlive the log.
    FrameInput& inner;
    std::vector<RoundDigest> digests;
};

// The App's defaults as the match starts in the fixture (stage 1), at an opponent level.
std::unique_ptr<GameSession> MakeSession(SceneFactory firstScene, int level, int itemEnabled) {
    auto session = std::make_unique<GameSession>(firstScene);
    session->app().opponentLevel = level;
    session->app().itemEnabled = itemEnabled;
    if (firstScene == &MakeGameScene)
        session->app().stage = 1;
    return session;
}

}  // namespace

int RecordedRun::Rounds(int winner) const {
    int count = 0;
    for (const RoundDigest& digest : digests) {
        bool drawn = digest.state == GameState::RoundEnd;
        // A round that ran out of draws counts for 0 alone, whatever winner its digest holds; the
        // others count for the side that won.
        count += winner == 0 ? drawn : !drawn && digest.winner == winner;
    }
    return count;
}

std::string ThisDataSet() {
    return DigestText(DataSetIdentity());
}

RecordedRun RecordRun(const std::string& path, SceneFactory firstScene, unsigned seed,
                      unsigned playerSeed, int level, int rounds) {
    RecordedRun run;
    run.path = path;
    InputRecorder recorder;
    std::string error;
    // A fatal ASSERT needs a function returning void, so a failed open is reported here and the
    // run goes on.
    EXPECT_TRUE(recorder.Open(path, {ProgramVersion, ThisDataSet(), seed}, error)) << error;
    DigestLog log(recorder);
    FixRandomSeed(seed);
    std::unique_ptr<GameSession> session = MakeSession(firstScene, level, 0);
    session->app().frameInput = &log;
    EXPECT_EQ(session->Start(), 1);
    Autoplayer player(playerSeed);
    LoopPass pass = LoopPass::Continue;
    for (long frame = 0; frame < 400000 && int(log.digests.size()) < rounds; ++frame) {
        App& app = session->app();
        if (auto* match = dynamic_cast<GameScene*>(app.scene)) {
            player.Act(*session);
            run.pon |= match->playerPons + match->opponentPons > 0;
            run.reach |= match->playerReach || match->opponentReach;
        } else if (frame % 60 == 59) {
            // The ending and the notice wait for clicks; the opening scenes take them as well.
            session->run().SettledClickFrame(400, 300);
        }
        pass = session->run().RunFrame();
        if (pass != LoopPass::Continue)
            break;
    }
    run.ended = pass == LoopPass::Quit;
    // Taken from the recorder, as clicks run frames of their own that the loop's counter misses.
    run.frames = recorder.Frames();
    run.digests = log.digests;
    // Taken off the App first, so that nothing in the teardown reaches the log.
    session->app().frameInput = nullptr;
    session.reset();
    ReleaseFixedSeed();
    EXPECT_EQ(recorder.Finish(run.ended ? RunEnd::Over : RunEnd::Escape), 0);
    return run;
}

ReplayResult ReplayRun(const std::string& path, SceneFactory firstScene, int level,
                       int itemEnabled) {
    ReplayResult result;
    InputReplayer replayer;
    std::string error;
    if (!replayer.Open(path, ProgramVersion, ThisDataSet(), error)) {
        result.status = ReplayRefused;
        result.message = error;
        return result;
    }
    DigestLog log(replayer);
    FixRandomSeed(replayer.Seed());
    std::unique_ptr<GameSession> session = MakeSession(firstScene, level, itemEnabled);
    session->app().frameInput = &log;
    EXPECT_EQ(session->Start(), 1);
    LoopPass pass = LoopPass::Continue;
    // Allows two passes beyond the recorded frames, 102 for 100, so a replay that keeps going
    // still ends.
    for (std::int64_t frame = 0; frame <= replayer.RecordedFrames() + 1; ++frame) {
        pass = session->run().RunFrame();
        if (pass != LoopPass::Continue)
            break;
    }
    session->app().frameInput = nullptr;
    session.reset();
    ReleaseFixedSeed();
    result.status = replayer.Finish(pass == LoopPass::Continue ? RunEnd::Escape : RunEnd::Over);
    result.message = replayer.Message();
    result.digests = log.digests;
    result.frames = replayer.Frame();
    return result;
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // A missing or empty file gives an empty string, not an error.
    text << file.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // caller reads it back.
    std::ofstream(path, std::ios::binary) << text;
}

// Runs recorded at test time with the autoplayer and played again from their recordings: in the
// test process and by the program itself, as fast as it runs on the offscreen driver.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>

#include "app/InputReplayer.h"
#include "app/ReplayFormat.h"
#include "scenes/LogoSceneFactory.h"
#include "tests/game/ReplayRuns.h"

namespace {

struct Script {
    unsigned seed;
    unsigned playerSeed;
    int level;
    int rounds;
};

// Runs of the whole program on the default data set, from the logo as the program starts, whose
// matches hold between them rounds won by each side, rounds whose draws ran out, a pon and a
// reach.
const Script Scripts[] = {{3, 3, 0, 4}, {24, 24, 0, 4}};

class ReplayTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder = new GameFolder;
        // Kept for the browser build, which must reach the same digests (tests/web).
        mkdir(RECORDINGS_DIR, 0755);
        for (const Script& s : Scripts) {
            std::string name = "/match-" + std::to_string(s.seed) + ".txt";
            runs.push_back(RecordRun(folder->path() + name, &MakeLogoScene, s.seed, s.playerSeed,
                                     s.level, s.rounds));
            WriteText(RECORDINGS_DIR + name, ReadText(runs.back().path));
        }
    }
    static void TearDownTestSuite() {
        runs.clear();
        delete folder;
        folder = nullptr;
    }
    static GameFolder* folder;
    static std::vector<RecordedRun> runs;
};

GameFolder* ReplayTest::folder = nullptr;
std::vector<RecordedRun> ReplayTest::runs;

TEST_F(ReplayTest, TheRecordedMatchesHoldWinsLossesADrawnRoundAPonAndAReach) {
    int won = 0, lost = 0, drawn = 0;
    bool pon = false, reach = false;
    for (const RecordedRun& run : runs) {
        won += run.Rounds(1);
        lost += run.Rounds(2);
        drawn += run.Rounds(0);
        pon |= run.pon;
        reach |= run.reach;
    }
    EXPECT_GT(won, 0);
    EXPECT_GT(lost, 0);
    EXPECT_GT(drawn, 0);
    EXPECT_TRUE(pon);
    EXPECT_TRUE(reach);
}

TEST_F(ReplayTest, EveryRecordedMatchPlaysAgainRoundForRound) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(runs[i].path);
        ReplayResult replay = ReplayRun(runs[i].path, &MakeLogoScene, Scripts[i].level);
        EXPECT_EQ(replay.status, ReplayMatched) << replay.message;
        EXPECT_EQ(replay.frames, runs[i].frames);
        EXPECT_EQ(replay.digests, runs[i].digests);
    }
}

TEST_F(ReplayTest, TenReplaysInARowReachTheSameDigests) {
    const RecordedRun& run = runs[0];
    for (int replay = 0; replay < 10; ++replay) {
        SCOPED_TRACE(replay);
        ReplayResult result = ReplayRun(run.path, &MakeLogoScene, Scripts[0].level);
        ASSERT_EQ(result.status, ReplayMatched) << result.message;
        ASSERT_EQ(result.digests, run.digests);
    }
}

// The recording with its click on a dice button moved to the other button: the other side deals,
// so the first round cannot end as it was recorded. `changedFrame` is the frame it changed.
std::string WithTheOtherDiceButton(const std::string& text, std::int64_t& changedFrame) {
    std::string presses[2];
    for (int i = 0; i < 2; ++i)
        presses[i] = " p" + std::to_string(DiceButtons[i].x + ButtonWidth / 2) + "," +
                     std::to_string(DiceButtons[i].y + ButtonHeight / 2);
    changedFrame = 0;
    for (std::size_t line = 0; line < text.size();) {
        std::size_t end = text.find('\n', line);
        std::string entry = text.substr(line, end - line);
        if (entry.rfind("= ", 0) == 0)
            changedFrame += std::stoll(entry.substr(2));
        if (entry.rfind("f ", 0) == 0) {
            changedFrame += 1;
            for (int i = 0; i < 2; ++i) {
                std::size_t at = entry.find(presses[i]);
                if (at == std::string::npos)
                    continue;
                // The press and the release that follows it, both on the other button.
                std::string from = presses[i].substr(2), to = presses[1 - i].substr(2);
                for (at = entry.find(from); at != std::string::npos; at = entry.find(from, at))
                    entry.replace(at, from.size(), to);
                return text.substr(0, line) + entry + text.substr(end);
            }
        }
        line = end + 1;
    }
    ADD_FAILURE() << "no click on a dice button in the recording";
    return text;
}

TEST_F(ReplayTest, OneChangedInputFrameStopsAtTheRoundItChangedAndNamesIt) {
    const RecordedRun& run = runs[0];
    std::int64_t changedFrame = 0;
    std::string changed = WithTheOtherDiceButton(ReadText(run.path), changedFrame);
    std::string path = folder->path() + "/changed.txt";
    WriteText(path, changed);
    ReplayResult replay = ReplayRun(path, &MakeLogoScene, Scripts[0].level);
    EXPECT_EQ(replay.status, ReplayDiffered);
    // It names the first round and the frame it stopped in, which is the first round's end in
    // the replay or in the recording, whichever comes first.
    std::string named = "round 1 ";
    ASSERT_EQ(replay.message.find(named), replay.message.find(": ") + 2) << replay.message;
    std::size_t at = replay.message.find("at frame ");
    ASSERT_NE(at, std::string::npos) << replay.message;
    EXPECT_EQ(std::stoll(replay.message.substr(at + 9)), replay.frames) << replay.message;
    ReplayRecording recorded;
    ASSERT_EQ(ReadRecording(ReadText(run.path), recorded), "");
    std::int64_t firstRoundEnd = 0;
    for (const ReplayEntry& entry : recorded.entries) {
        if (entry.kind == ReplayEntry::Round && firstRoundEnd == 0)
            firstRoundEnd = entry.frame;
    }
    EXPECT_GT(replay.frames, changedFrame);
    EXPECT_LE(replay.frames, firstRoundEnd);
    EXPECT_LE(replay.digests.size(), 1u);
}

}  // namespace

namespace {

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

// The built program replaying `recording` as fast as it runs, in the working folder.
ProgramRun ReplayWithTheProgram(const std::string& folder, const std::string& recording) {
    std::string out = folder + "/program.out", err = folder + "/program.err";
    std::string command = "cd '" + folder + "' && TILEGAME_REPLAY='" + recording +
                          "' TILEGAME_REPLAY_FAST=1 '" TILEGAME_PROGRAM "' >'" + out + "' 2>'" +
                          err + "'";
    int status = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadText(out);
    run.err = ReadText(err);
    return run;
}

std::string ReplaceLine(const std::string& text, const std::string& start,
                        const std::string& line) {
    std::size_t at = text.find("\n" + start) + 1;
    return text.substr(0, at) + line + text.substr(text.find('\n', at));
}

TEST(ProgramReplay, TheProgramPlaysARecordingOfTheWholeProgramAndSaysWhatDiffers) {
    GameFolder folder;
    // From the logo, as the program starts, through the opening scenes to the first round's end.
    RecordedRun run = RecordRun(folder.path() + "/program.txt", &MakeLogoScene, 21, 21, 0, 1);
    ASSERT_EQ(run.digests.size(), 1u);
    std::string text = ReadText(run.path);
    // Kept for the browser build, which must reach the same digest (tests/web/ReplayTest.mjs).
    mkdir(RECORDINGS_DIR, 0755);
    WriteText(std::string(RECORDINGS_DIR) + "/program.txt", text);
    std::int64_t changedFrame = 0;
    struct Case {
        const char* what;
        std::string text;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"as recorded", text, ReplayMatched, "played "},
        {"one frame changed", WithTheOtherDiceButton(text, changedFrame), ReplayDiffered,
         "differs from the recording: round 1 "},
        {"another data set", ReplaceLine(text, "data ", "data 0123456789abcdef"), ReplayRefused,
         "made on another data set"},
        {"another version", ReplaceLine(text, "program ", "program 0.0.0-other"), ReplayRefused,
         "was made by tilegame 0.0.0-other"},
        {"cut short", text.substr(0, text.rfind("end ")), ReplayRefused,
         "is damaged: the recording is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = folder.path() + "/case.txt";
        WriteText(path, c.text);
        ProgramRun program = ReplayWithTheProgram(folder.path(), path);
        EXPECT_EQ(program.status, c.status) << program.out << program.err;
        EXPECT_NE((program.out + program.err).find(c.says), std::string::npos)
            << program.out << program.err;
    }
}

}  // namespace

#include "tests/damage/ProgramRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "scenes/EndingScene.h"
#include "scenes/LogoScene.h"
#include "scenes/LogoSceneFactory.h"
#include "scenes/NoticeScene.h"
#include "scenes/StoryScene.h"
#include "scenes/TitleScene.h"
#include "tests/game/Autoplayer.h"

namespace {

// The opponent's points at which the second standing picture is loaded at a round's start, and
// those that let the next won round end the match.
constexpr int SecondPicturePoints = 8000;
constexpr int LastRoundPoints = 1000;
// Far more than a run needs (the match takes the most), few enough to stop a loop.
constexpr long long FrameLimit = 2000000;

// What the child tells the parent besides its exit status.
struct Report {
    int orderlyEnd = 0;
    int secondStandTried = 0;
    char finalScene[16] = "";
    char lastScene[16] = "start";
};

template <typename Kind>
bool IsA(Scene* scene) {
    return dynamic_cast<Kind*>(scene) != nullptr;
}

// The scene's name as the damaged-data table gives it.
const char* SceneName(Scene* scene) {
    const struct {
        bool (*is)(Scene*);
        const char* name;
    } kinds[] = {{&IsA<LogoScene>, "logo"},     {&IsA<TitleScene>, "title"},
                 {&IsA<StoryScene>, "story"},   {&IsA<GameScene>, "game"},
                 {&IsA<EndingScene>, "ending"}, {&IsA<NoticeScene>, "notice"}};
    if (!scene)
        return "none";
    for (const auto& kind : kinds) {
        if (kind.is(scene))
            return kind.name;
    }
    return "other";
}

void SetName(char (&target)[16], const char* name) {
    std::snprintf(target, sizeof target, "%s", name);
}

// The match is played until its second standing picture has been tried, then ended by the next
// round the player wins.
void ShortenMatch(App& app, const GameScene& match, Report& report) {
    if (match.standPhase < 2) {
        if (app.opponentPoints > SecondPicturePoints)
            app.opponentPoints = SecondPicturePoints;
        return;
    }
    report.secondStandTried = 1;
    if (app.opponentPoints > LastRoundPoints)
        app.opponentPoints = LastRoundPoints;
}

// One frame of whatever scene is current, with the input it waits for.
LoopPass PlayFrame(GameSession& session, Autoplayer& player, Report& report) {
    TestDriver& driver = *session.driver;
    App& app = driver.app();
    Scene* scene = app.scene;
    if (auto* match = dynamic_cast<GameScene*>(scene)) {
        ShortenMatch(app, *match, report);
        // The autoplayer acts only where the match waits for the player; the scene switch at
        // the match's end is left to plain frames so the pass that ends the loop is seen.
        if (match->state == GameState::MatchWon || match->state == GameState::MatchLost)
            return driver.RunFrame();
        player.PlayFrame(session);
        return LoopPass::Continue;
    }
    if (auto* ending = dynamic_cast<EndingScene*>(scene)) {
        if (ending->state == EndingState::FirstPicture ||
            ending->state == EndingState::SecondPicture)
            return driver.SceneClickFrame(400, 300);
    }
    if (auto* notice = dynamic_cast<NoticeScene*>(scene)) {
        if (notice->state == NoticeState::Waiting)
            return driver.SceneClickFrame(400, 300);
    }
    return driver.RunFrame();
}

// The program as its entry runs it; the entry's exit status.
int PlayThrough(Report& report) {
    GameSession session(&MakeLogoScene);
    TestDriver& driver = *session.driver;
    App& app = driver.app();
    Recording().controls.keepDraws = false;
    if (!driver.Start()) {
        SetName(report.finalScene, SceneName(app.scene));
        driver.Shutdown();
        return 255;
    }
    Autoplayer player(7);
    LoopPass pass = LoopPass::Continue;
    for (long long frame = 0; frame < FrameLimit && pass == LoopPass::Continue; ++frame) {
        if (app.scene)
            SetName(report.lastScene, SceneName(app.scene));
        pass = PlayFrame(session, player, report);
    }
    SetName(report.finalScene, SceneName(app.scene));
    report.orderlyEnd =
        pass == LoopPass::Quit && !app.scene && std::strcmp(report.lastScene, "notice") == 0;
    driver.Shutdown();
    return 0;
}

}  // namespace

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ProgramRun RunWholeProgram(int seconds) {
    ProgramRun run;
    char errorPath[] = "/tmp/tilegame-damage-XXXXXX";
    int errorFile = mkstemp(errorPath);
    int channel[2];
    if (errorFile < 0 || pipe(channel) != 0) {
        run.errors = "the test could not make its pipe or file";
        return run;
    }
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        dup2(errorFile, 2);
        // There is no sound card here: OpenAL Soft's silent output, so the sounds are read.
        setenv("ALSOFT_DRIVERS", "null", 1);
        // The default action of SIGALRM ends a hung child with a signal the parent sees.
        alarm(static_cast<unsigned>(seconds));
        Report report;
        int status = PlayThrough(report);
        if (write(channel[1], &report, sizeof report) != sizeof report)
            status = 3;
        _exit(status);
    }
    close(channel[1]);
    Report report;
    std::size_t got = 0;
    while (child > 0 && got < sizeof report) {
        ssize_t n = read(channel[0], reinterpret_cast<char*>(&report) + got, sizeof report - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    close(channel[0]);
    int waitStatus = 0;
    if (child > 0 && waitpid(child, &waitStatus, 0) == child) {
        if (WIFSIGNALED(waitStatus))
            run.signal = WTERMSIG(waitStatus);
        else if (WIFEXITED(waitStatus))
            run.status = WEXITSTATUS(waitStatus);
    }
    close(errorFile);
    run.errors = ReadWhole(errorPath);
    std::remove(errorPath);
    if (got == sizeof report) {
        run.finalScene = report.finalScene;
        run.lastScene = report.lastScene;
        run.orderlyEnd = report.orderlyEnd != 0;
        run.secondStandTried = report.secondStandTried != 0;
    }
    return run;
}

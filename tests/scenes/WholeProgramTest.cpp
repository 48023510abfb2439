// The whole program in the test process on a copy of the default data set: from the logo the
// entry starts with, through the title, the story and a match played by the autoplayer through
// the real input path, to the ending, the notice and an orderly end, or a lost match that
// starts over.
#include <functional>

#include "scenes/EndingScene.h"
#include "scenes/LogoScene.h"
#include "scenes/LogoSceneFactory.h"
#include "scenes/NoticeScene.h"
#include "scenes/StoryScene.h"
#include "scenes/TitleScene.h"
#include "tests/game/Autoplayer.h"
#include "tests/scenes/SceneFixture.h"

namespace {

// Long enough for the default data set's animations, short enough to stop a hang.
constexpr int SceneFrameLimit = 5000;
constexpr int MatchFrameLimit = 400000;

class WholeProgramTest : public testing::Test {
  protected:
    void SetUp() override {
        session = std::make_unique<GameSession>(&MakeLogoScene);  // as the entry does
        testing::internal::CaptureStderr();
        capturing = true;
    }
    void TearDown() override {
        session.reset();
        StopCapture();
    }
    std::string StopCapture() {
        if (!capturing)
            return "";
        capturing = false;
        return testing::internal::GetCapturedStderr();
    }

    TestDriver& driver() { return *session->driver; }
    App& app() { return driver().app(); }
    template <typename T>
    T* SceneAs() {
        return dynamic_cast<T*>(app().scene);
    }

    // One frame (a click the scene sees, when asked); whether it drew the mouse cursor.
    bool FrameDrawsCursor(bool click = false) {
        RecordingDevice* device = driver().device();
        if (device)
            device->draws.clear();
        pass = click ? driver().SceneClickFrame(400, 300) : driver().RunFrame();
        device = driver().device();
        return device &&
               !DrawsWith(device->draws, app().renderer.Slot(CursorSlot).Texture()).empty();
    }
    // Runs frames while the scene is a T; each frame must draw the cursor as `cursorShown`
    // says (the switch frame that ends the scene draws nothing) and leave it switched so.
    template <typename T>
    void RunScene(bool cursorShown) {
        ASSERT_NE(SceneAs<T>(), nullptr);
        Scene* scene = app().scene;
        for (int frame = 0; frame < SceneFrameLimit; ++frame) {
            bool drawn = FrameDrawsCursor();
            if (app().scene != scene)
                return;
            ASSERT_EQ(drawn, cursorShown) << "frame " << frame;
            ASSERT_EQ(app().cursorVisible, cursorShown ? 1 : 0);
        }
        FAIL() << "the scene did not hand over";
    }

    // From the start to the match's first frame: logo and title without the cursor, the story
    // with it from its first frame on; the story sets up the match.
    void RunToTheMatch() {
        ASSERT_EQ(driver().Start(), 1);
        ASSERT_NE(SceneAs<LogoScene>(), nullptr);
        EXPECT_EQ(app().cursorVisible, 0);
        EXPECT_EQ(app().stage, 0);
        RunScene<LogoScene>(false);
        RunScene<TitleScene>(false);
        EXPECT_EQ(app().stage, 0);
        RunScene<StoryScene>(true);
        ASSERT_NE(SceneAs<GameScene>(), nullptr);
        EXPECT_EQ(app().stage, 1);
        EXPECT_EQ(app().playerPoints, StartingPoints);
        EXPECT_EQ(app().opponentPoints, StartingPoints);
    }

    // Plays frame by frame while `playing` holds (it may set up each new match); false at the
    // frame limit.
    bool PlayWhile(Autoplayer& player, const std::function<bool()>& playing) {
        Recording().controls.keepDraws = false;  // the match's draws are not looked at
        int frames = 0;
        while (playing() && frames++ < MatchFrameLimit)
            player.PlayFrame(*session);
        Recording().controls.keepDraws = true;
        return frames <= MatchFrameLimit;
    }

    // Runs frames until `done` holds, without the cursor drawn.
    void RunWithoutCursorUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < SceneFrameLimit && !done(); ++frame)
            ASSERT_FALSE(FrameDrawsCursor()) << "frame " << frame;
        ASSERT_TRUE(done());
    }

    GameFolder folder;
    std::unique_ptr<GameSession> session;
    LoopPass pass = LoopPass::Continue;
    bool capturing = false;
};

TEST_F(WholeProgramTest, FromTheLogoThroughAWonMatchToAnOrderlyEnd) {
    RunToTheMatch();
    ASSERT_FALSE(HasFailure());
    // Any won round ends the match; the wall's shuffle follows the wall clock, so a match may
    // be lost first.
    Autoplayer player(7);
    Scene* match = nullptr;
    ASSERT_TRUE(PlayWhile(player, [&] {
        if (!SceneAs<GameScene>())
            return false;
        if (app().scene != match) {
            match = app().scene;
            app().opponentPoints = 1000;
        }
        return true;
    }));

    auto* ending = SceneAs<EndingScene>();
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(app().cursorVisible, 0);
    EXPECT_EQ(app().opponentPoints, 0);
    RunWithoutCursorUntil([&] { return ending->state == EndingState::FirstPicture; });
    ASSERT_FALSE(FrameDrawsCursor(true));
    EXPECT_EQ(ending->state, EndingState::CrossFade);
    RunWithoutCursorUntil([&] { return ending->state == EndingState::SecondPicture; });
    ASSERT_FALSE(FrameDrawsCursor(true));
    EXPECT_EQ(ending->state, EndingState::Epilogue);
    RunWithoutCursorUntil([&] { return SceneAs<NoticeScene>() != nullptr; });

    auto* notice = SceneAs<NoticeScene>();
    RunWithoutCursorUntil([&] { return notice->state == NoticeState::Waiting; });
    FrameDrawsCursor(true);
    EXPECT_EQ(notice->state, NoticeState::FadingOut);
    RunWithoutCursorUntil([&] { return pass != LoopPass::Continue; });
    EXPECT_EQ(pass, LoopPass::Quit);
    EXPECT_EQ(app().scene, nullptr);

    driver().Shutdown();
    EXPECT_EQ(StopCapture(), "");
}

TEST_F(WholeProgramTest, ALostMatchStartsOverWithSixteenThousandPointsEach) {
    RunToTheMatch();
    ASSERT_FALSE(HasFailure());
    // Any lost round ends the match, and the player cannot win it first.
    app().playerPoints = 500;
    app().opponentPoints = 1000000;
    Scene* first = app().scene;
    Autoplayer player(11);
    ASSERT_TRUE(PlayWhile(player, [&] { return app().scene == first; }));

    auto* fresh = SceneAs<GameScene>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(app().scene, first);
    EXPECT_EQ(app().playerPoints, StartingPoints);
    EXPECT_EQ(app().opponentPoints, StartingPoints);
    EXPECT_EQ(app().stage, 1);
    EXPECT_EQ(app().cursorVisible, 1);
    EXPECT_EQ(fresh->state, GameState::FadeIn);
    // The fresh match plays from its opening again.
    ASSERT_TRUE(driver().RunUntil([&] { return fresh->state == GameState::DiceChoice; }));

    driver().Shutdown();
    EXPECT_EQ(StopCapture(), "");
}

}  // namespace

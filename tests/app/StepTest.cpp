/*
 * Runs the App's main loop on a driven clock with scripted scenes and checks how scenes are
 * loaded, updated, drawn, switched and released. The result of Update steers the loop: 1 switches
 * to the successor, -1 quits, and the other values tested keep the scene and draw it. Scenes write
 * each call to the global sceneLog, so most checks compare event names and their order. Scripts
 * are held by reference and firstScript must be set before Start, which makes and loads the first
 * scene.
 */
#include <gtest/gtest.h>

#include "tests/app/ScriptedScene.h"
#include "tests/driver/TestDriver.h"

namespace {

using Script = ScriptedScene::Script;
using Events = std::vector<std::string>;

class Step : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log is shared by all tests in the program, so events of an earlier one must not
        // count here.
        sceneLog.events.clear();
        folder.WriteCursor();
    }
    TempGameFolder folder;
};

TEST_F(Step, DrawsEveryDueFrameAndNothingBetween) {
    Script a{"A"};
    firstScript = &a;
    TestDriver driver(&MakeFirstScriptedScene);
    ASSERT_EQ(driver.Start(), 1);
    EXPECT_EQ(sceneLog.events, (Events{"A.Load"}));
    EXPECT_EQ(driver.RunPass(), LoopPass::Continue);  // not due yet
    EXPECT_EQ(sceneLog.events.size(), 1u);
    driver.RunFrames(3);
    EXPECT_EQ(sceneLog.Count("A.Update"), 3);
    EXPECT_EQ(sceneLog.Count("A.Draw"), 3);
    EXPECT_EQ(driver.device()->presents, 3);
    // A value other than 0, 1 and -1 stays too.
    a.updates = {7};
    // The running scene reads the changed script at once; the index stays on the last entry, now
    // 7.
    driver.RunFrame();
    EXPECT_EQ(sceneLog.Count("A.Draw"), 4);
}

TEST_F(Step, SwitchReleasesLoadsAndRestartsTheTimer) {
    Script b{"B"};
    // Update returns 0 first, then 1. The first frame therefore updates and draws, while the
    // second updates and switches without a draw.
    Script a{"A", 1, "", {0, 1}, &b};
    firstScript = &a;
    TestDriver driver(&MakeFirstScriptedScene);
    ASSERT_EQ(driver.Start(), 1);
    driver.RunFrames(2);
    EXPECT_EQ(sceneLog.events, (Events{"A.Load", "A.Update", "A.Draw", "A.Update", "A.Release",
                                       "A.delete", "B.Load"}));
    // The new scene's first update comes one full period after the switch, never a draw first.
    driver.clock.AdvanceFrames(0.5);
    // Half a period has passed since the switch, so nothing is due; the second half completes the
    // period.
    driver.RunPass();
    EXPECT_EQ(sceneLog.events.back(), "B.Load");
    driver.clock.AdvanceFrames(0.5);
    driver.RunPass();
    EXPECT_EQ(sceneLog.events.back(), "B.Draw");
    EXPECT_EQ(sceneLog.Count("B.Update"), 1);
}

TEST_F(Step, MinusOneReleasesTheSceneAndEndsTheLoop) {
    Script a{"A", 1, "", {0, -1}};
    firstScript = &a;
    TestDriver driver(&MakeFirstScriptedScene);
    ASSERT_EQ(driver.Start(), 1);
    EXPECT_EQ(driver.RunFrame(), LoopPass::Continue);
    EXPECT_EQ(driver.RunFrame(), LoopPass::Quit);
    EXPECT_EQ(sceneLog.Count("A.Release"), 1);
    // The pointer is cleared along with the release, so Shutdown finds no scene to release a
    // second time.
    EXPECT_EQ(driver.app().scene, nullptr);
    driver.Shutdown();
    EXPECT_EQ(sceneLog.Count("A.Release"), 1);
}

TEST_F(Step, NullSuccessorEndsTheProgramAtTheNextFrame) {
    Script a{"A", 1, "", {1}, nullptr};
    firstScript = &a;
    TestDriver driver(&MakeFirstScriptedScene);
    ASSERT_EQ(driver.Start(), 1);
    // The switch itself still returns Continue, with A already released; the lack of a scene ends
    // the loop only when the next frame is due.
    EXPECT_EQ(driver.RunFrame(), LoopPass::Continue);
    EXPECT_EQ(sceneLog.Count("A.Release"), 1);
    EXPECT_EQ(driver.RunFrame(), LoopPass::Quit);
}

TEST_F(Step, LaterLoadFailureShowsItsMessageAndIsReleasedOnceAtShutdown) {
    Script b{"B", 0, "MST\\G_BACK.mst"};
    Script a{"A", 1, "", {1}, &b};
    firstScript = &a;
    TestDriver driver(&MakeFirstScriptedScene);
    ASSERT_EQ(driver.Start(), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(driver.RunFrame(), LoopPass::Quit);
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("ファイルの読み込みに失敗しました: [MST\\G_BACK.mst]\n\n"
                         "ファイルが壊れているか正しくインストールされていません。\n"
                         "もう一度インストールを実行してください。"),
              std::string::npos)
        << shown;
    // A failed Load does not release the scene; B is left for Shutdown to release and delete.
    EXPECT_EQ(sceneLog.Count("B.Release"), 0);
    driver.Shutdown();
    EXPECT_EQ(sceneLog.Count("B.Release"), 1);
    EXPECT_EQ(sceneLog.Count("B.delete"), 1);
}

TEST_F(Step, FirstLoadFailureAndMissingCursorStopStartUp) {
    Script a{"A", 0, "AMK\\LOGO.amk"};
    firstScript = &a;
    {
        // The inner scope destroys this driver before the log is cleared and a second one starts.
        TestDriver driver(&MakeFirstScriptedScene);
        testing::internal::CaptureStderr();
        EXPECT_EQ(driver.Start(), 0);
        std::string shown = testing::internal::GetCapturedStderr();
        EXPECT_NE(shown.find("以下のファイルの読み込みに失敗しました。\n[AMK\\LOGO.amk]\n\n"
                             "正しくインストールされていないか、メモリ不足の可能性があります。"),
                  std::string::npos)
            << shown;
    }
    std::remove("SYSTEM/CURSOR.mst");
    sceneLog.events.clear();
    TestDriver driver(&MakeFirstScriptedScene);
    testing::internal::CaptureStderr();
    EXPECT_EQ(driver.Start(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ロードエラー: カーソルのロードに失敗しました。\n"
              "インストールに失敗している恐れがあります。\n");
    EXPECT_TRUE(sceneLog.events.empty());  // no scene was made
}

TEST_F(Step, AnUnloadedSuccessorIsDeletedWithoutItsRelease) {
    Script b{"B"};
    // The last field makes A build B at its first update although that update returns 0, so B
    // exists but its Load never ran.
    Script a{"A", 1, "", {0}, &b, true};
    firstScript = &a;
    TestDriver driver(&MakeFirstScriptedScene);
    ASSERT_EQ(driver.Start(), 1);
    driver.RunFrame();
    driver.Shutdown();
    EXPECT_EQ(sceneLog.events,
              (Events{"A.Load", "A.Update", "A.Draw", "B.delete", "A.Release", "A.delete"}));
}

}  // namespace

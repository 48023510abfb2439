// Loading the match: what it sets up, the name of the file that failed, and the standing
// pictures that are not required.
#include <ostream>

#include "tests/game/GameFixture.h"

namespace {

TEST_F(GameTest, LoadPreparesTheTableAndTheFirstRound) {
    Begin();
    GameScene& s = scene();
    // Start has loaded the scene and no further frame is asked for, so these are the values set by
    // loading.
    EXPECT_EQ(s.state, GameState::FadeIn);
    EXPECT_EQ(app().cursorVisible, 1);
    EXPECT_EQ(s.standPhase, 1);
    EXPECT_EQ(s.turnsLeft, 30);
    EXPECT_EQ(s.piles.wall.Count(), TileCount);
    EXPECT_EQ(s.scoreBox.triggerLevel, 30);
    EXPECT_EQ(s.dimmer.level, 30);
    EXPECT_EQ(s.screenFade.mode, FadeMode::FromColour);
    EXPECT_EQ(s.pointsStyle.stripY, 192);
    EXPECT_EQ(s.turnsStyle.align, 1);
    EXPECT_EQ(s.scoreStyle.glyphHeight, 40);
    const SpriteRegion& wall = app().renderer.Region(131);
    EXPECT_EQ(wall.slot, 2);
    EXPECT_EQ(wall.left, 186);
    EXPECT_EQ(wall.bottom, 176);
    const SpriteRegion& sideways9 = app().renderer.Region(129);
    // Sideways tiles are 52 wide and lie side by side from 236, so the fifth column starts at 236
    // + 208 = 444.
    EXPECT_EQ(sideways9.left, 236 + 52 * 4);
    EXPECT_EQ(sideways9.top, 272);
    EXPECT_EQ(app().renderer.Region(173).top, 280);
}

// The file is removed by its path with forward slashes. The scene reports the name it tried to
// load, with backslashes or, for some files, without the folder.
struct MissingCase {
    const char* name;
    const char* file;
    const char* failedFile;
};

void PrintTo(const MissingCase& c, std::ostream* out) {
    *out << c.file;
}

class GameLoadFailure : public GameTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(GameLoadFailure, NamesTheFile) {
    folder->Remove(GetParam().file);
    // Begin is not used here because it expects the start to succeed.
    session = std::make_unique<GameSession>(1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(session->Start(), 0);
    testing::internal::GetCapturedStderr();
    // The scene outlives a failed load, which is what lets the name be read from it afterwards.
    ASSERT_TRUE(session->HasScene());
    EXPECT_STREQ(app().scene->FailedFile(), GetParam().failedFile);
}

INSTANTIATE_TEST_SUITE_P(
    Files, GameLoadFailure,
    testing::Values(MissingCase{"Rules", "SYSTEM/RULE.DAT", "SYSTEM\\RULE.DAT"},
                    MissingCase{"Tiles", "MST/G_TILE.mst", "MST\\G_TILE.mst"},
                    MissingCase{"Pon", "AMK/G_PON.amk", "AMK\\G_PON.amk"},
                    MissingCase{"NamePlate", "AMK/G_NMFRM1.amk", "G_NMFRM1.amk"},
                    MissingCase{"StageMessage", "AMK/G_MSG11.amk", "G_MSG11.amk"}),
    [](const testing::TestParamInfo<MissingCase>& info) { return info.param.name; });

TEST_F(GameTest, MissingStandingPictureLeavesTheMatchRunning) {
    folder->Remove("AMK/STAND/10.amk");
    Begin();
    // Begin has already checked that the start succeeded, so a name here does not by itself mean
    // that the match failed to load.
    EXPECT_STREQ(scene().FailedFile(), "10.amk");
    PlayTo(GameState::PlayerDiscard);
}

TEST_F(GameTest, SecondPictureLoadsOnceAtTheFirstRoundAtEightThousand) {
    Begin();
    GameScene& s = scene();
    // The limit includes 8000 itself: at 8001 the first picture stays, and at 8000 the second is
    // loaded.
    app().opponentPoints = 8001;
    s.StartRound(app());
    EXPECT_EQ(s.standPhase, 1);
    app().opponentPoints = 8000;
    s.StartRound(app());
    EXPECT_EQ(s.standPhase, 2);
    EXPECT_EQ(s.standPicture.frame, 60);
    // Rising points never bring the first picture back, nor load the second again.
    s.standPicture.SetFrame(3);
    app().opponentPoints = 12000;
    s.StartRound(app());
    app().opponentPoints = 100;
    s.StartRound(app());
    EXPECT_EQ(s.standPhase, 2);
    EXPECT_EQ(s.standPicture.frame, 3);
}

}  // namespace

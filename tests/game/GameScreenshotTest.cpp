// Screenshots of the match on the OpenGL back end with the default data set, written as PNG
// files under the build folder for a person to look at: the dice, both hands dealt, a pon, a
// reach discard, a full discard row, the score panel.
#include <sys/stat.h>
#include <cstdlib>

#include "platform/gfx/gl/OpenGlSystem.h"
#include "platform/gfx/image/ImageWriter.h"
#include "tests/game/GameFixture.h"
#include "tools/datakit/MstWriter.h"

namespace {

class ScreenshotTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        session = std::make_unique<GameSession>(1, 0, 1);
        app().renderer.UseGraphicsSystem(&CreateOpenGlSystem);
        if (session->Start() != 1)
            GTEST_SKIP() << "no OpenGL device on this machine";
    }
    void TearDown() override { session.reset(); }
    // Draws the scene as it stands and saves SHOT_DIR/<name>.png; checks it is not blank.
    void Shot(const char* name) {
        Renderer& r = app().renderer;
        r.BeginFrame(1);
        scene().Draw(app());
        r.EndFrame(0);
        std::vector<std::uint32_t> argb;
        int width = 0, height = 0;
        ASSERT_TRUE(ReadOpenGlBackBuffer(*r.Device(), argb, width, height));
        ASSERT_EQ(width, 800);
        int colours = 0;
        for (std::size_t i = 1; i < argb.size() && colours < 8; i += 997)
            colours += (argb[i] & 0xFFFFFF) != (argb[0] & 0xFFFFFF);
        EXPECT_GT(colours, 4) << name << " looks blank";
        // SHOT_DIR in the environment (the English data set's shots) before the build's.
        const char* dir = std::getenv("SHOT_DIR");
        std::string folder = dir && *dir ? dir : SHOT_DIR;
        mkdir(folder.c_str(), 0755);
        EXPECT_EQ(SaveFileBytes(folder + "/" + name + ".png", EncodePng(width, height, argb)), 1);
    }
};

TEST_F(ScreenshotTest, TheMatchAsAPlayerSeesIt) {
    PlayTo(GameState::DiceChoice);
    for (int i = 0; i < 30; ++i)
        session->Frame();
    Shot("match-dice-choice");
    PlayTo(GameState::PlayerDiscard);
    Shot("match-hands-dealt");

    GameScene& s = scene();
    SetTiles(s.piles.playerHand, {0, 0, 0, 1, 1, 1, 2, 2, 5});
    for (int i = 0; i < 3; ++i)
        s.piles.playerHand[i].meld = 0;
    SetTiles(s.piles.opponentHand, {3, 3, 3, 4, 4, 6, 7, 8});
    s.piles.opponentHand[0].meld = s.piles.opponentHand[1].meld = s.piles.opponentHand[2].meld = 0;
    SetTiles(s.piles.opponentDiscards, {0, 6, 8, 3});
    s.piles.opponentDiscards[0].taken = 1;
    s.piles.opponentDiscards[3].taken = 1;
    SetTiles(s.piles.playerDiscards, {4, 7, 8, 5, 6, 1, 7, 8, 2, 9, 4});
    s.piles.playerDiscards[5].reachMark = 1;
    s.LayoutHands();
    s.state = GameState::PlayerDiscard;
    Shot("match-pon-reach-full-row");

    s.state = GameState::PlayerPon;
    s.ponAnim.Rewind();
    s.ponAnim.SetFrame(s.ponAnim.frameCount / 2);
    Shot("match-pon-banner");

    WinFor(s, 1);
    ASSERT_TRUE(session->RunTo(GameState::ScoreWait));
    Shot("match-score-panel");
}

}  // namespace

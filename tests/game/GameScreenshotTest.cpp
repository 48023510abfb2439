// Screenshots of the match on the OpenGL back end with the default data set, written as PNG
// files under the build folder for a person to look at: the dice, both hands dealt, a pon, a
// reach discard, a full discard row, the score panel.
#include <sys/stat.h>
#include <cstdlib>

#include "platform/Random.h"
#include "platform/gfx/gl/OpenGlSystem.h"
#include "platform/gfx/image/ImageWriter.h"
#include "tests/game/GameFixture.h"
#include "tools/datakit/MstWriter.h"

namespace {

class ScreenshotTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        if (!StartSession())
            GTEST_SKIP() << "no OpenGL device on this machine";
    }
    void TearDown() override {
        session.reset();
        ReleaseFixedSeed();
    }
    // A fresh App on the OpenGL device, the seed fixed so that every run deals the same hands
    // (and two builds' shots compare pixel for pixel).
    bool StartSession() {
        session.reset();
        FixRandomSeed(1);
        session = std::make_unique<GameSession>(1, 0, 1);
        app().renderer.UseGraphicsSystem(&CreateOpenGlSystem);
        return session->Start() == 1;
    }
    // Draws the scene as it stands and saves SHOT_DIR/<name>.png; checks it is not blank.
    void Shot(const char* name) {
        std::vector<std::uint8_t> png = ShotBytes(name);
        // SHOT_DIR in the environment (the English data set's shots) before the build's.
        const char* dir = std::getenv("SHOT_DIR");
        std::string folder = dir && *dir ? dir : SHOT_DIR;
        mkdir(folder.c_str(), 0755);
        EXPECT_EQ(SaveFileBytes(folder + "/" + name + ".png", png), 1);
    }
    // The scene as it stands, drawn and encoded as PNG.
    std::vector<std::uint8_t> ShotBytes(const char* name) {
        Renderer& r = app().renderer;
        r.BeginFrame(1);
        scene().Draw(app());
        r.EndFrame(0);
        std::vector<std::uint32_t> argb;
        int width = 0, height = 0;
        bool read = ReadOpenGlBackBuffer(*r.Device(), argb, width, height);
        EXPECT_TRUE(read && width == 800) << name << " was not read back";
        if (!read || width != 800)
            return {};
        int colours = 0;
        for (std::size_t i = 1; i < argb.size() && colours < 8; i += 997)
            colours += (argb[i] & 0xFFFFFF) != (argb[0] & 0xFFFFFF);
        EXPECT_GT(colours, 4) << name << " looks blank";
        return EncodePng(width, height, argb);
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

TEST_F(ScreenshotTest, TheDealtHandsRepeatByteForByteFromTheSeed) {
    std::vector<std::vector<std::uint8_t>> shots;
    for (int run = 0; run < 3; ++run) {
        if (run > 0) {
            ASSERT_TRUE(StartSession());
        }
        PlayTo(GameState::PlayerDiscard);
        shots.push_back(ShotBytes("match-hands-dealt"));
    }
    EXPECT_TRUE(shots[1] == shots[0]) << "the second deal differs from the first";
    EXPECT_TRUE(shots[2] == shots[0]) << "the third deal differs from the first";
}

}  // namespace

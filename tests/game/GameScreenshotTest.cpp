// Screenshots of the match on the OpenGL back end with the default data set, written as PNG
// files under the build folder for a person to look at: the dice, both hands dealt, a pon, a
// reach discard, a full discard row, the score panel.
#include <sys/stat.h>
#include <algorithm>
#include <cmath>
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
    // The scene as it stands, drawn and read back as 800 x 600 ARGB pixels (none if unread).
    std::vector<std::uint32_t> DrawnPixels(const char* name) {
        Renderer& r = app().renderer;
        r.BeginFrame(1);
        scene().Draw(app());
        r.EndFrame(0);
        std::vector<std::uint32_t> argb;
        int width = 0, height = 0;
        bool read = ReadOpenGlBackBuffer(*r.Device(), argb, width, height);
        EXPECT_TRUE(read && width == 800 && height == 600) << name << " was not read back";
        if (!read || width != 800 || height != 600)
            return {};
        return argb;
    }
    // The scene as it stands, drawn and encoded as PNG.
    std::vector<std::uint8_t> ShotBytes(const char* name) {
        std::vector<std::uint32_t> argb = DrawnPixels(name);
        if (argb.empty())
            return {};
        int colours = 0;
        for (std::size_t i = 1; i < argb.size() && colours < 8; i += 997)
            colours += (argb[i] & 0xFFFFFF) != (argb[0] & 0xFFFFFF);
        EXPECT_GT(colours, 4) << name << " looks blank";
        return EncodePng(800, 600, argb);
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

// WCAG's relative luminance of an sRGB colour and the contrast ratio of two of them.
double Luminance(std::uint32_t rgb) {
    double sum = 0;
    const double weight[3] = {0.2126, 0.7152, 0.0722};
    for (int k = 0; k < 3; ++k) {
        double c = (rgb >> (16 - 8 * k) & 0xFF) / 255.0;
        sum += weight[k] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

double Contrast(std::uint32_t a, std::uint32_t b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Readable {
    const char* what;
    int x, y, w, h;
    std::vector<std::uint32_t> fills;  // the letters' colours
};

// The worst contrast between a text's letters and what stands around them on the screen: the
// letters are the pixels of the area within a small distance of one of their colours, what they
// read against every pixel 3 or 4 pixels off a letter (past the antialiased edge), which is
// where an outline, a plate or whatever shows through a translucent one lies. The worst
// hundredth is left out: the faint edges of thin strokes that never reach the full colour.
// Given the screen without the text, only what the text changed counts as its letters (a tile's
// white face is none of them).
double WorstContrast(const std::vector<std::uint32_t>& screen, const Readable& r,
                     const std::vector<std::uint32_t>* bare = nullptr) {
    auto near = [&](std::uint32_t p) {
        for (std::uint32_t f : r.fills) {
            int d = 0;
            for (int k = 0; k < 3; ++k)
                d = std::max(d, std::abs(int(p >> (8 * k) & 0xFF) - int(f >> (8 * k) & 0xFF)));
            if (d <= 10)
                return true;
        }
        return false;
    };
    std::vector<int> letter;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (std::size_t at = std::size_t(y) * 800 + x;
                near(screen[at] & 0xFFFFFF) && (!bare || (*bare)[at] != screen[at]))
                letter.push_back(y * 800 + x);
    EXPECT_GT(letter.size(), 20u) << r.what << ": no letters found";
    std::vector<int> distance(800 * 600, 99);
    for (int at : letter)
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                int x = at % 800 + dx, y = at / 800 + dy;
                if (x >= 0 && x < 800 && y >= 0 && y < 600)
                    distance[y * 800 + x] =
                        std::min(distance[y * 800 + x], std::max(std::abs(dx), std::abs(dy)));
            }
    std::uint32_t fill = r.fills.front();
    for (std::uint32_t f : r.fills)
        if (Luminance(f) < Luminance(fill))
            fill = f;
    std::vector<double> around;
    for (int i = 0; i < 800 * 600; ++i)
        if (distance[i] >= 3 && distance[i] <= 4)
            around.push_back(Contrast(fill, screen[i] & 0xFFFFFF));
    if (around.empty())
        return 0;
    std::sort(around.begin(), around.end());
    return around[around.size() / 100];
}

// The texts and figures a player must read keep a contrast of 4.5 to 1 over the busiest table
// the match shows: full discard rows and the cat behind the score panel, the round without a
// winner's band over the rows, and a call over the hand.
TEST_F(ScreenshotTest, TextsReadOverTheBusiestTable) {
    PlayTo(GameState::PlayerDiscard);
    GameScene& s = scene();
    auto busy = [&] {
        SetTiles(s.piles.opponentDiscards, {0, 6, 8, 3, 1, 7, 2, 4, 5, 0, 6, 8});
        SetTiles(s.piles.playerDiscards, {4, 7, 8, 5, 6, 1, 7, 8, 2, 9, 4, 0});
        s.LayoutHands();
    };
    auto pixels = [&] {
        std::vector<std::uint32_t> argb = DrawnPixels("the busiest table");
        argb.resize(800 * 600);
        return argb;
    };
    const std::vector<std::uint32_t> light = {0xFFFFFF, 0xFFE89A};
    const std::vector<std::uint32_t> digits = {0xFFFFFF, 0xFFF8E8, 0xFFF0D0,
                                               0xFFE8B8, 0xFFE4A0, 0xFFE089};
    busy();
    std::vector<std::uint32_t> table = pixels();
    s.state = GameState::RoundEnd;
    s.roundEndAnim.Rewind();
    s.roundEndAnim.SetFrame(60);
    std::vector<std::uint32_t> band = pixels();
    EXPECT_GE(WorstContrast(band, {"the round's end", 190, 250, 420, 100, {0xFFF9EC}}, &table),
              4.5);

    s.state = GameState::PlayerSelfDrawnWin;
    s.selfDrawnWinAnim.Rewind();
    s.selfDrawnWinAnim.SetFrame(30);
    std::vector<std::uint32_t> call = pixels();
    EXPECT_GE(WorstContrast(call, {"the win's call", 90, 490, 480, 100, {0xFFFFFF}}, &table), 4.5);

    WinFor(s, 1);
    ASSERT_TRUE(session->RunTo(GameState::ScoreWait));
    busy();
    std::vector<std::uint32_t> panel = pixels();
    ASSERT_GT(s.linesShown, 1);
    for (int m = 0; m < s.linesShown; ++m) {
        int c = m % 2, row = m / 2;
        SCOPED_TRACE(m);
        EXPECT_GE(WorstContrast(panel, {"a label", c * 350 + 54, row * 40 + 172, 222, 40, light}),
                  4.5);
        EXPECT_GE(WorstContrast(panel,
                                {"a figure", c * 350 + 384 - 130, row * 40 + 172, 130, 40, digits}),
                  4.5);
    }
    EXPECT_GE(WorstContrast(panel, {"the total", 346, 372, 222, 40, light}), 4.5);
    EXPECT_GE(WorstContrast(panel, {"the total's figure", 550, 372, 130, 40, digits}), 4.5);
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

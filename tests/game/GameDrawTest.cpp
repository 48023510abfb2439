// Where the table draws: the hands, both discard rows with their wrap and sideways tiles, the
// tile moves, the points and the score panel, read back from the recording back end.
#include <cmath>
#include <map>
#include <ostream>
#include <vector>

#include "tests/game/GameFixture.h"

namespace {

// A drawn rectangle in screen pixels, with the alpha of its first vertex from 0 to 255.
struct Quad {
    float x, y, w, h;
    std::uint32_t alpha;
};

// Plays a real match up to PlayerDraw, so the scene is loaded and dealt. The tests then overwrite
// its fields and call Draw directly; no frame of the match runs in between, so the position they
// set up is exactly what gets drawn.
class DrawTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Begin();
        PlayTo(GameState::PlayerDraw);
    }
    // The draws of one frame of Draw, in order.
    const std::vector<RecordedDraw>& DrawFrame() {
        // Draws of earlier frames would otherwise still be in the list. Callers get a reference to
        // this same list, so the next DrawFrame replaces what they hold.
        recording().draws.clear();
        app().renderer.BeginFrame(1);
        scene().Draw(app());
        app().renderer.EndFrame(0);
        return recording().draws;
    }
    // The sprites of texture slot `slot` drawn in one frame of Draw, in order.
    std::vector<Quad> Drawn(int slot) {
        std::vector<Quad> quads;
        for (const RecordedDraw& d : DrawFrame()) {
            // Vertex 3 is read below, so draws too short to have one are skipped first.
            if (d.texture != app().renderer.Slot(slot).Texture() || d.vertices.size() < 28)
                continue;
            // Vertex 0 is the top left corner and vertex 3 the bottom right, so their difference
            // is the size. Alpha is the top byte of the colour.
            quads.push_back({d.Word(0, 0), d.Word(0, 1), d.Word(3, 0) - d.Word(0, 0),
                             d.Word(3, 1) - d.Word(0, 1), d.Colour(0) >> 24});
        }
        return quads;
    }
    // The quads of slot `slot` with the given size.
    std::vector<Quad> Sized(int slot, float w, float h) {
        // Sprites of one texture are told apart by size alone: in slot 2 a large tile is 62 x 98,
        // a wall tile 50 x 78, an upright discard 40 x 62 and a sideways one 52 x 50. The
        // comparison is exact, so a scaled sprite is not found.
        std::vector<Quad> out;
        for (const Quad& q : Drawn(slot)) {
            if (q.w == w && q.h == h)
                out.push_back(q);
        }
        return out;
    }
    // The player's large tiles: the opponent's backs have the same size, higher up.
    std::vector<Quad> PlayerTiles() {
        std::vector<Quad> out;
        // The player's tiles rest at y 482 and the opponent's at 62, so 300 separates them even
        // while a tile is lifted by 60.
        for (const Quad& q : Sized(2, 62, 98)) {
            if (q.y > 300)
                out.push_back(q);
        }
        return out;
    }
};

TEST_F(DrawTest, NineLargeTilesAndTheOpponentsBacks) {
    GameScene& s = scene();
    SetTiles(s.piles.playerHand, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    SetTiles(s.piles.opponentHand, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    s.piles.playerDiscards.Clear();
    s.piles.opponentDiscards.Clear();
    s.LayoutHands();
    s.state = GameState::PlayerDiscard;
    std::vector<Quad> large = Sized(2, 62, 98);
    // Nine tiles for each side, the player's drawn first, which is why the opponent's start at
    // index 9 below.
    ASSERT_EQ(large.size(), 18u);
    // Tiles are 64 apart and the ninth stands 10 further off: 478 + 64 + 10 = 552. The opponent's
    // row mirrors this towards the left: 218 - 64 - 10 = 144.
    const float playerX[] = {30, 94, 158, 222, 286, 350, 414, 478, 552};
    const float opponentX[] = {666, 602, 538, 474, 410, 346, 282, 218, 144};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(large[i].x, playerX[i]);
        EXPECT_EQ(large[i].y, 482);
        EXPECT_EQ(large[9 + i].x, opponentX[i]);
        EXPECT_EQ(large[9 + i].y, 62);
    }
    // Pon groups are small, 6 pixels apart after each three.
    for (int i = 0; i < 3; ++i)
        s.piles.playerHand[i].meld = 0;
    // Places are stored, so a changed meld shows only after a new layout. Small tiles step by 42
    // from x 30: the third is at 114, and the fourth at 156 plus the gap of 6, which is 162.
    s.LayoutHands();
    EXPECT_EQ(s.playerPlaces[2].x, 114);
    EXPECT_EQ(s.playerPlaces[3].x, 162);
    EXPECT_EQ(s.playerPlaces[0].small, 1);
}

// A discard row given by its reach marks, and the top left corner expected for its last tile.
struct RowCase {
    const char* name;
    bool player;
    std::vector<int> reachMarks;  // one per discard
    float lastX, lastY;
};

// GoogleTest finds this by its name and parameter type, and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const RowCase& c, std::ostream* out) {
    *out << c.name;
}

// DrawTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RowTest : public DrawTest, public testing::WithParamInterface<RowCase> {};

TEST_P(RowTest, DiscardsWrapIntoOneSecondRow) {
    const RowCase& c = GetParam();
    GameScene& s = scene();
    // With both rows emptied, every discard-sized quad belongs to the row under test, and the last
    // one found is its newest tile.
    s.piles.playerDiscards.Clear();
    s.piles.opponentDiscards.Clear();
    TileList& row = c.player ? s.piles.playerDiscards : s.piles.opponentDiscards;
    for (int mark : c.reachMarks)
        row.Append(Tile{2, FreeMeld, mark, 0});
    s.state = GameState::PlayerDiscard;
    std::vector<Quad> tiles = Sized(2, 40, 62);
    // A sideways tile is 12 pixels lower in height than an upright one and is centred on it, so
    // its y is 6 greater: 374 against 368.
    std::vector<Quad> sideways = Sized(2, 52, 50);
    const Quad& last = c.reachMarks.back() ? sideways.back() : tiles.back();
    EXPECT_EQ(last.x, c.lastX);
    EXPECT_EQ(last.y, c.lastY);
}

// The player's first row takes six tiles, so the seventh opens the second row at x 50. With a step
// of 40, the sixteenth is nine places further: 50 + 9 * 40 = 410.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowTest,
    testing::Values(RowCase{"SeventhUpright", true, {0, 0, 0, 0, 0, 0, 0}, 50, 368},
                    RowCase{"SeventhSideways", true, {0, 0, 0, 0, 0, 0, 1}, 50, 374},
                    RowCase{"FirstUpright", false, {0}, 210, 236},
                    RowCase{"FirstSideways", false, {1}, 210, 242},
                    RowCase{"OpponentSecondRow", false, {0, 0, 0, 0, 0, 0, 0, 0}, 90, 168},
                    // Past the end of the second row the tiles keep going right.
                    RowCase{"NoThirdRow", true, std::vector<int>(16, 0), 410, 368}),
    [](const testing::TestParamInfo<RowCase>& info) { return info.param.name; });

TEST_F(DrawTest, DiscardMoveHidesTheTileAndDropsItIntoTheRow) {
    GameScene& s = scene();
    SetTiles(s.piles.playerHand, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    // The layout is made with nine tiles and not repeated after the erase, so the remaining eight
    // keep their old places and leave a gap at index 3, x 30 + 3 * 64 = 222.
    s.LayoutHands();
    SetTiles(s.piles.playerDiscards, {3});
    s.piles.opponentDiscards.Clear();
    s.piles.playerHand.EraseAt(3);
    s.state = GameState::PlayerDiscardMove;
    s.selected = 3;
    s.tick = 9;
    std::vector<Quad> large = PlayerTiles();
    ASSERT_EQ(large.size(), 8u);
    for (const Quad& q : large)
        EXPECT_NE(q.x, 222);
    std::vector<Quad> row = Sized(2, 40, 62);
    ASSERT_EQ(row.size(), 1u);
    // The step is a sixteenth of pi. One step into the drop the sine is about 0.195, so the tile
    // is some 16.1 pixels above its resting y of 300.
    EXPECT_NEAR(row[0].y, 300 - 20 * (1 - std::sin(0.196349375)), 1e-3);
    // Rising, at tick 4: 60 sin(4 x step) up and half faded.
    s.tick = 4;
    large = PlayerTiles();
    ASSERT_EQ(large.size(), 9u);
    // Four steps make a quarter of pi, so the tile is about 42.4 pixels up, at y 439.6. It is
    // still drawn in its old position in the hand's order, hence index 3.
    EXPECT_NEAR(large[3].y, 482 - std::sin(4 * 0.196349375) * 60, 1e-3);
    EXPECT_EQ(large[3].alpha, 127u);
}

// The index in `draws` of the first draw with the texture and size, or -1.
int FirstDraw(const std::vector<RecordedDraw>& draws, const DeviceTexture* texture, float w,
              float h) {
    // Works on the whole list instead of one slot's quads, because the tests compare positions in
    // the drawing order across textures. Callers must rule out -1 before indexing with the result.
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const RecordedDraw& d = draws[i];
        if (d.texture == texture && d.vertices.size() >= 28 && d.Word(3, 0) - d.Word(0, 0) == w &&
            d.Word(3, 1) - d.Word(0, 1) == h)
            return int(i);
    }
    return -1;
}

TEST_F(DrawTest, BannersLieUnderTheWallWhichKeepsTheirLastBlending) {
    GameScene& s = scene();
    // The player's four states must come before the opponent's: their positions fill playerSide,
    // and the at() lookups for the opponent throw if an entry is not there yet.
    struct Banner {
        int state;
        AnimPlayer GameScene::*anim;
    } banners[] = {{GameState::PlayerPon, &GameScene::ponAnim},
                   {GameState::PlayerReach, &GameScene::reachAnim},
                   {GameState::PlayerWinOnDiscard, &GameScene::discardWinAnim},
                   {GameState::PlayerSelfDrawnWin, &GameScene::selfDrawnWinAnim},
                   {GameState::OpponentPon, &GameScene::ponAnim},
                   {GameState::OpponentReach, &GameScene::reachAnim},
                   {GameState::OpponentWinOnDiscard, &GameScene::discardWinAnim},
                   {GameState::OpponentSelfDrawnWin, &GameScene::selfDrawnWinAnim}};
    // Where each banner's first part stood on the player's side; the opponent's stand 108 pixels
    // right and 420 up of it.
    std::map<AnimPlayer*, std::pair<float, float>> playerSide;
    for (const Banner& b : banners) {
        SCOPED_TRACE(GameStateName(b.state));
        AnimPlayer& anim = s.*b.anim;
        // The loop below changes the keys of the last track, so there has to be one. Making them
        // additive gives the blend check at the end a definite value to look for.
        ASSERT_FALSE(anim.tracks.empty());
        // Its last part drawn additively.
        for (AnimKey& key : anim.tracks.back().keys)
            key.additive = 1;
        anim.SetFrame(20);
        s.state = b.state;
        const std::vector<RecordedDraw>& draws = DrawFrame();
        int firstBannerDraw = -1, lastBannerDraw = -1;
        // A banner may use several textures, so its first and last draws are searched over all of
        // them.
        for (std::size_t i = 0; i < draws.size(); ++i) {
            for (const AnimTexture& t : anim.textures) {
                if (draws[i].texture != t.slot->Texture())
                    continue;
                lastBannerDraw = int(i);
                if (firstBannerDraw < 0)
                    firstBannerDraw = int(i);
            }
        }
        ASSERT_GE(firstBannerDraw, 0);
        const RecordedDraw& first = draws[std::size_t(firstBannerDraw)];
        // Relies on the player's states being numbered below OpponentTurn and the opponent's above
        // it.
        if (b.state < GameState::OpponentTurn) {
            playerSide[&anim] = {first.Word(0, 0), first.Word(0, 1)};
        } else {
            EXPECT_FLOAT_EQ(first.Word(0, 0), playerSide.at(&anim).first + 108);
            EXPECT_FLOAT_EQ(first.Word(0, 1), playerSide.at(&anim).second - 420);
        }
        int wall = FirstDraw(draws, app().renderer.Slot(2).Texture(), 50, 78);
        int turns = FirstDraw(draws, app().renderer.Slot(1).Texture(), 16, 26);
        ASSERT_GE(lastBannerDraw, 0);
        ASSERT_GE(wall, 0);
        // Later draws cover earlier ones, so a lower index means lying underneath: banner, then
        // wall, then the turn figures.
        EXPECT_LT(lastBannerDraw, wall);
        EXPECT_LT(wall, turns);
        // The wall does not set its own destination blend, so the value left by the banner's
        // additive last part still applies to it.
        EXPECT_EQ(draws[std::size_t(wall)].renderStates.at(StateDestBlend), BlendOne);
    }
}

TEST_F(DrawTest, PointsAppearFromTheStartBanner) {
    GameScene& s = scene();
    for (int state : {0, 1, 2, 3}) {
        s.state = state;
        bool points = false;
        // Slot 1 also holds the 16 x 26 turn figures; the width of 24 picks out the points.
        for (const Quad& q : Drawn(1))
            points = points || (q.w == 24 && q.h == 26);
        EXPECT_EQ(points, state > 2) << state;
    }
}

TEST_F(DrawTest, ScorePanelInTwoColumns) {
    GameScene& s = scene();
    s.scoreLines.Clear();
    for (int label : {BaseValueLine, ReachBonusLine, SelfDrawnBonusLine})
        s.scoreLines.Append(ScoreLine{label, 1000});
    s.scoreLineCount = 3;
    // All three lines count as already revealed, so the panel is drawn complete without running
    // the count.
    s.linesShown = 3;
    s.scoreTotal = 3000;
    s.scoreBox.level = 30;
    s.state = GameState::ScoreCount;
    std::vector<Quad> labels = Sized(3, 222, 40);
    // Three line labels and the total's.
    ASSERT_EQ(labels.size(), 4u);
    // Line m stands at x 54 + 350 * (m % 2) and y 172 + 40 * (m / 2), so the third line returns to
    // the left column at y 212. The total has a place of its own.
    const float at[4][2] = {{54, 172}, {404, 172}, {54, 212}, {346, 372}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(labels[i].x, at[i][0]);
        EXPECT_EQ(labels[i].y, at[i][1]);
        EXPECT_EQ(labels[i].alpha, 255u);
    }
    // Each figure of four glyphs ends at its right edge: 384, 734 and the second row's 384,
    // then the total's 680.
    std::vector<Quad> digits = Sized(3, 26, 40);
    ASSERT_EQ(digits.size(), 16u);
    const float figureEnds[4][2] = {{384, 172}, {734, 172}, {384, 212}, {680, 372}};
    for (int i = 0; i < 4; ++i) {
        // Digits are drawn left to right, four to a figure, so index 4 * i + 3 is the last digit
        // of figure i.
        const Quad& last = digits[std::size_t(4 * i + 3)];
        EXPECT_EQ(last.x + last.w, figureEnds[i][0]) << i;
        EXPECT_EQ(last.y, figureEnds[i][1]) << i;
    }
    // While the box fades the labels fade with it.
    s.state = GameState::ScoreClose;
    // Level 30 is fully opaque, so 15 gives 255 * 15 / 30 = 127.5, cut to 127.
    s.scoreBox.level = 15;
    labels = Sized(3, 222, 40);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0].alpha, 127u);
}

}  // namespace

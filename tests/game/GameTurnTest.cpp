// Turns and claims: drawing from the wall, the buttons the rules allow, pon, reach, the wild
// tile, the opponent's claims by level, the item, and the opponent with no discard to choose.
#include <ostream>
#include <vector>

#include "tests/game/GameFixture.h"

namespace {

// The values are button ids for ButtonEnabled and ActionButtonFrame and also index ActionButtons,
// so they must keep that table's order.
constexpr int WinButton = 0, ReachButton = 1, PonButton = 2, ItemButton = 3;

class TurnTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Begin(1, 0, 1);
        PlayTo(GameState::PlayerDraw);
    }
    bool Enabled(int id) { return ButtonEnabled(app(), id); }
    // Puts the scene in `state` with the given hands and last discards, buttons as on entry.
    void Position(int state, std::initializer_list<int> player, std::initializer_list<int> opponent,
                  std::initializer_list<int> playerRow, std::initializer_list<int> opponentRow) {
        // The tiles, state, tick and reachArmed are set here. Pon counts, reach flags, turnsLeft
        // and itemUsed carry over from before, so a test sets those that decide the buttons before
        // the call, or calls EnableButtons again after it.
        GameScene& s = scene();
        SetTiles(s.piles.playerHand, player);
        SetTiles(s.piles.opponentHand, opponent);
        SetTiles(s.piles.playerDiscards, playerRow);
        SetTiles(s.piles.opponentDiscards, opponentRow);
        s.LayoutHands();
        s.state = state;
        s.tick = 0;
        s.reachArmed = 0;
        s.EnableButtons(app(), true);
    }
    void ClickButton(int id) { session->ActionButtonFrame(id); }
    void ClickTile(int index) {
        // The places are those of the last layout, so the index counts laid-out tiles from 0, and
        // half the width and height aim at the tile's centre.
        const TilePlace& p = scene().playerPlaces[index];
        session->run().SettledClickFrame(p.x + p.w / 2, p.y + p.h / 2);
    }
};

struct WallCase {
    int x, y;
    bool right;
    bool draws;
};

void PrintTo(const WallCase& c, std::ostream* out) {
    *out << (c.right ? "right " : "left ") << c.x << ", " << c.y;
}

class WallTest : public TurnTest, public testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, DrawsOnTheWallPictureOrWithTheRightButton) {
    const WallCase& c = GetParam();
    // Read before the click, since a draw takes one turn off: the hand goes from 8 to 9 tiles and
    // turnsLeft drops by 1.
    int turns = scene().turnsLeft;
    if (c.right)
        session->run().SettledRightClickFrame(c.x, c.y);
    else
        session->run().SettledClickFrame(c.x, c.y);
    EXPECT_EQ(scene().state, c.draws ? GameState::PlayerDrawPause : GameState::PlayerDraw);
    EXPECT_EQ(scene().piles.playerHand.Count(), c.draws ? 9 : 8);
    EXPECT_EQ(scene().turnsLeft, c.draws ? turns - 1 : turns);
}

// The last pixel that draws is 179, 337, so x 180 and y 338 are each one too far, as is x 129 on
// the left, where 130 still draws. The right click at 700, 20 is far outside and draws all the
// same.
INSTANTIATE_TEST_SUITE_P(
    Edges, WallTest,
    testing::Values(WallCase{179, 337, false, true}, WallCase{130, 260, false, true},
                    WallCase{180, 337, false, false}, WallCase{179, 338, false, false},
                    WallCase{129, 300, false, false}, WallCase{700, 20, true, true}));

// A press and release both before the next frame (a tap, a bare xdotool click) still draws.
TEST_F(TurnTest, AQuickClickOnTheWallDraws) {
    session->run().QuickClick(150, 300);
    session->Frame();
    EXPECT_EQ(scene().state, GameState::PlayerDrawPause);
    EXPECT_EQ(scene().piles.playerHand.Count(), 9);
}

struct HitCase {
    const char* name;
    int x, y;
    bool right;
    int selected;  // -1: no tile hit
};

void PrintTo(const HitCase& c, std::ostream* out) {
    *out << c.name;
}

class TileHitTest : public TurnTest, public testing::WithParamInterface<HitCase> {};

TEST_P(TileHitTest, APressHitsATileEdgesIncludedAndARightPressNone) {
    const HitCase& c = GetParam();
    Position(GameState::PlayerDiscard, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {3, 3, 4, 4, 5, 5, 6, 6}, {},
             {});
    if (c.right)
        session->run().SettledRightClickFrame(c.x, c.y);
    else
        session->run().SettledClickFrame(c.x, c.y);
    EXPECT_EQ(scene().state,
              c.selected < 0 ? GameState::PlayerDiscard : GameState::PlayerDiscardMove);
    if (c.selected >= 0) {
        EXPECT_EQ(scene().selected, c.selected);
    }
}

// The first tile covers 30..92 x 482..580, the ninth 552..614; 2 pixels lie between the first two.
INSTANTIATE_TEST_SUITE_P(Edges, TileHitTest,
                         testing::Values(HitCase{"RightEdge", 92, 530, false, 0},
                                         HitCase{"BottomEdge", 60, 580, false, 0},
                                         HitCase{"BottomRightCorner", 92, 580, false, 0},
                                         HitCase{"NinthTilesRightEdge", 614, 530, false, 8},
                                         HitCase{"GapPastTheRightEdge", 93, 530, false, -1},
                                         HitCase{"BelowTheBottomEdge", 60, 581, false, -1},
                                         HitCase{"RightPressOnATile", 61, 531, true, -1}),
                         [](const testing::TestParamInfo<HitCase>& info) {
                             // GoogleTest takes just letters, digits and underscores in these
                             // names and wants them unique, hence the run-together case names.
                             return info.param.name;
                         });

struct PonCase {
    int pons, reach, taken;
    bool enabled;
};

void PrintTo(const PonCase& c, std::ostream* out) {
    *out << c.pons << " pons, reach " << c.reach << ", taken " << c.taken;
}

class PonLimitTest : public TurnTest, public testing::WithParamInterface<PonCase> {};

TEST_P(PonLimitTest, PonIsOfferedWithinItsLimits) {
    const PonCase& c = GetParam();
    // Set before Position, so that its EnableButtons call sees them. The taken mark belongs to a
    // tile that Position puts in and can only be set afterwards, which is why the buttons are
    // worked out a second time.
    scene().playerPons = c.pons;
    scene().playerReach = c.reach;
    // The pair of 0 and the opponent's discarded 0 make a pon possible. As 0,0,0 and six single
    // tiles the hand does not win, so WinButton stays off in every case.
    Position(GameState::PlayerDraw, {0, 0, 2, 3, 4, 5, 6, 7}, {1, 1, 2, 3, 4, 5, 6, 8}, {}, {0});
    scene().piles.opponentDiscards.Last().taken = c.taken;
    scene().EnableButtons(app(), true);
    EXPECT_EQ(Enabled(PonButton), c.enabled);
    EXPECT_FALSE(Enabled(WinButton));
}

// A player with 0 or 1 pons may take another, one with 2 may not. The last two cases each change a
// single value from the first, so a reach or a discard already taken is enough by itself to refuse
// the pon.
INSTANTIATE_TEST_SUITE_P(Limits, PonLimitTest,
                         testing::Values(PonCase{0, 0, 0, true}, PonCase{1, 0, 0, true},
                                         PonCase{2, 0, 0, false}, PonCase{0, 1, 0, false},
                                         PonCase{0, 0, 1, false}));

TEST_F(TurnTest, WinOfferedBeforeAPonIsNotOfferedAfterIt) {
    // With the discarded 0 the hand is 0,0,0 1,1,1 2,2,2, so the one tile offers both a win and a
    // pon.
    Position(GameState::PlayerDraw, {0, 0, 1, 1, 1, 2, 2, 2}, {3, 3, 4, 4, 5, 5, 6, 6}, {}, {0});
    EXPECT_TRUE(Enabled(WinButton));
    EXPECT_TRUE(Enabled(PonButton));
    ClickButton(PonButton);
    ASSERT_EQ(scene().state, GameState::PlayerPon);
    EXPECT_EQ(scene().piles.opponentDiscards.Last().taken, 1);
    ASSERT_TRUE(session->RunTo(GameState::PlayerDiscard, 200));
    GameScene& s = scene();
    EXPECT_EQ(s.playerPons, 1);
    EXPECT_EQ(s.justPonned, 1);
    int grouped = 0;
    // Pon groups are numbered from 0 in meld, so the first pon is group 0: the two 0s from the
    // hand and the claimed one.
    for (const Tile& t : s.piles.playerHand)
        grouped += t.meld == 0 && t.kind == 0;
    EXPECT_EQ(grouped, 3);
    EXPECT_EQ(s.playerPlaces[0].small, 1);
    // The hand wins, but not on the turn of the pon; a pon group tile cannot be discarded.
    EXPECT_FALSE(Enabled(WinButton));
    EXPECT_FALSE(Enabled(ReachButton));
    ClickTile(0);
    EXPECT_EQ(s.state, GameState::PlayerDiscard);
    // The tiles stay as they are and just this flag is cleared, which shows that the flag alone
    // held the win back.
    s.justPonned = 0;
    s.EnableButtons(app(), true);
    EXPECT_TRUE(Enabled(WinButton));
}

TEST_F(TurnTest, WinClickedDuringThePonAnimationCountsForNothing) {
    // The opponent's discard both pons and wins: once the pon is taken, the win is gone.
    Position(GameState::PlayerDraw, {0, 0, 1, 1, 1, 2, 2, 2}, {3, 3, 4, 4, 5, 5, 6, 6}, {}, {0});
    ASSERT_TRUE(Enabled(WinButton));
    ClickButton(PonButton);
    ASSERT_EQ(scene().state, GameState::PlayerPon);
    EXPECT_FALSE(Enabled(WinButton));
    // Clicked while the button is off and the animation is running. The click must not be kept and
    // acted on once PlayerDiscard is reached, which the two extra frames below would bring to
    // light.
    ClickButton(WinButton);
    ASSERT_TRUE(session->RunTo(GameState::PlayerDiscard, 200));
    GameScene& s = scene();
    session->run().RunFrames(2);
    EXPECT_EQ(s.state, GameState::PlayerDiscard);
    EXPECT_EQ(s.playerSelfDrawn, 0);
    // Places 0 to 2 hold the pon group, so 3 is the first tile that may go, and throwing it shows
    // that play goes on.
    ClickTile(3);
    EXPECT_EQ(s.state, GameState::PlayerDiscardMove);
}

// Once the win's banner has played, the winning hand lies face up, every tile of it placed.
TEST_F(TurnTest, AWinLaysTheWinnersHandOutFaceUp) {
    Position(GameState::PlayerDraw, {0, 0, 1, 1, 1, 2, 2, 2}, {3, 3, 4, 4, 5, 5, 6, 6}, {}, {0});
    ClickButton(WinButton);
    ASSERT_TRUE(session->RunTo(GameState::PlayerWinPause, 400));
    GameScene& s = scene();
    ASSERT_EQ(s.playerPlaceCount, s.piles.playerHand.Count());
    for (std::int32_t i = 0; i < s.playerPlaceCount; ++i) {
        EXPECT_EQ(s.playerPlaces[i].small, 1) << i;
        EXPECT_EQ(s.playerPlaces[i].kind, s.piles.playerHand[i].kind) << i;
    }
}

TEST_F(TurnTest, WildDiscardEnablesNothingAndCannotBeClaimed) {
    Position(GameState::PlayerDraw, {0, 0, 0, 1, 1, 1, 2, 2}, {3, 3, 4, 4, 5, 5, 6, 6}, {}, {9});
    for (int id : {WinButton, ReachButton, PonButton, ItemButton})
        EXPECT_FALSE(Enabled(id)) << id;
    // The opponent would win or pon with any other tile here.
    app().opponentLevel = 3;
    Position(GameState::OpponentTurn, {3, 3, 4, 4, 5, 5, 6, 6}, {0, 0, 0, 1, 1, 1, 2, 2}, {9}, {});
    // Four turns left is inside the window in which this level claims (19 still is, see
    // PonWindowTest), so the draw that follows is due to the wild tile and not to the round being
    // too early.
    scene().turnsLeft = 4;
    session->Frame();
    EXPECT_EQ(scene().state, GameState::OpponentDrawPause);
    EXPECT_EQ(scene().piles.opponentHand.Count(), 9);
}

TEST_F(TurnTest, ReachTakesEffectOnlyWithADiscardThatLeavesAReadyHand) {
    GameScene& s = scene();
    // Throwing the 5 leaves 0,0,0 1,1,1 2,2, which a third 2 completes. It is the ninth tile, at
    // index 8.
    std::initializer_list<int> ready = {0, 0, 0, 1, 1, 1, 2, 2, 5};
    s.playerPons = 1;
    Position(GameState::PlayerDiscard, ready, {3, 3, 4, 4, 5, 5, 6, 6}, {}, {});
    EXPECT_FALSE(Enabled(ReachButton));
    s.playerPons = 0;
    Position(GameState::PlayerDiscard, ready, {3, 3, 4, 4, 5, 5, 6, 6}, {}, {});
    ASSERT_TRUE(Enabled(ReachButton));
    EXPECT_TRUE(Enabled(ItemButton));
    ClickButton(ReachButton);
    // The button only arms the reach; whether it is declared is settled by the tile thrown next.
    EXPECT_EQ(s.reachArmed, 1);
    EXPECT_FALSE(Enabled(ReachButton));
    // Throwing a tile of the triple leaves no ready hand: an ordinary discard.
    ClickTile(0);
    EXPECT_EQ(s.state, GameState::PlayerDiscardMove);
    EXPECT_EQ(s.reachOnDiscard, 0);
    EXPECT_EQ(s.playerReach, 0);

    Position(GameState::PlayerDiscard, ready, {3, 3, 4, 4, 5, 5, 6, 6}, {}, {});
    ClickButton(ReachButton);
    ClickTile(8);
    EXPECT_EQ(s.state, GameState::PlayerReach);
    EXPECT_EQ(s.playerReach, 1);
    ASSERT_TRUE(session->RunTo(GameState::OpponentTurn, 200));
    EXPECT_EQ(s.piles.playerDiscards.Last().reachMark, 1);
    EXPECT_EQ(s.piles.playerDiscards.Last().kind, 5);

    // In reach only the drawn tile, the ninth, may go; pon and reach are not offered.
    Position(GameState::PlayerDiscard, {0, 0, 0, 1, 1, 1, 2, 2, 7}, {3, 3, 4, 4, 5, 5, 6, 6}, {},
             {});
    // playerReach is still 1 from the discard above, as Position does not reset it. The hand has
    // the same shape as before, so it is the reach that keeps the button off.
    EXPECT_FALSE(Enabled(ReachButton));
    ClickTile(0);
    EXPECT_EQ(s.state, GameState::PlayerDiscard);
    ClickTile(8);
    EXPECT_EQ(s.state, GameState::PlayerDiscardMove);
}

struct WindowCase {
    int level, turnsLeft;
    bool pons;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << "level " << c.level << ", " << c.turnsLeft << " turns left";
}

class PonWindowTest : public TurnTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(PonWindowTest, OpponentClaimsOnlyLateInTheRound) {
    const WindowCase& c = GetParam();
    app().opponentLevel = c.level;
    // The discarded 2 makes a triple with the opponent's pair, but 4, 5 and 7 stay single, so a
    // pon is possible and a win is not.
    Position(GameState::OpponentTurn, {3, 3, 4, 4, 5, 5, 6, 6}, {0, 0, 0, 2, 2, 4, 5, 7}, {2}, {});
    scene().turnsLeft = c.turnsLeft;
    session->Frame();
    EXPECT_EQ(scene().state, c.pons ? GameState::OpponentPon : GameState::OpponentDrawPause);
    if (!c.pons)
        return;
    ASSERT_TRUE(session->RunTo(GameState::OpponentThink, 200));
    EXPECT_EQ(scene().opponentPons, 1);
    EXPECT_EQ(scene().piles.playerDiscards.Last().taken, 1);
    // A pon uses up no turn, since the claimed tile takes the place of a draw.
    EXPECT_EQ(scene().turnsLeft, c.turnsLeft);
}

// Each level is tried on both sides of its limit: level 0 claims with 4 turns left and not with 5,
// level 3 with 19 and not with 20.
INSTANTIATE_TEST_SUITE_P(Levels, PonWindowTest,
                         testing::Values(WindowCase{0, 4, true}, WindowCase{0, 5, false},
                                         WindowCase{3, 19, true}, WindowCase{3, 20, false}));

TEST_F(TurnTest, ItemCancelsTheOpponentsWinOnADiscard) {
    GameScene& s = scene();
    Position(GameState::PlayerDiscard, {0, 0, 0, 1, 1, 3, 4, 5, 7}, {3, 3, 4, 4, 5, 5, 6, 6}, {},
             {});
    ASSERT_TRUE(Enabled(ItemButton));
    ClickButton(ItemButton);
    EXPECT_EQ(s.itemUsed, 1);
    EXPECT_EQ(s.itemAnim.playing, 1);
    EXPECT_FALSE(Enabled(ItemButton));

    // The 2 completes 0,0,0 1,1,1 2,2,2 for the opponent, and the item used above is still in
    // force in the opponent's turn.
    Position(GameState::OpponentTurn, {3, 4, 5, 6, 7, 8, 8, 8}, {0, 0, 0, 1, 1, 1, 2, 2}, {2}, {});
    s.turnsLeft = 12;
    session->Frame();
    ASSERT_EQ(s.state, GameState::OpponentWinOnDiscard);
    ASSERT_TRUE(session->RunTo(GameState::ItemEffect, 200));
    // The cancelled win turns into a draw, so the hand grows from 8 to 9. The discard stays marked
    // as taken, the turn count stays at 12 and no winner is set.
    ASSERT_TRUE(session->RunTo(GameState::OpponentDrawPause, 200));
    EXPECT_EQ(s.piles.playerDiscards.Last().taken, 1);
    EXPECT_EQ(s.piles.opponentHand.Count(), 9);
    EXPECT_EQ(s.turnsLeft, 12);
    EXPECT_EQ(s.roundWinner, 0);
    // Never offered again in this scene.
    Position(GameState::PlayerDiscard, {0, 0, 0, 1, 1, 3, 4, 5, 7}, {}, {}, {});
    EXPECT_FALSE(Enabled(ItemButton));
}

TEST_F(TurnTest, OpponentInReachThrowsTheDrawnTile) {
    GameScene& s = scene();
    s.opponentReach = 1;
    Position(GameState::OpponentDecide, {}, {0, 0, 0, 1, 1, 1, 2, 2, 6}, {}, {});
    session->Frame();
    EXPECT_EQ(s.state, GameState::OpponentDiscardMove);
    EXPECT_EQ(s.selected, 8);
}

class OpponentReachTest : public TurnTest, public testing::WithParamInterface<int> {};

TEST_P(OpponentReachTest, DeclaresReachOnlyWithoutAPonInTheRound) {
    int pons = GetParam();
    GameScene& s = scene();
    s.opponentPons = pons;
    // Throwing the lone 5 leaves 0,0,0 1,1,1 2,2: ready.
    Position(GameState::OpponentDecide, {}, {0, 0, 0, 1, 1, 1, 2, 2, 5}, {}, {});
    // Marks the triples at the front as pon groups: with 2 pons, tiles 0 to 2 get group 0 and
    // tiles 3 to 5 group 1. It must follow Position, which puts in fresh tiles.
    for (int i = 0; i < 3 * pons; ++i)
        s.piles.opponentHand[i].meld = i / 3;
    session->Frame();
    bool reaches = pons == 0;
    EXPECT_EQ(s.state, reaches ? GameState::OpponentReach : GameState::OpponentDiscardMove);
    EXPECT_EQ(s.opponentReach, reaches ? 1 : 0);
    EXPECT_EQ(s.reachOnDiscard, reaches ? 1 : 0);
    EXPECT_EQ(s.piles.opponentHand[s.selected].kind, 5);
}

INSTANTIATE_TEST_SUITE_P(Pons, OpponentReachTest, testing::Values(0, 1, 2));

struct NoDiscardCase {
    const char* name;
    std::vector<int> hand;
    int groups;  // pon groups at the front of the hand
};

void PrintTo(const NoDiscardCase& c, std::ostream* out) {
    *out << c.name;
}

class NoDiscardTest : public TurnTest, public testing::WithParamInterface<NoDiscardCase> {};

TEST_P(NoDiscardTest, OpponentWithNoDiscardToChooseThrowsTheDrawnTile) {
    // Before, the flow stopped for good here.
    const NoDiscardCase& c = GetParam();
    GameScene& s = scene();
    s.opponentPons = c.groups;
    Position(GameState::OpponentDecide, {0, 1, 2, 3, 4, 5, 6, 7}, {}, {}, {});
    TileList& hand = s.piles.opponentHand;
    // With 2 groups, tiles 0 to 5 get 0,0,0 and 1,1,1 from i / 3 and the rest are free; with 0
    // groups all are free.
    for (std::size_t i = 0; i < c.hand.size(); ++i)
        hand.Append(Tile{c.hand[i], int(i) < 3 * c.groups ? int(i) / 3 : FreeMeld});
    s.LayoutHands();
    // Both are noted before the frame, as the tile leaves the hand on its way to the discards:
    // index 7 and kind 8 for the eight tiles, index 8 and kind 9 for the nine.
    int drawn = hand.Count() - 1;
    int kind = hand.Last().kind;
    session->Frame();
    ASSERT_EQ(s.state, GameState::OpponentDiscardMove);
    EXPECT_EQ(s.selected, drawn);
    ASSERT_TRUE(session->RunTo(GameState::PlayerDraw, 40));
    EXPECT_EQ(s.piles.opponentDiscards.Last().kind, kind);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, NoDiscardTest,
    testing::Values(
        // A hand the discard choice cannot work on at all.
        NoDiscardCase{"EightTiles", {0, 1, 2, 3, 4, 5, 6, 8}, 0},
        // Nine tiles, none of kinds 0 to 8 free: the choice finds nothing to throw. (No hand
        // of play gets here, as every such hand has already won; this one holds three wild
        // tiles.)
        NoDiscardCase{"NineWithNoFreeTileOfKinds0To8", {0, 0, 0, 1, 1, 1, 9, 9, 9}, 2}),
    [](const testing::TestParamInfo<NoDiscardCase>& info) { return info.param.name; });

TEST_F(TurnTest, ButtonClickInTheFrameOfADrawIsDropped) {
    Position(GameState::PlayerDraw, {0, 0, 2, 3, 4, 5, 6, 7}, {1, 1, 2, 3, 4, 5, 6, 8}, {}, {0});
    ASSERT_TRUE(Enabled(PonButton));
    const ButtonPlace& pon = ActionButtons[PonButton];
    // The press and release wait for the next frame, which the right click supplies, so the pon
    // and the draw meet in one frame. ClickButton would run a frame of its own and let the pon
    // through.
    session->run().QuickClick(pon.x + ButtonWidth / 2, pon.y + ButtonHeight / 2);
    session->run().SettledRightClickFrame(400, 300);
    EXPECT_EQ(scene().state, GameState::PlayerDrawPause);
    EXPECT_EQ(scene().piles.playerHand.Count(), 9);
    EXPECT_EQ(scene().piles.opponentDiscards.Last().taken, 0);
}

}  // namespace

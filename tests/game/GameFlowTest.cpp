// The flow of a match: the die choosing the dealer, the deal, the score panel, the settling
// click and the end of the match.
#include <ostream>

#include "app/ProcessState.h"
#include "platform/Random.h"
#include "tests/game/GameFixture.h"

namespace {

// A seed whose first value gives the die index wanted.
unsigned SeedForDie(int dieIndex) {
    // Seeds are tried in turn until the first value fits. Testing uses that value up, so the seed
    // is set again and the next call of Random gives it to the game.
    for (unsigned seed = 1;; ++seed) {
        SeedRandom(seed);
        if (Random() % 6 == dieIndex) {
            SeedRandom(seed);
            return seed;
        }
    }
}

// The die turns 16 frames on a ring of 24, so lastFrame is (firstFrame + 16) % 24: from 10 it ends
// at 26 - 24 = 2.
struct DieCase {
    int dieIndex;
    int button;
    int playerStarts;
    int firstFrame;
    int lastFrame;
};

void PrintTo(const DieCase& c, std::ostream* out) {
    *out << "die " << c.dieIndex << ", button " << c.button;
}

class DieTest : public GameTest, public testing::WithParamInterface<DieCase> {};

TEST_P(DieTest, FaceAndGuessChooseTheDealer) {
    const DieCase& c = GetParam();
    Begin();
    PlayTo(GameState::DiceChoice);
    // The seed is set right before the click, since values drawn by frames in between would shift
    // the sequence.
    SeedForDie(c.dieIndex);
    session->ButtonFrame(DiceButtons[c.button]);
    GameScene& s = scene();
    ASSERT_EQ(s.state, GameState::DiceRoll);
    EXPECT_EQ(s.dieIndex, c.dieIndex);
    EXPECT_EQ(s.playerStarts, c.playerStarts);
    // The dice buttons are gone once one has been chosen, so a second guess is not possible.
    EXPECT_EQ(app().input.Count(), 0);
    EXPECT_EQ(s.dieAnim.frame, c.firstFrame);
    // One frame of the die every 4 updates, 16 in all, wrapping from 23 to 0.
    int updates = 0;
    int expected = c.firstFrame;
    while (s.state == GameState::DiceRoll) {
        session->Frame();
        updates += 1;
        if (updates % 4 == 0)
            expected = (expected + 1) % 24;
        // The assertion also ends the test at the first wrong frame, while the loop itself has no
        // limit of its own.
        ASSERT_EQ(s.dieAnim.frame, expected) << "update " << updates;
    }
    EXPECT_EQ(updates, 64);
    EXPECT_EQ(s.dieSteps, 64);
    EXPECT_EQ(s.dieAnim.frame, c.lastFrame);
    EXPECT_EQ(s.state, GameState::DiceShow);
}

// Button 0 guesses odd and button 1 even. The player starts when the guess fits the face: face 1
// with odd gives 1, face 6 with odd gives 0.
INSTANTIATE_TEST_SUITE_P(Faces, DieTest,
                         testing::Values(DieCase{0, 0, 1, 10, 2},     // face 1, odd guessed
                                         DieCase{2, 0, 0, 18, 10},    // face 6, odd guessed
                                         DieCase{5, 1, 1, 6, 22},     // face 4, even guessed
                                         DieCase{3, 1, 0, 22, 14}));  // face 3, even guessed

TEST_F(GameTest, DealerTakesTheFirstTileAndEachSideEight) {
    Begin();
    PlayTo(GameState::DiceChoice);
    SeedForDie(0);
    session->ButtonFrame(DiceButtons[0]);
    ASSERT_TRUE(session->RunTo(GameState::Deal));
    GameScene& s = scene();
    ASSERT_EQ(s.playerStarts, 1);
    // The first frame of the deal gives the dealer a tile at once. Ten more frames bring nothing,
    // and the eleventh gives the other side its first.
    session->Frame();
    EXPECT_EQ(s.piles.playerHand.Count(), 1);
    EXPECT_EQ(s.piles.opponentHand.Count(), 0);
    // The next tiles fall 11 frames apart.
    for (int i = 0; i < 10; ++i)
        session->Frame();
    EXPECT_EQ(s.piles.opponentHand.Count(), 0);
    session->Frame();
    EXPECT_EQ(s.piles.opponentHand.Count(), 1);
    ASSERT_TRUE(session->RunTo(GameState::DealDone));
    EXPECT_EQ(s.piles.playerHand.Count(), 8);
    EXPECT_EQ(s.piles.opponentHand.Count(), 8);
    // Sixteen tiles have left the wall, eight to each hand, so 66 remain of 82.
    EXPECT_EQ(s.piles.wall.Count(), 66);
    ASSERT_TRUE(session->RunTo(GameState::PlayerDraw));
    EXPECT_EQ(s.drawPromptAnim.playing, 1);
}

TEST_F(GameTest, ScoreLinesAppearEveryThirtyOneFramesAndOnlyThenAClickSettles) {
    Begin();
    PlayTo(GameState::PlayerDraw);
    GameScene& s = scene();
    WinFor(s, 1);
    ASSERT_TRUE(session->RunTo(GameState::ScoreCount));
    EXPECT_EQ(s.scoreBox.level, 30);
    ASSERT_GE(s.scoreLineCount, 3);  // base value, reach and self-drawn bonuses at least
    std::int64_t total = 0;
    // The sum is taken from the lines themselves, so the test holds whatever the hand is worth.
    for (const ScoreLine& line : s.scoreLines)
        total += line.points;
    // Each line takes 31 frames: 30 with the count unchanged, then the one that shows it. Three
    // lines take 93.
    for (int line = 1; line <= s.scoreLineCount; ++line) {
        for (int frame = 1; frame <= 30; ++frame) {
            // A click while the lines come is ignored.
            if (processMouse.left == MouseButtonState::Up) {
                session->run().SettledClickFrame(400, 300);
            } else {
                session->Frame();
            }
            ASSERT_EQ(s.linesShown, line - 1) << "line " << line << " frame " << frame;
        }
        session->Frame();
        ASSERT_EQ(s.linesShown, line);
    }
    // The wait begins in the same frame as the last line, and no points have moved until the
    // click.
    EXPECT_EQ(s.state, GameState::ScoreWait);
    EXPECT_EQ(s.scoreTotal, total);
    EXPECT_EQ(app().opponentPoints, 16000);
    session->run().SettledClickFrame(400, 300);
    EXPECT_EQ(s.state, GameState::ScoreClose);
    // The loser's points go down by the total, while the winner's stay at 16000.
    EXPECT_EQ(app().opponentPoints, 16000 - total);
    EXPECT_EQ(app().playerPoints, 16000);
    ASSERT_TRUE(session->RunTo(GameState::Deal));
    EXPECT_EQ(s.playerStarts, 1);
    EXPECT_EQ(s.piles.wall.Count(), TileCount);
}

TEST_F(GameTest, OpponentAtThreeThousandLosingFourThousandFiveHundredEndsTheMatch) {
    Begin();
    PlayTo(GameState::PlayerDraw);
    GameScene& s = scene();
    // The panel is skipped by writing its outcome into the scene. 3000 - 4500 would be -1500, and
    // the points stop at 0 instead.
    app().opponentPoints = 3000;
    s.roundWinner = 1;
    s.scoreTotal = 4500;
    s.state = GameState::ScoreWait;
    session->run().SettledClickFrame(400, 300);
    EXPECT_EQ(app().opponentPoints, 0);
    ASSERT_TRUE(session->RunTo(GameState::MatchWon));
    // The ending follows (or, where it cannot load, the program ends).
    GameScene* match = &scene();
    testing::internal::CaptureStderr();
    // The result of the wait is not used. The cast below gives null both for the ending scene and
    // for no scene, so either outcome passes.
    session->run().RunUntil([&] { return app().scene != match; }, 200);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(dynamic_cast<GameScene*>(app().scene), nullptr);
    EXPECT_EQ(app().cursorVisible, 0);
    EXPECT_EQ(app().playerPoints, 16000);
}

TEST_F(GameTest, PlayerAtZeroStartsTheMatchOver) {
    Begin();
    PlayTo(GameState::PlayerDraw);
    GameScene* first = &scene();
    // With 500 points left, the hand set up by WinFor is enough to bring the player to 0.
    app().playerPoints = 500;
    app().opponentPoints = 9000;
    WinFor(*first, 2);
    ASSERT_TRUE(session->RunTo(GameState::ScoreWait));
    session->run().SettledClickFrame(400, 300);
    EXPECT_EQ(app().playerPoints, 0);
    ASSERT_TRUE(session->RunTo(GameState::MatchLost));
    // The new match is a GameScene too, so it is told from the old one by its address.
    ASSERT_TRUE(session->run().RunUntil([&] { return &scene() != first; }, 200));
    EXPECT_EQ(app().playerPoints, 16000);
    // The opponent had 9000, so this shows that the new match resets both sides and not just the
    // loser.
    EXPECT_EQ(app().opponentPoints, 16000);
    EXPECT_EQ(scene().state, GameState::FadeIn);
    EXPECT_EQ(scene().standPhase, 1);
    PlayTo(GameState::DiceChoice);
}

struct ExhaustCase {
    const char* name;
    int state;
    int playerStarts;
};

void PrintTo(const ExhaustCase& c, std::ostream* out) {
    *out << c.name;
}

class ExhaustedRound : public GameTest, public testing::WithParamInterface<ExhaustCase> {};

TEST_P(ExhaustedRound, ChangesNoPointsAndPassesTheDeal) {
    Begin();
    PlayTo(GameState::PlayerDraw);
    GameScene& s = scene();
    s.turnsLeft = 0;
    s.tick = 15;
    s.selected = 0;
    s.state = GetParam().state;
    // With no turns left the round must end within 40 frames, before either side can play on.
    ASSERT_TRUE(session->RunTo(GameState::RoundEnd, 40));
    ASSERT_TRUE(session->RunTo(GameState::Deal));
    // The side that would have moved next starts the new round: the opponent (0) when its own turn
    // cannot begin, the player (1) after the opponent's discard.
    EXPECT_EQ(s.playerStarts, GetParam().playerStarts);
    EXPECT_EQ(s.turnsLeft, 30);
    EXPECT_EQ(app().playerPoints, 16000);
    EXPECT_EQ(app().opponentPoints, 16000);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ExhaustedRound,
    testing::Values(ExhaustCase{"AtTheOpponentsTurn", GameState::OpponentTurn, 0},
                    ExhaustCase{"AfterTheOpponentsDiscard", GameState::OpponentDiscardMove, 1}),
    [](const testing::TestParamInfo<ExhaustCase>& info) { return info.param.name; });

}  // namespace

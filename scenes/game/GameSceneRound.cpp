// The services the flow calls around a round: starting it, the opponent's standing picture and
// its reaction, the screen places of both hands, and the hit test of the player's tiles.
#include <cstdio>

#include "app/App.h"
#include "app/ClickPlaces.h"
#include "scenes/SceneFiles.h"
#include "scenes/game/GameScene.h"

namespace {

constexpr int SecondPictureAt = 8000;
// The pose between reactions; a reaction plays from here to ReactionFrame and back.
constexpr std::int32_t RestFrame = 60;
constexpr std::int32_t ReactionFrame = 76;
constexpr std::int32_t ReactionHold = 90;

// A tile in a pon carries its group number, 0 or more, in meld.
bool IsGroupMember(const Tile& tile) {
    return tile.meld >= 0;
}

// The step after a large tile: the ninth stands 10 pixels apart as the tile just drawn.
std::int32_t LargeStep(std::int32_t j) {
    return j <= 6 ? 64 : 74;
}

// The step after a pon group tile: 6 more pixels after each group of three.
std::int32_t GroupStep(std::int32_t j) {
    // Uses the position in the hand, so groups must begin at a multiple of three. Tiles 0, 1 and 2
    // step 42, 42 and 48, which puts tile 3 at 132 from the start.
    return j % 3 == 2 ? 48 : 42;
}

}  // namespace

// Clears what belongs to one round; points, itemUsed and standPhase carry over. The result is
// false when a new standing picture was due and could not be loaded.
bool GameScene::StartRound(App& app) {
    piles.NewRound();
    playerReach = opponentReach = 0;
    playerSelfDrawn = opponentSelfDrawn = 0;
    playerPons = opponentPons = 0;
    reachArmed = 0;
    reactionState = 0;
    turnsLeft = 30;
    // The last winner deals next; with 0 the dealer stays as it was. This must be read before
    // roundWinner is cleared, and the clearing must come before the deal, since LayoutHands would
    // otherwise lay the winner's new hand open.
    if (roundWinner == 1)
        playerStarts = 1;
    else if (roundWinner == 2)
        playerStarts = 0;
    roundWinner = 0;
    return UpdateStandPicture(app.stage, app.opponentPoints);
}

// standPhase counts the pictures already requested, so each is loaded once: picture 0 at the first
// round, picture 1 at the first later round that begins with the opponent at 8000 points or fewer.
// Otherwise nothing is loaded and the result is true.
bool GameScene::UpdateStandPicture(int stage, int opponentPoints) {
    int picture;
    if (standPhase == 0) {
        picture = 0;
    } else if (standPhase == 1 && opponentPoints <= SecondPictureAt) {
        picture = 1;
    } else {
        return true;
    }
    standPhase = picture + 1;
    char name[32];
    // Stage 2 with picture 1 gives 21.amk, looked up in the STAND folder.
    std::snprintf(name, sizeof name, "%d%d.amk", stage, picture);
    char folder[16];
    std::snprintf(folder, sizeof folder, "%s\\STAND", AnimFolder);
    if (!standPicture.Load(graphicsDevice, audioDevice, name, folder, PluginFolder,
                           PluginExtension)) {
        SetFailedFile(name);
        return false;
    }
    // The intro up to the resting frame is played in the opening alone, so a picture loaded later
    // goes straight to that frame.
    if (picture == 1)
        standPicture.SetFrame(RestFrame);
    return true;
}

// Goes back to the resting frame first, so a call during a running reaction starts it afresh.
void GameScene::StartReaction() {
    standPicture.SetFrame(RestFrame);
    standPicture.PlayTo(ReactionFrame, 1);
    reactionState = 1;
    reactionTimer = 0;
}

// State 1 plays forward to the reaction frame, 2 holds it, 3 plays back to rest and 0 is idle. The
// hold set to 90 ends on the 91st call, when the timer drops below 0.
void GameScene::StepReaction() {
    switch (reactionState) {
        case 1:
            if (standPicture.Advance()) {
                reactionTimer = ReactionHold;
                reactionState = 2;
            }
            break;
        case 2:
            reactionTimer -= 1;
            if (reactionTimer < 0) {
                standPicture.SetFrame(ReactionFrame);
                standPicture.PlayTo(RestFrame, -1);
                reactionState = 3;
            }
            break;
        case 3:
            if (standPicture.Advance())
                reactionState = 0;
            break;
        default:
            break;
    }
}

// Once a win's banner has played: the winner (1 the player, 2 the opponent) is known, the hands
// are laid out as they now stand, and the round rests two seconds in the winner's pause.
void GameScene::PauseAfterWin(std::int32_t winner) {
    roundWinner = winner;
    LayoutHands();
    tick = 120;
    state = winner == 1 ? GameState::PlayerWinPause : GameState::OpponentWinPause;
}

// Rebuilds the places that drawing and the hit test use. It must run after a hand changes, or the
// places no longer match the tiles by index.
void GameScene::LayoutHands() {
    const TileList& player = piles.playerHand;
    const TileList& opponent = piles.opponentHand;
    // Without memory for the places the hands are not drawn and no tile can be hit; the next
    // layout tries again.
    if (!playerPlaces.ResizeZeroed(player.Count()) ||
        !opponentPlaces.ResizeZeroed(opponent.Count())) {
        playerPlaces.Clear();
        opponentPlaces.Clear();
        playerPlaceCount = opponentPlaceCount = 0;
        return;
    }
    playerPlaceCount = player.Count();
    opponentPlaceCount = opponent.Count();

    std::int32_t x = 30;
    for (std::int32_t j = 0; j < player.Count(); ++j) {
        TilePlace& p = playerPlaces[j];
        // Group tiles, and the whole hand once its owner has won, lie open at the small size. A
        // closed hand of nine puts tile 7 at 30 + 7 * 64 = 478 and tile 8 at 552.
        if (IsGroupMember(player[j]) || roundWinner == 1) {
            p = TilePlace{1, player[j].kind, x, 482, 40, 62};
            x += IsGroupMember(player[j]) ? GroupStep(j) : 42;
        } else {
            p = TilePlace{0, player[j].kind, x, 482, 62, 98};
            x += LargeStep(j);
        }
    }

    // The opponent's hand runs from right to left. Large and small tiles have separate left edges
    // with a common right edge, 666 + 62 = 688 + 40 = 728, and both move by the same step to keep
    // it so.
    std::int32_t xb = 666;
    std::int32_t xs = 688;
    for (std::int32_t j = 0; j < opponent.Count(); ++j) {
        TilePlace& p = opponentPlaces[j];
        std::int32_t step;
        if (IsGroupMember(opponent[j]) || roundWinner == 2) {
            p = TilePlace{1, opponent[j].kind, xs, 98, 40, 62};
            step = IsGroupMember(opponent[j]) ? GroupStep(j) : 42;
        } else {
            p = TilePlace{0, opponent[j].kind, xb, 62, 62, 98};
            step = LargeStep(j);
        }
        xb -= step;
        xs -= step;
    }
}

void GameScene::AddClickPlaces(App&, std::vector<ClickPlace>& places) {
    for (std::int32_t i = 0; i < playerPlaceCount; ++i) {
        const TilePlace& p = playerPlaces[i];
        places.push_back({p.x, p.y, p.w, p.h});
    }
}

// Gives the tile's index in the hand, or -1 without a fresh press or a hit. Edges count as inside,
// and tiles of a pon are hit too, so a caller must check for those itself.
int GameScene::HitTestPlayerTile(App& app) {
    if (app.mouse.left != MouseButtonState::Pressed)
        return -1;
    for (std::int32_t i = 0; i < playerPlaceCount; ++i) {
        const TilePlace& p = playerPlaces[i];
        if (p.x <= app.mouse.x && app.mouse.x <= p.x + p.w && p.y <= app.mouse.y &&
            app.mouse.y <= p.y + p.h)
            return i;
    }
    return -1;
}

// Replaces the evaluator's hand with this one. The tile at index skip is left out, which allows a
// hand to be judged without it; an index outside the hand, such as -1, leaves out none.
void GameScene::LoadHand(const TileList& hand, std::int32_t skip) {
    evaluator.ClearHand();
    for (std::int32_t i = 0; i < hand.Count(); ++i) {
        if (i != skip)
            evaluator.AddTile(hand[i].kind, hand[i].meld);
    }
}

// The tile that completes the group must already be last in the hand, as its kind is the one
// looked for. At most three free tiles of that kind are marked, so a fourth stays free, and tiles
// of earlier groups are untouched.
void GameScene::FormPonGroup(TileList& hand, std::int32_t group) {
    if (hand.Empty())
        return;
    std::int32_t kind = hand.Last().kind;
    int given = 0;
    for (Tile& tile : hand) {
        if (given == 3)
            break;
        if (tile.meld == FreeMeld && tile.kind == kind) {
            tile.meld = group;
            given += 1;
        }
    }
}

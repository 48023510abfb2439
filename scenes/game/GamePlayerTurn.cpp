// The player's turn: drawing from the wall, claiming the opponent's discard for a win or a pon,
// discarding (with or without reach), a win on the player's own draw, and the item.
#include "app/App.h"
#include "scenes/game/GameScene.h"
#include "scenes/game/GameSceneHelpers.h"

namespace {

// The wall picture, region 131 at (130, 260), 50 x 78.
bool OnWall(const MouseState& mouse) {
    // The far edges are excluded, so x runs 130 to 179 and y 260 to 337, exactly 50 x 78 pixels.
    return mouse.x >= 130 && mouse.x < 180 && mouse.y >= 260 && mouse.y < 338;
}

constexpr int WinButton = 0;
constexpr int ReachButton = 1;
constexpr int PonButton = 2;
constexpr int ItemButton = 3;
// The last place of a nine-tile hand, counted from 0. Reach needs a hand without pon groups, so
// the tile just drawn stands there.
constexpr std::int32_t DrawnTileIndex = 8;

}  // namespace

// Runs one frame of the current state. A break before the state changes means the same state runs
// again next frame.
int GameScene::StepPlayerTurn(App& app) {
    switch (state) {
        case GameState::PlayerDraw:
            PlayerDraw(app);
            break;
        case GameState::PlayerPon:
            if (!ponAnim.Advance())
                break;
            PlayerPon(app);
            break;
        case GameState::PlayerDrawPause:
            // Set to 15 by the draw, tick is drawn down to 0, where the tile is fully opaque; the
            // 16th call takes it to -1 and ends the pause.
            tick -= 1;
            if (tick >= 0)
                break;
            // The state must change before EnableButtons, which picks the button set by it.
            state = GameState::PlayerDiscard;
            reachArmed = 0;
            EnableButtons(app, true);
            break;
        case GameState::PlayerDiscard:
            PlayerDiscard(app);
            break;
        case GameState::PlayerReach:
            if (!reachAnim.Advance())
                break;
            tick = 0;
            RestartSound(app, 1);
            state = GameState::PlayerDiscardMove;
            break;
        case GameState::PlayerDiscardMove:
            tick += 1;
            // The tile leaves the hand halfway through the move.
            if (tick == 8)
                piles.DiscardPlayer(selected, reachOnDiscard);
            if (tick < 16)
                break;
            // Until here the places keep the layout from before the discard, so the gap stays open
            // while the tile drops into its row. Sorting comes first because LayoutHands copies
            // the hand's order.
            piles.SortList(TilePiles::PlayerHand);
            LayoutHands();
            state = GameState::OpponentTurn;
            break;
        case GameState::PlayerWinOnDiscard:
            if (!discardWinAnim.Advance())
                break;
            // The tile must be in the hand before PauseAfterWin lays it out face up.
            piles.PlayerTakesOpponentDiscard(false);
            PauseAfterWin(1);
            break;
        case GameState::PlayerSelfDrawnWin:
            if (!selfDrawnWinAnim.Advance())
                break;
            piles.SortList(TilePiles::PlayerHand);
            PauseAfterWin(1);
            break;
        default:
            break;
    }
    return 0;
}

// Waits for a draw or a claim on the opponent's last discard. Only the draw uses up one of the
// turns; a pon leaves turnsLeft as it is.
void GameScene::PlayerDraw(App& app) {
    drawPromptAnim.Advance();
    int id = -1;
    if (app.mouse.right == MouseButtonState::Pressed ||
        (app.mouse.left == MouseButtonState::Pressed && OnWall(app.mouse))) {
        turnsLeft -= 1;
        drawPromptAnim.Pause();
        drawPromptAnim.Rewind();
        RestartSound(app, 1);
        piles.DrawForPlayer();
        LayoutHands();
        tick = 15;
        state = GameState::PlayerDrawPause;
        EnableButtons(app, false);
        // A button click that came in the same frame is dropped: the hand already drew, and a
        // claim now would give it a tenth tile.
        app.input.TakeClicked(id);
        return;
    }
    // The click is taken even when there is no discard to claim; the empty test guards the Last()
    // calls below.
    if (!app.input.TakeClicked(id) || piles.opponentDiscards.Empty())
        return;
    if (id == WinButton) {
        // Enabling the buttons may have left the evaluator loaded for the pon test, so the winning
        // hand is built again.
        LoadHand(piles.playerHand);
        evaluator.AddTile(piles.opponentDiscards.Last().kind, FreeMeld);
        if (evaluator.IsWinningHand()) {
            EnableButtons(app, false);
            PlayAnim(discardWinAnim);
            StartReaction();
            state = GameState::PlayerWinOnDiscard;
        }
    } else if (id == PonButton) {
        if (piles.PlayerTakesOpponentDiscard(true)) {
            // The claimed tile may also have won: that chance ends with the pon.
            EnableButtons(app, false);
            StartReaction();
            PlayAnim(ponAnim);
            state = GameState::PlayerPon;
        }
    }
}

// FormPonGroup reads the claimed kind from the hand's last tile, so it must run before the sort.
// The count before the increment is the group's number: 0 for the first pon, 1 for the second.
void GameScene::PlayerPon(App& app) {
    FormPonGroup(piles.playerHand, playerPons);
    playerPons += 1;
    piles.SortList(TilePiles::PlayerHand);
    LayoutHands();
    state = GameState::PlayerDiscard;
    reachArmed = 0;
    // Set before EnableButtons, which then withholds the win button; it stays set until the
    // opponent's discard has finished.
    justPonned = 1;
    EnableButtons(app, true);
}

void GameScene::PlayerDiscard(App& app) {
    // Places and hand share their order, so the place hit is also the tile's index in the hand. A
    // tile click goes before a button click.
    selected = HitTestPlayerTile(app);
    if (selected >= 0) {
        if (playerPlaces[selected].small == 1)
            return;  // a pon group tile stays
        if (playerReach == 1 && selected != DrawnTileIndex)
            return;  // in reach only the drawn tile may go
        EnableButtons(app, false);
        reachOnDiscard = 0;
        if (reachArmed == 1) {
            // Tests the hand as it would be without the chosen tile. If that is not ready, the
            // tile goes as a plain discard and no reach is declared.
            LoadHand(piles.playerHand, selected);
            if (evaluator.IsReadyAfterDiscard()) {
                reachOnDiscard = 1;
                PlayAnim(reachAnim);
                playerReach = 1;
                StartReaction();
                state = GameState::PlayerReach;
                return;
            }
        }
        tick = 0;
        RestartSound(app, 1);
        state = GameState::PlayerDiscardMove;
        return;
    }
    int id = -1;
    if (!app.input.TakeClicked(id))
        return;
    if (id == WinButton) {
        LoadHand(piles.playerHand);
        if (evaluator.IsWinningHand()) {
            playerSelfDrawn = 1;
            EnableButtons(app, false);
            PlayAnim(selfDrawnWinAnim);
            StartReaction();
            state = GameState::PlayerSelfDrawnWin;
        }
    } else if (id == ReachButton) {
        RestartSound(app, 3);
        // Only arms the reach; the next discard decides whether it is declared.
        reachArmed = 1;
        app.input.DisableButton(ReachButton);
    } else if (id == ItemButton) {
        // Takes effect later: when the opponent wins on a discard, this flag diverts the win to
        // ItemEffect.
        itemUsed = 1;
        app.input.DisableButton(ItemButton);
        PlayAnim(itemAnim);
    }
}

// Starts from all buttons off, so in a state other than the two below nothing is enabled even when
// `enable` is true.
void GameScene::EnableButtons(App& app, bool enable) {
    app.input.DisableAll();
    if (!enable)
        return;
    if (state == GameState::PlayerDraw)
        EnableDrawButtons(app);
    else if (state == GameState::PlayerDiscard)
        EnableDiscardButtons(app);
}

void GameScene::EnableDrawButtons(App& app) {
    if (piles.opponentDiscards.Empty() || piles.opponentDiscards.Last().kind == WildKind)
        return;
    const Tile& discard = piles.opponentDiscards.Last();
    bool enabled = false;
    LoadHand(piles.playerHand);
    evaluator.AddTile(discard.kind, FreeMeld);
    if (evaluator.IsWinningHand()) {
        app.input.EnableButton(WinButton);
        enabled = true;
    }
    if (playerReach == 0 && discard.taken == 0) {
        // Loaded afresh because the win test added the discard, which would otherwise count as one
        // of the player's own tiles.
        LoadHand(piles.playerHand);
        if (evaluator.CanPlayerPon(discard.kind) && playerPons < 2) {
            app.input.EnableButton(PonButton);
            enabled = true;
        }
    }
    if (enabled)
        RestartSound(app, 4);
}

void GameScene::EnableDiscardButtons(App& app) {
    bool enabled = false;
    LoadHand(piles.playerHand);
    if (evaluator.IsWinningHand() && justPonned == 0) {
        app.input.EnableButton(WinButton);
        enabled = true;
    }
    // Still uses the hand loaded above. One pon is enough to rule out reach for the round.
    if (playerReach == 0 && playerPons == 0 && evaluator.CanDeclareReach()) {
        app.input.EnableButton(ReachButton);
        enabled = true;
    }
    // The item does not set `enabled`, so it alone plays no sound.
    if (app.itemEnabled != 0 && itemUsed == 0 && app.stage != 0)
        app.input.EnableButton(ItemButton);
    if (enabled)
        RestartSound(app, 4);
}

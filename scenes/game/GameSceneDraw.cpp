// Paints one frame of the match: the table, the standing picture, both hands and discard rows
// with their small tile moves, the points, the pictures of the current state, the buttons and
// the fades. Reads the game, changes nothing of it.
#include <cmath>

#include "app/App.h"
#include "scenes/game/GameScene.h"
#include "scenes/game/GameSceneHelpers.h"

namespace {

constexpr int LargeFace = 100;
constexpr int SmallFace = 110;
constexpr int SidewaysFace = 120;
constexpr int TileBack = 130;
constexpr int TakenOverlay = 132;
constexpr int TakenSidewaysOverlay = 133;

constexpr double DropStep = 0.10471966666666666;  // 15 frames of a quarter turn of cosine
constexpr double MoveStep = 0.196349375;          // 8 frames of a quarter turn

void Sprite(Renderer& r, int region, float x, float y) {
    r.DrawRegion(region, x, y, 0.0f, 1, 1);
}

}  // namespace

int GameScene::Draw(App& app) {
    Renderer& r = app.renderer;
    Sprite(r, 0, 0, 0);
    DrawAnim(standPicture, r, 0, 0);
    DrawAnim(nameFrames[0], r, 32, 432);
    DrawAnim(nameFrames[1], r, 480, 16);
    DrawAnim(commandFrameAnim, r, 0, 0);
    if (state > GameState::NameFrames) {
        r.DrawNumber(pointsStyle, app.playerPoints, 284, 440, 1.0f, 1.0f, nullptr);
        r.DrawNumber(pointsStyle, app.opponentPoints, 732, 24, 1.0f, 1.0f, nullptr);
    }
    DrawHands(app);
    float lastX = 0;
    float lastY = 0;
    DrawDiscardRows(app, lastX, lastY);
    DrawStatePictures(app, lastX, lastY);
    app.input.DrawButtons();
    DrawAnim(itemAnim, r, 720, 552);
    if (state == GameState::MatchLost || state == GameState::MatchWon)
        screenFade.Draw(r.Device());
    return 1;
}

void GameScene::DrawHands(App& app) {
    Renderer& r = app.renderer;
    for (std::int32_t i = 0; i < playerPlaceCount; ++i) {
        const TilePlace& p = playerPlaces[i];
        if (p.small == 1) {
            Sprite(r, SmallFace + p.kind, float(p.x), float(p.y));
            continue;
        }
        double alpha = 1.0;
        double y = p.y;
        if (state == GameState::PlayerDrawPause && i == piles.playerHand.Count() - 1) {
            alpha = 1.0 - tick * 0.06666667;
            y = p.y - (1.0 - std::cos(tick * DropStep)) * 20.0;
        } else if (state == GameState::PlayerDiscardMove && i == selected) {
            if (tick > 8)
                continue;
            alpha = 1.0 - tick * 0.125;
            y = p.y - std::sin(tick * MoveStep) * 60.0;
        }
        r.SetRegionAppearance(LargeFace + p.kind, float(alpha), 1.0f, 0.0f);
        Sprite(r, LargeFace + p.kind, float(p.x), float(y));
    }
    for (std::int32_t i = 0; i < opponentPlaceCount; ++i) {
        const TilePlace& p = opponentPlaces[i];
        if (p.small == 1) {
            r.SetRegionAppearance(SmallFace + p.kind, 1.0f, 1.0f, 0.0f);
            Sprite(r, SmallFace + p.kind, float(p.x), float(p.y));
            continue;
        }
        double alpha = 1.0;
        double y = p.y;
        if (state == GameState::OpponentDrawPause && i == piles.opponentHand.Count() - 1) {
            alpha = 1.0 - tick * 0.06666667;
            y = p.y - (1.0 - std::cos(tick * DropStep)) * 20.0;
        } else if (state == GameState::OpponentDiscardMove && i == selected) {
            if (tick > 8)
                continue;
            alpha = 1.0 - tick * 0.125;
            y = p.y - (1.0 - std::cos(tick * MoveStep)) * 20.0;
        }
        r.SetRegionAppearance(TileBack, float(alpha), 1.0f, 0.0f);
        Sprite(r, TileBack, float(p.x), float(y));
    }
}

// Lays out one discard row from x 210: six upright tiles' width, then one second row from x 50.
// `towardsTop` rows grow upwards (the opponent's). X and R end as the last tile's offsets in
// the player's row.
void GameScene::DrawDiscardRows(App& app, float& lastX, float& lastY) {
    Renderer& r = app.renderer;
    for (int row = 0; row < 2; ++row) {
        bool player = row == 1;
        const TileList& tiles = player ? piles.playerDiscards : piles.opponentDiscards;
        std::int32_t moving =
            player ? GameState::PlayerDiscardMove : GameState::OpponentDiscardMove;
        double x = 0.0;
        double rise = 0.0;
        for (std::int32_t i = 0; i < tiles.Count(); ++i) {
            const Tile& t = tiles[i];
            bool last = i == tiles.Count() - 1;
            double drop = 0.0;
            if (state == moving && tick >= 8 && last)
                drop = (1.0 - std::sin((tick - 8) * MoveStep)) * 20.0;
            double sideways = t.reachMark == 1 ? 6.0 : 0.0;
            double px = x + 210.0;
            double py = player ? rise + 300.0 - drop + sideways : 236.0 - rise - drop + sideways;
            if (t.reachMark == 1) {
                Sprite(r, SidewaysFace + t.kind, float(px), float(py));
                if (t.taken == 1)
                    Sprite(r, TakenSidewaysOverlay, float(px), float(py));
            } else {
                Sprite(r, SmallFace + t.kind, float(px), float(py));
                if (t.taken == 1)
                    Sprite(r, TakenOverlay, float(px), float(py));
            }
            if (player && last)
                break;  // X and R stay at the last tile for the item effect
            x += t.reachMark == 1 ? 52.0 : 40.0;
            if (x > 236.0 && rise < 1.0) {
                x = -160.0;
                rise = 68.0;
            }
        }
        if (player) {
            lastX = float(x);
            lastY = float(rise);
        }
    }
}

// The digest of a finished round, which a recording keeps and a replay compares: everything the
// round decided and everything the next one starts from.
#include "app/App.h"
#include "app/Digest.h"
#include "platform/Random.h"
#include "scenes/game/GameScene.h"

namespace {

void AddList(Digest& digest, const TileList& list) {
    digest.AddInt(list.Count());
    for (const Tile& tile : list) {
        digest.AddInt(tile.kind);
        digest.AddInt(tile.meld);
        digest.AddInt(tile.reachMark);
        digest.AddInt(tile.taken);
    }
}

}  // namespace

RoundDigest GameScene::DigestRound(const App& app) const {
    Digest digest;
    for (const TileList* list : {&piles.wall, &piles.playerHand, &piles.opponentHand,
                                 &piles.playerDiscards, &piles.opponentDiscards})
        AddList(digest, *list);
    for (std::int32_t figure :
         {app.playerPoints, app.opponentPoints, app.stage, state, roundWinner, playerStarts,
          turnsLeft, playerReach, opponentReach, playerSelfDrawn, opponentSelfDrawn, playerPons,
          opponentPons, itemUsed, scoreTotal})
        digest.AddInt(figure);
    // The generator's state: a run that drew other numbers has played another game.
    digest.AddInt(RandomState());
    return RoundDigest{digest.Value(), app.playerPoints, app.opponentPoints, state, roundWinner};
}

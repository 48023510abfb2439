/*
 * Keeps a round's tiles in five lists, with index 0 of the wall as the next tile to draw. NewRound
 * has to fill the wall first; draws then move tiles into a hand, discards move them on to that
 * side's row, and a claim copies the row's last tile into the other hand. Sorting reorders a list,
 * so an index found before it may name another tile afterwards.
 */
#include "rules/TilePiles.h"

#include <utility>

#include "platform/Random.h"

namespace {

void Exchange(TileList& list, std::int32_t a, std::int32_t b) {
    std::swap(list[a], list[b]);
}

bool TakeLastDiscard(TileList& discards, TileList& hand, bool markTaken) {
    if (discards.Empty())
        return false;
    Tile& discard = discards.Last();
    if (discard.taken != 0)
        return false;
    // The mark is set before the copy, so the claimed tile carries it into the hand until a later
    // discard overwrites it. Without the mark the same discard can be claimed again.
    if (markTaken)
        discard.taken = 1;
    return hand.Append(discard);
}

}  // namespace

int TilePiles::NewRound() {
    return NewRound(ShuffleTicks());
}

int TilePiles::NewRound(std::uint64_t ticks) {
    wall.Clear();
    playerHand.Clear();
    opponentHand.Clear();
    playerDiscards.Clear();
    opponentDiscards.Clear();
    for (std::int32_t kind = 0; kind < KindCount; ++kind) {
        for (int i = 0; i < 9; ++i)
            wall.Append(Tile{kind});
    }
    wall.Append(Tile{WildKind});

    std::int32_t count = wall.Count();
    if (count < 2)
        return 1;
    // The clock reading only decides how long to shuffle: 561 or 961 rounds per tile.
    std::uint64_t attempts = ((ticks % 800) + 561) * static_cast<std::uint64_t>(count - 1);
    // With all 82 tiles, a remainder of 0 gives 561 * 81 = 45441 exchanges and one of 400 gives
    // 961 * 81 = 77841.
    for (std::uint64_t n = 0; n < attempts; ++n) {
        std::int32_t a = Random() % count;
        std::int32_t b = Random() % count;
        if (a != b)
            Exchange(wall, a, b);
    }
    return 1;
}

// On a roll below 20 the kind of a random hand tile is sought in the wall, so kinds held more
// often are likelier. Without a match, index stays 0 and the top tile is drawn; an empty wall
// makes MoveTo return false.
bool TilePiles::DrawForPlayer() {
    std::int32_t index = 0;
    if (Random() % 100 < 20 && !playerHand.Empty()) {
        std::int32_t kind = playerHand[Random() % playerHand.Count()].kind;
        if (kind != WildKind) {
            for (std::int32_t i = 0; i < wall.Count(); ++i) {
                if (wall[i].kind == kind) {
                    index = i;
                    break;
                }
            }
        }
    }
    return wall.MoveTo(index, playerHand, 0, 0);
}

bool TilePiles::DrawForOpponent() {
    std::int32_t index = 0;
    // Passing over the top tile needs a second one to draw instead.
    if (Random() % 100 < 35 && wall.Count() >= 2) {
        std::int32_t same = 0;
        for (const Tile& tile : opponentHand) {
            if (tile.kind == wall[0].kind)
                same += 1;
        }
        // A top tile that would make at least a third of its kind stays on the wall for the next
        // draw. Its replacement is not checked and may be of the same kind.
        if (same >= 2)
            index = 1;
    }
    return wall.MoveTo(index, opponentHand, 0, 0);
}

bool TilePiles::DiscardPlayer(std::int32_t index, std::int32_t reachMark) {
    return playerHand.MoveTo(index, playerDiscards, reachMark, 0);
}

bool TilePiles::DiscardOpponent(std::int32_t index, std::int32_t reachMark) {
    return opponentHand.MoveTo(index, opponentDiscards, reachMark, 0);
}

bool TilePiles::PlayerTakesOpponentDiscard(bool markTaken) {
    return TakeLastDiscard(opponentDiscards, playerHand, markTaken);
}

bool TilePiles::OpponentTakesPlayerDiscard(bool markTaken) {
    return TakeLastDiscard(playerDiscards, opponentHand, markTaken);
}

TileList* TilePiles::ListByNumber(std::int32_t which) {
    switch (which) {
        case Wall:
            return &wall;
        case PlayerHand:
            return &playerHand;
        case OpponentHand:
            return &opponentHand;
        case PlayerDiscards:
            return &playerDiscards;
        case OpponentDiscards:
            return &opponentDiscards;
        default:
            return nullptr;
    }
}

int TilePiles::SortList(std::int32_t which) {
    TileList* found = ListByNumber(which);
    if (found == nullptr)
        return 1;
    TileList& list = *found;
    std::int32_t c = list.Count();
    // Three exchange passes; their exact order decides where equal tiles end up.
    for (std::int32_t i = 0; i < c - 1; ++i) {
        for (std::int32_t j = i + 1; j < c; ++j) {
            if (list[i].meld == FreeMeld)
                Exchange(list, i, j);
        }
    }
    std::int32_t m = 0;
    for (std::int32_t i = 0; i < c; ++i) {
        if (list[i].meld == FreeMeld) {
            m = i;
            break;
        }
    }
    for (std::int32_t i = 0; i < m - 1; ++i) {
        for (std::int32_t j = i + 1; j < m; ++j) {
            if (list[i].meld > list[j].meld)
                Exchange(list, i, j);
        }
    }
    for (std::int32_t i = m; i < c - 1; ++i) {
        for (std::int32_t j = i + 1; j < c; ++j) {
            if (list[i].kind > list[j].kind)
                Exchange(list, i, j);
        }
    }
    return 1;
}

#pragma once
// Every tile of a round in its five places, with the deal's shuffle, the player's helped and
// the opponent's hindered draws, discards, claims and the display sort.

#include <cstdint>

#include "rules/Tile.h"

class TilePiles {
  public:
    // List numbers for SortList, in member order.
    enum ListNumber : std::int32_t {
        Wall = 0,
        PlayerHand = 1,
        OpponentHand = 2,
        PlayerDiscards = 3,
        OpponentDiscards = 4,
    };

    // Empties every list and builds and shuffles a fresh wall, its length from ShuffleTicks.
    // Always 1.
    int NewRound();
    // The same with the clock reading the shuffle length is taken from.
    int NewRound(std::uint64_t ticks);

    bool DrawForPlayer();
    bool DrawForOpponent();
    bool DiscardPlayer(std::int32_t index, std::int32_t reachMark);
    bool DiscardOpponent(std::int32_t index, std::int32_t reachMark);
    // Copies the other side's last discard into this side's hand; the tile stays in the row.
    bool PlayerTakesOpponentDiscard(bool markTaken);
    bool OpponentTakesPlayerDiscard(bool markTaken);
    // Sorts list `which` for display; other numbers are ignored. Always 1.
    int SortList(std::int32_t which);

    // The local date and time in 100 ns units since 1601 (local time read as universal),
    // with millisecond resolution; 0 when the clock cannot be read.
    static std::uint64_t LocalTicks();
    // What the shuffle's length is read from: LocalTicks, or with a fixed seed the seed taken as
    // a count of milliseconds on the same scale, so that the deal no longer depends on the clock.
    static std::uint64_t ShuffleTicks();

    TileList wall;
    TileList playerHand;
    TileList opponentHand;
    TileList playerDiscards;
    TileList opponentDiscards;

  private:
    TileList* ListByNumber(std::int32_t which);
};

#pragma once
// Tiles and the lists that hold them: the wall, the two hands and the two discard rows.

#include <cstdint>

#include "platform/GrowableArray.h"

constexpr std::int32_t KindCount = 9;   // ordinary kinds 0 to 8, nine tiles each
constexpr std::int32_t WildKind = 9;    // the one wild tile
constexpr std::int32_t TileCount = 82;  // every tile of a round
constexpr std::int32_t FreeMeld = -1;

struct Tile {
    std::int32_t kind = 0;
    std::int32_t meld = FreeMeld;  // pon group number in a hand, -1 while free
    std::int32_t reachMark = 0;    // in a discard row: this discard declared reach
    std::int32_t taken = 0;        // in a discard row: claimed by the other side, or dead
};

class TileList : public GrowableArray<Tile> {
  public:
    // Takes the tile at `index` out of this list and appends it to `target` with the given
    // marks. An index outside the list changes nothing.
    bool MoveTo(std::int32_t index, TileList& target, std::int32_t reachMark, std::int32_t taken) {
        if (index < 0 || index >= Count())
            return false;
        Tile copy = (*this)[index];
        copy.reachMark = reachMark;
        copy.taken = taken;
        if (!target.Append(copy))
            return false;
        return EraseAt(index);
    }
};

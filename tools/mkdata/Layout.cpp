#include "tools/mkdata/Layout.h"

#include <string>
#include <utility>
#include <vector>

#include "tools/mkdata/Output.h"

namespace {

using namespace layout;

struct Element {
    const char* name;
    Box box;
};

// What every state of the match shows: the table's trays, the plates and the action board.
const std::vector<Element>& TableElements() {
    static const std::vector<Element> elements = {
        {"opponent's plate", OpponentPlate},
        {"player's plate", PlayerPlate},
        {"opponent's points", OpponentPoints},
        {"player's points", PlayerPoints},
        {"opponent's hand tray", OpponentHandTray},
        {"player's hand tray", PlayerHandTray},
        {"opponent's discard tray", OpponentDiscardStrip},
        {"opponent's discard tray", OpponentDiscardNook},
        {"player's discard tray", PlayerDiscardNook},
        {"player's discard tray", PlayerDiscardStrip},
        {"wall tray", WallTray},
        {"wall label", WallLabel},
        {"button board", ButtonBoard},
    };
    return elements;
}

// The pairs of the table that overlap in every state: each number on its plate.
const std::vector<std::pair<const char*, const char*>>& TableOverlaps() {
    static const std::vector<std::pair<const char*, const char*>> pairs = {
        {"opponent's points", "opponent's plate"},
        {"player's points", "player's plate"},
        {"wall label", "wall tray"},
    };
    return pairs;
}

void Table(Output& out, const std::string& screen) {
    for (const Element& e : TableElements())
        out.Place(screen, e.name, e.box);
    for (const auto& [a, b] : TableOverlaps())
        out.MayOverlap(screen, a, b);
}

// The play: the discard rows in their trays and the wall with its count in its own.
void Play(Output& out, const std::string& screen) {
    Table(out, screen);
    const Element play[] = {
        {"opponent's first row", OpponentFirstRow},
        {"opponent's second row", OpponentSecondRow},
        {"player's first row", PlayerFirstRow},
        {"player's second row", PlayerSecondRow},
        {"wall", Wall},
        {"turns left", TurnsLeft},
    };
    for (const Element& e : play)
        out.Place(screen, e.name, e.box);
    out.MayOverlap(screen, "opponent's first row", "opponent's discard tray");
    out.MayOverlap(screen, "opponent's second row", "opponent's discard tray");
    out.MayOverlap(screen, "player's first row", "player's discard tray");
    out.MayOverlap(screen, "player's second row", "player's discard tray");
    out.MayOverlap(screen, "wall", "wall tray");
    out.MayOverlap(screen, "turns left", "wall tray");
}

Box Ring(double x, double y) {
    return {x - DealerRing / 2, y + DealerDrop - DealerRing / 2, DealerRing, DealerRing};
}

}  // namespace

void NoteLayouts(Output& out) {
    Play(out, "match");

    Play(out, "match, draw prompt");
    out.Place("match, draw prompt", "draw arrow", DrawArrow);
    out.Place("match, draw prompt", "draw caption", DrawCaption);
    out.MayOverlap("match, draw prompt", "draw arrow", "wall tray");

    // The opening states show the table alone: no tile has been dealt yet, so what they show
    // may stand over the empty trays, but never over a label or a number.
    const std::string dice = "match, dice question";
    Table(out, dice);
    out.Place(dice, "dice panel", DicePanel);
    out.Place(dice, "odd button", OddButton);
    out.Place(dice, "even button", EvenButton);
    for (const char* over : {"dice panel", "odd button", "even button"})
        for (const char* tray : {"wall tray", "opponent's discard tray", "player's discard tray"})
            out.MayOverlap(dice, over, tray);
    out.MayOverlap(dice, "odd button", "dice panel");
    out.MayOverlap(dice, "even button", "dice panel");

    const std::string dealer = "match, dealer";
    Table(out, dealer);
    out.Place(dealer, "player's dealer marker", Ring(PlayerDealerX, PlayerDealerY));
    out.Place(dealer, "opponent's dealer marker", Ring(OpponentDealerX, OpponentDealerY));
    out.MayOverlap(dealer, "player's dealer marker", "player's hand tray");
    out.MayOverlap(dealer, "opponent's dealer marker", "opponent's hand tray");

    const std::string words = "match, opening words";
    Table(out, words);
    out.Place(words, "balloon", {Balloon.x + 3, Balloon.y + 3, 270, 104});
    out.Place(words, "balloon", {Balloon.x + 262, Balloon.y + 40, 34, 36});  // its point
    out.MayOverlap(words, "balloon", "opponent's discard tray");
    out.MayOverlap(words, "balloon", "player's discard tray");

    const std::string ending = "epilogue";
    out.Place(ending, "panel", EpiloguePanel);
    out.Place(ending, "moon",
              {MoonX - MoonRadius, MoonY - MoonRadius, 2 * MoonRadius, 2 * MoonRadius});
    // The cat from the tips of its ears to its paws, its tail to the right.
    out.Place(ending, "cat",
              {CatX - 1.25 * CatRadius, CatY - 1.45 * CatRadius, 3 * CatRadius, 4.2 * CatRadius});
    out.Place(ending, "bell", Bell);
    out.MayOverlap(ending, "bell", "cat");
}

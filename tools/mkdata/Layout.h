#pragma once
// Where things stand on the screens the data set is drawn for: the places the program puts its
// tiles, numbers and animations at (fixed by the game), and the places the data set chooses
// inside its pictures and animations. The pictures are drawn from these boxes, and the same
// boxes go to the contact sheet's layout check, which holds that no two of a screen overlap
// unless noted here as meant to.

#include "tools/mkdata/Canvas.h"

class Output;

namespace layout {

// The match as the program lays it out.
constexpr Box OpponentPlate{480, 16, 260, 42};
constexpr Box PlayerPlate{32, 432, 260, 42};
constexpr Box OpponentPoints{732 - 5 * 24, 24, 5 * 24, 26};
constexpr Box PlayerPoints{284 - 5 * 24, 440, 5 * 24, 26};
// Discard rows: the first holds six tiles from x 210 (one of them may lie sideways), the
// second every further one from x 50; a round of 30 draws leaves no side more than ten there.
constexpr Box OpponentFirstRow{210, 236, 5 * 40 + 52, 62};
constexpr Box OpponentSecondRow{50, 168, 9 * 40 + 52, 62};
constexpr Box PlayerFirstRow{210, 300, 5 * 40 + 52, 62};
constexpr Box PlayerSecondRow{50, 368, 9 * 40 + 52, 62};
constexpr Box Wall{130, 260, 50, 78};
constexpr Box TurnsLeft{84 - 16, 316, 2 * 16, 26};
constexpr Box OddButton{140, 316, 98, 32};
constexpr Box EvenButton{252, 316, 98, 32};
// The animations the program draws at a point: the dice question's, the dealer marker's for
// each side, and the point the draw prompt is drawn from.
constexpr double StartX = 86, StartY = 202;
constexpr double PlayerDealerX = 174, PlayerDealerY = 456;
constexpr double OpponentDealerX = 620, OpponentDealerY = 40;

// The table the data set draws under it.
constexpr Box OpponentHandTray{132, 59, 614, 105};
constexpr Box PlayerHandTray{20, 476, 636, 112};
// Each side's discards lie in an L: the second row's strip and the first row's beside the
// wall, which sits in the notch the two leave.
constexpr Box OpponentDiscardStrip{OpponentSecondRow.x - 6, OpponentSecondRow.y - 1,
                                   OpponentSecondRow.w + 12, OpponentSecondRow.h + 3};
constexpr Box OpponentDiscardNook{OpponentFirstRow.x - 6, OpponentDiscardStrip.Bottom(),
                                  OpponentFirstRow.w + 12,
                                  OpponentFirstRow.Bottom() + 2 - OpponentDiscardStrip.Bottom()};
constexpr Box PlayerDiscardNook{PlayerFirstRow.x - 6, PlayerFirstRow.y, PlayerFirstRow.w + 12,
                                PlayerSecondRow.y - 2 - PlayerFirstRow.y};
constexpr Box PlayerDiscardStrip{PlayerSecondRow.x - 6, PlayerSecondRow.y - 2,
                                 PlayerSecondRow.w + 12, PlayerSecondRow.h + 3};
constexpr Box WallTray{52, OpponentDiscardStrip.Bottom() + 4, 146,
                       PlayerDiscardStrip.y - 4 - (OpponentDiscardStrip.Bottom() + 4)};
constexpr Box WallLabel{56, 262, 64, 40};
constexpr Box ButtonBoard{659, 427, 122, 152};
// The draw prompt: an arrow in the gap over the wall, and its caption in the free corner left
// of the opponent's hand.
constexpr Box DrawArrow{143, OpponentDiscardStrip.Bottom() + 1, 24,
                        Wall.y - 1 - (OpponentDiscardStrip.Bottom() + 1)};
constexpr Box DrawCaption{12, 62, 116, 98};
// The dice question's panel, clear of the wall's label, around the odd and even buttons.
constexpr Box DicePanel{124, 204, 242, 156};
// The dealer marker stands over the empty hand tray below its side's plate, off the points.
constexpr double DealerDrop = 62;
constexpr double DealerRing = 72;
// The opponent's opening words: a balloon ending at the cat.
constexpr Box Balloon{274, 170, 300, 120};

// The ending's second picture: the moon, the cat on the roof, and the epilogue's panel above.
constexpr double MoonX = 640, MoonY = 330, MoonRadius = 64;
constexpr double CatX = 260, CatY = 318, CatRadius = 38;
constexpr Box EpiloguePanel{30, 14, 740, 224};
constexpr Box Bell{238, 348, 48, 48};

// The how-to-play panels at the end of the prologue: each shown this many frames (three
// seconds), a picture of this size on the left of its words.
constexpr Box HowToPanel{60, 130, 680, 340};
constexpr double HowToPicture = 200;
constexpr int HowToPanelFrames = 180;

// Pixels kept between a text and the edges of the panel it stands in.
constexpr double PanelMargin = 12;

}  // namespace layout

// Notes every screen's boxes and the overlaps the design means.
void NoteLayouts(Output& out);

#pragma once
// The places a scene takes clicks on besides its on-screen buttons (the match's hand tiles),
// for the keyboard's pointer: Tab and the arrow keys go from one to the next in reading order.

#include <vector>

class App;

struct ClickPlace {
    int x = 0, y = 0, width = 0, height = 0;
};

// The enabled on-screen buttons and the scene's own places, in reading order: rows from the
// top, each from the left (places whose middles are closer in height than half the smaller of
// the two belong to one row).
std::vector<ClickPlace> ReadingOrderPlaces(App& app);

// The place after (direction 1) or before (-1) the one under (x, y), wrapping round; the first
// (or the last) when the pointer is on none. False when there is none at all.
bool NextPlace(const std::vector<ClickPlace>& places, int x, int y, int direction,
               ClickPlace& next);

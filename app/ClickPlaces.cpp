/*
 * Gathers the clickable places of the current screen, sorts them into rows read from the left, and
 * steps from one to the next with wrap-around. The list is built afresh on each call, so it
 * follows the buttons' present state.
 */
#include "app/ClickPlaces.h"

#include <algorithm>

#include "app/App.h"
#include "app/Scene.h"

namespace {

int MiddleY(const ClickPlace& p) {
    return p.y + p.height / 2;
}

bool Contains(const ClickPlace& p, int x, int y) {
    // The right and bottom edges are outside: x 10 with width 20 covers 10 to 29, so places that
    // touch never both match.
    return p.x <= x && x < p.x + p.width && p.y <= y && y < p.y + p.height;
}

}  // namespace

std::vector<ClickPlace> ReadingOrderPlaces(App& app) {
    std::vector<ClickPlace> places;
    for (int i = 0; i < app.input.Count(); ++i) {
        const Button& button = app.input.ButtonAt(i);
        if (button.state != ButtonState::Disabled)
            places.push_back({button.x, button.y, button.width, button.height});
    }
    if (app.scene)
        app.scene->AddClickPlaces(app, places);
    std::stable_sort(places.begin(), places.end(), [](const ClickPlace& a, const ClickPlace& b) {
        return MiddleY(a) < MiddleY(b);
    });
    // Rows, then each row from the left.
    std::vector<int> rows(places.size());
    // Each place is measured against the first of its row, not its neighbour, so a slow slope
    // cannot chain into one row. With heights of 40 the tolerance is 20: middles 100 and 115 share
    // a row, 125 starts another.
    for (std::size_t i = 1, start = 0; i < places.size(); ++i) {
        int tolerance = std::min(places[start].height, places[i].height) / 2;
        if (MiddleY(places[i]) - MiddleY(places[start]) > tolerance)
            start = i;
        rows[i] = static_cast<int>(start);
    }
    std::vector<std::size_t> order(places.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indices are sorted because rows runs parallel to places.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (rows[a] != rows[b])
            return rows[a] < rows[b];
        return places[a].x < places[b].x;
    });
    std::vector<ClickPlace> sorted;
    for (std::size_t i : order)
        sorted.push_back(places[i]);
    return sorted;
}

bool NextPlace(const std::vector<ClickPlace>& places, int x, int y, int direction,
               ClickPlace& next) {
    if (places.empty())
        return false;
    int count = static_cast<int>(places.size());
    int at = -1;
    for (int i = 0; i < count && at < 0; ++i) {
        if (Contains(places[static_cast<std::size_t>(i)], x, y))
            at = i;
    }
    // The second remainder handles stepping back from the first place: with five places, (0 - 1) %
    // 5 is -1, and adding 5 gives 4, the last.
    int index =
        at < 0 ? (direction > 0 ? 0 : count - 1) : ((at + direction) % count + count) % count;
    next = places[static_cast<std::size_t>(index)];
    return true;
}

// The match played from the keyboard: Tab goes round every place that takes clicks, Enter
// presses there, through the same messages as the mouse.

#include <set>
#include <utility>

#include "app/ProcessState.h"
#include "app/Window.h"
#include "tests/game/GameFixture.h"

namespace {

class KeyboardPlay : public GameTest {
  protected:
    void Key(int virtualKey) {
        Window::Procedure(session->run().window, MessageKeyDown, virtualKey, 0);
    }
    // Where the pointer stands after each of `presses` Tabs.
    std::set<std::pair<int, int>> TabRound(int presses) {
        std::set<std::pair<int, int>> visited;
        for (int i = 0; i < presses; ++i) {
            Key(VirtualKeyTab);
            visited.insert({processMouse.x, processMouse.y});
        }
        return visited;
    }
    int EnabledButtons() {
        int n = 0;
        for (int i = 0; i < app().input.Count(); ++i)
            n += app().input.ButtonAt(i).state != ButtonState::Disabled;
        return n;
    }
};

TEST_F(KeyboardPlay, TabReachesEveryEnabledButtonAndEnterPressesIt) {
    Begin();
    PlayTo(GameState::DiceChoice);
    ASSERT_GT(EnabledButtons(), 0);
    std::set<std::pair<int, int>> visited = TabRound(2 * app().input.Count() + 2);
    for (int i = 0; i < app().input.Count(); ++i) {
        const Button& b = app().input.ButtonAt(i);
        if (b.state != ButtonState::Disabled) {
            EXPECT_EQ(visited.count({b.x + b.width / 2, b.y + b.height / 2}), 1u)
                << "button " << b.id;
        }
    }
    // Only the buttons (the hand is not dealt yet), and round again to where it started.
    EXPECT_EQ(visited.size(), static_cast<std::size_t>(EnabledButtons()));
    Key(VirtualKeyReturn);
    session->Frame();
    EXPECT_NE(scene().state, GameState::DiceChoice);
}

TEST_F(KeyboardPlay, TheArrowsGoRoundTheHandInReadingOrderAndSpaceDiscards) {
    Begin();
    PlayTo(GameState::PlayerDiscard);
    const GameScene& s = scene();
    int places = s.playerPlaceCount + EnabledButtons();
    ASSERT_GT(s.playerPlaceCount, 0);
    EXPECT_EQ(TabRound(places).size(), static_cast<std::size_t>(places));
    // The hand from the left: Right steps along it, Left steps back.
    Key(VirtualKeyRight);
    int firstX = processMouse.x;
    Key(VirtualKeyRight);
    EXPECT_NE(processMouse.x, firstX);
    Key(VirtualKeyLeft);
    EXPECT_EQ(processMouse.x, firstX);
    // On a tile, Space discards it.
    for (int i = 0; i < places; ++i) {
        bool onTile = false;
        for (int t = 0; t < s.playerPlaceCount; ++t) {
            const TilePlace& p = s.playerPlaces[t];
            onTile |= p.x <= processMouse.x && processMouse.x <= p.x + p.w &&
                      p.y <= processMouse.y && processMouse.y <= p.y + p.h;
        }
        if (onTile)
            break;
        Key(VirtualKeyTab);
    }
    Key(VirtualKeySpace);
    session->Frame();
    session->Frame();
    EXPECT_EQ(scene().state, GameState::PlayerDiscardMove);
}

}  // namespace

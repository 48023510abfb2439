#pragma once
// The on-screen buttons: hover, press and click tracking from the mouse messages. A click is a
// press and a release on the same enabled button; disabling the button before the click is
// taken drops it.

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/NonCopyable.h"

enum class ButtonState : std::int32_t { Normal = 0, Hover = 1, Down = 2, Disabled = 3 };

struct Button {
    ButtonState state = ButtonState::Normal;
    std::int32_t id = 0;
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::int32_t sprites[4] = {};  // indexed by ButtonState
    void* context = nullptr;

    bool Contains(int px, int py) const {
        return x <= px && px < x + width && y <= py && py < y + height;
    }
};

class InputState : NonCopyable {
  public:
    InputState() = default;
    virtual ~InputState() = default;

    virtual int DrawButton(int x, int y, int width, int height, int sprite, void* context) = 0;

    int AddButton(int id, int x, int y, int width, int height, void* context, int spriteNormal,
                  int spriteDown, int spriteHover, int spriteDisabled);
    int Clear();
    int Reset();
    int EnableButton(int id);
    int DisableButton(int id);
    int DisableAll();
    int DrawButtons();
    int TakeClicked(int& id);
    int OnMouseMove(int x, int y);
    int OnPress(int x, int y);
    int OnRelease(int x, int y);

    // Read access for drawing code and tests.
    int Count() const { return count; }
    const Button& ButtonAt(int index) const { return buttons[static_cast<std::size_t>(index)]; }

  protected:
    // The first button with the id takes the look: 1, or 0 when there is none.
    int SetFirstLook(int id, ButtonState look);

    std::int32_t pressed = 0;
    std::int32_t pressedIndex = -1;
    std::int32_t clickedId = -1;
    std::vector<Button> buttons;
    std::int32_t count = 0;
    std::recursive_mutex lock;
};

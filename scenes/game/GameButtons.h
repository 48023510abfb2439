#pragma once
// The match's on-screen buttons: where each stands and the first of its four sprites (normal,
// pressed, hover, disabled).

struct ButtonPlace {
    int id, x, y, firstSprite;
};

constexpr int ButtonWidth = 98;
constexpr int ButtonHeight = 32;

// The guess on the die: 0 odd, 1 even.
inline constexpr ButtonPlace DiceButtons[] = {{0, 140, 316, 36}, {1, 252, 316, 40}};
// By id: 0 win, 1 reach, 2 pon, 3 item.
inline constexpr ButtonPlace ActionButtons[] = {
    {0, 671, 437, 32},  // win
    {1, 671, 470, 28},  // reach
    {2, 671, 503, 24},  // pon
    {3, 671, 536, 20},  // item
};

#pragma once
// The one palette of the default data set. Colours are 0xRRGGBB.

#include <cstdint>

namespace palette {

// The table: deep green felt with a lighter inlay and a gold trim.
constexpr std::uint32_t Felt = 0x15603A;
constexpr std::uint32_t FeltDark = 0x0C4128;
constexpr std::uint32_t FeltLight = 0x23804F;
constexpr std::uint32_t Gold = 0xE3B34A;
constexpr std::uint32_t GoldDark = 0x9C7424;
constexpr std::uint32_t Wood = 0x6B3F22;
constexpr std::uint32_t WoodDark = 0x3E2312;

// Tiles: ivory faces, a green back like the felt but brighter.
constexpr std::uint32_t Ivory = 0xFBF5E4;
constexpr std::uint32_t IvoryShade = 0xDCCFAE;
constexpr std::uint32_t TileEdge = 0x8C7A55;
constexpr std::uint32_t TileBack = 0x1F8A5B;
constexpr std::uint32_t TileBackDark = 0x0F5A39;

// Text and panels.
constexpr std::uint32_t Ink = 0x2A1E16;
constexpr std::uint32_t Paper = 0xFFF9EC;
constexpr std::uint32_t Night = 0x1B1F3B;
constexpr std::uint32_t Vermilion = 0xD9412B;
constexpr std::uint32_t Sky = 0x8FC9E8;
constexpr std::uint32_t White = 0xFFFFFF;

// The ten tile kinds: sun, moon, fire, water, tree, gold, earth, star, flower and the wild tile.
constexpr std::uint32_t Kind[10] = {0xF07B16, 0x3D55C4, 0xD7263D, 0x1597D3, 0x2E9A40,
                                    0xC49A12, 0x8A5A2E, 0x8B3FB0, 0xE4569C, 0xE0B000};

// Buttons: one base colour per row, in the row order of the button picture.
constexpr std::uint32_t ButtonItem = 0x8B3FB0;
constexpr std::uint32_t ButtonPon = 0x2E9A40;
constexpr std::uint32_t ButtonReach = 0x1D7FC4;
constexpr std::uint32_t ButtonWin = 0xD9412B;
constexpr std::uint32_t ButtonOdd = 0xC77A12;
constexpr std::uint32_t ButtonEven = 0x3D55C4;

}  // namespace palette

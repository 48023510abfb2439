// Every picture the program names, through the texture slots and the real MST plug-in: sizes,
// the tile and button rectangles of the game scene, the title's 160-pixel period and the
// pointer's hot spot.

#include <ostream>
#include <set>

#include "tests/data/DataFixture.h"

namespace {

// The size is that of the image as the slot reports it, not of the surface that holds it.
struct PictureCase {
    const char* name;
    int width, height;
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing case instead of
// the struct's raw bytes.
void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name << " " << c.width << " x " << c.height;
}

class PictureSizeTest : public DataTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureSizeTest, LoadsAtItsSize) {
    const PictureCase& c = GetParam();
    Texels texels;
    ASSERT_TRUE(LoadPicture(c.name, texels)) << c.name;
    EXPECT_EQ(renderer->Slot(1).imageWidth, static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(renderer->Slot(1).imageHeight, static_cast<std::uint32_t>(c.height));
}

INSTANTIATE_TEST_SUITE_P(Set, PictureSizeTest,
                         ::testing::Values(PictureCase{"SYSTEM\\CURSOR.mst", 64, 32},
                                           PictureCase{"MST\\G_BACK.mst", 960, 760},
                                           PictureCase{"MST\\G_OBJ.mst", 392, 244},
                                           PictureCase{"MST\\G_TILE.mst", 512, 324},
                                           PictureCase{"MST\\G_OBJ2.mst", 512, 480},
                                           PictureCase{"MST\\T_BACK.mst", 960, 760},
                                           PictureCase{"MST\\C_BACK.mst", 800, 600},
                                           PictureCase{"MST\\C_02.mst", 800, 600},
                                           PictureCase{"MST\\C_M02.mst", 800, 600},
                                           PictureCase{"MST\\N_SCREEN.mst", 800, 600}),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // folder and the extension go: "MST\\G_OBJ2.mst" becomes "G_OBJ2".
                             std::string name = info.param.name;
                             name = name.substr(name.find('\\') + 1);
                             return name.substr(0, name.find('.'));
                         });

using PictureTest = DataTest;

// The tile rectangles of the game scene's sprite regions, per kind 0 to 9.
Rect LargeFace(int k) {
    // Eight faces fill the first row (8 * 62 = 496 of 512 pixels) and the last two start the
    // second: kind 9 lies at 62, 98.
    return k < 8 ? Rect{62 * k, 0, 62, 98} : Rect{62 * (k - 8), 98, 62, 98};
}
// Two rows of five, to the right of the back and the wall, which end at x 236. Kind 7 lies at 236
// + 40 * 2 = 316, 160.
Rect SmallFace(int k) {
    return {236 + 40 * (k % 5), k < 5 ? 98 : 160, 40, 62};
}
// Two rows of five again, below the small faces, which end at y 222. Kind 9 lies at 444, 272 and
// ends at 496, 322, just inside the 512 x 324 picture.
Rect SidewaysFace(int k) {
    return {236 + 52 * (k % 5), k < 5 ? 222 : 272, 52, 50};
}

TEST_F(PictureTest, EveryTileRectangleIsFilledAndEachKindLooksDifferent) {
    Texels t;
    ASSERT_TRUE(LoadPicture("MST\\G_TILE.mst", t));
    for (Rect (*face)(int) : {&LargeFace, &SmallFace, &SidewaysFace}) {
        // A set drops duplicates, so it reaches ten entries only when no two kinds share a hash.
        std::set<std::uint64_t> looks;
        for (int k = 0; k < 10; ++k) {
            Rect r = face(k);
            EXPECT_GT(t.Coverage(r), 0.9) << "kind " << k << " at " << r.x << "," << r.y;
            looks.insert(t.Hash(r));
        }
        EXPECT_EQ(looks.size(), 10u);
    }
    // The wild tile stands out by colour at every size: its face is far more colourful.
    for (Rect (*face)(int) : {&LargeFace, &SmallFace}) {
        // Kind 9 is the wild tile. Its mean channel spread must beat that of each other kind by
        // more than 40 on the 0..255 scale, a gap that shading alone would not give.
        double wild = t.Chroma(face(9));
        for (int k = 0; k < 9; ++k)
            EXPECT_GT(wild, t.Chroma(face(k)) + 40) << "kind " << k;
    }
    EXPECT_GT(t.Coverage({124, 98, 62, 98}), 0.9);  // the back
    EXPECT_GT(t.Coverage({186, 98, 50, 78}), 0.8);  // the wall
    EXPECT_GT(t.Coverage({436, 98, 40, 62}), 0.5);  // taken overlays
    EXPECT_GT(t.Coverage({436, 160, 52, 50}), 0.5);
}

TEST_F(PictureTest, ButtonLooksAndDigitStrips) {
    Texels t;
    ASSERT_TRUE(LoadPicture("MST\\G_OBJ.mst", t));
    std::set<std::uint64_t> all;
    for (int row = 0; row < 6; ++row) {
        // One button per row, its looks in columns: 0 normal, 1 pressed, 2 hover, 3 disabled. The
        // grid is 4 * 98 = 392 wide, the whole picture, and ends at y 6 * 32 = 192, where the
        // first digit strip begins.
        auto look = [row](int col) { return Rect{98 * col, 32 * row, 98, 32}; };
        for (int col = 0; col < 4; ++col) {
            EXPECT_GT(t.Coverage(look(col)), 0.8) << row << "," << col;
            all.insert(t.Hash(look(col)));
        }
        EXPECT_GT(t.Brightness(look(2)), t.Brightness(look(0)) + 15) << "hover is lighter";
        EXPECT_LT(t.Brightness(look(1)), t.Brightness(look(0)) - 10) << "pressed is darker";
        EXPECT_LT(t.Chroma(look(3)), 30) << "disabled is grey";
        EXPECT_GT(t.Chroma(look(0)), 60);
    }
    // Six rows of four looks, all different, so no button repeats another's picture.
    EXPECT_EQ(all.size(), 24u);
    struct Strip {
        int y, w, h;
    };
    // The strips follow each other without a gap: 192 + 26 = 218, and 218 + 26 = 244 is the
    // picture's height.
    for (Strip s : {Strip{192, 24, 26}, Strip{218, 16, 26}}) {
        std::set<std::uint64_t> cells;
        for (int d = 0; d < 11; ++d) {
            Rect r{d * s.w, s.y, s.w, s.h};
            // A thin glyph fills little of its cell, so the limit is low: of 24 * 26 = 624 texels
            // at least 32 must show. It is there to catch an empty cell.
            EXPECT_GT(t.Coverage(r), 0.05) << "cell " << d << " at y " << s.y;
            cells.insert(t.Hash(r));
        }
        EXPECT_EQ(cells.size(), 11u);
    }
}

TEST_F(PictureTest, RoleNamesLabelsAndScoreDigits) {
    Texels t;
    ASSERT_TRUE(LoadPicture("MST\\G_OBJ2.mst", t));
    // Cells of 222 x 40 in two columns: twelve on the left down to y 480, the picture's height,
    // and eleven on the right down to y 440, where the digits start. Together they make 23, and
    // each must look different.
    std::vector<Rect> cells;
    for (int n = 0; n < 5; ++n)
        cells.push_back({0, 40 * n, 222, 40});
    for (int n = 0; n < 7; ++n)
        cells.push_back({0, 200 + 40 * n, 222, 40});
    for (int n = 0; n < 7; ++n)
        cells.push_back({222, 40 * n, 222, 40});
    for (int y : {280, 320, 360, 400})
        cells.push_back({222, y, 222, 40});
    std::set<std::uint64_t> looks;
    for (const Rect& r : cells) {
        EXPECT_GT(t.Coverage(r), 0.08) << r.x << "," << r.y;
        looks.insert(t.Hash(r));
    }
    EXPECT_EQ(looks.size(), cells.size());
    std::set<std::uint64_t> digits;
    for (int d = 0; d < 11; ++d) {
        // Eleven cells from x 222 end at 222 + 26 * 11 = 508, inside the 512 pixels of the
        // picture.
        Rect r{222 + 26 * d, 440, 26, 40};
        EXPECT_GT(t.Coverage(r), 0.05) << "digit " << d;
        digits.insert(t.Hash(r));
    }
    EXPECT_EQ(digits.size(), 11u);
}

TEST_F(PictureTest, TitleBackgroundRepeatsEvery160Pixels) {
    Texels t;
    ASSERT_TRUE(LoadPicture("MST\\T_BACK.mst", t));
    // Each texel is compared with the one 160 to the right and the one 160 below, and counts once
    // even if both differ. The 800 x 600 range plus 160 is exactly the 960 x 760 picture, so a
    // larger range would read outside it.
    int mismatches = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            mismatches += t.At(x, y) != t.At(x + 160, y) || t.At(x, y) != t.At(x, y + 160);
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(t.Coverage({0, 0, 960, 760}), 0.999) << "opaque";
}

TEST_F(PictureTest, PointersHaveTheirTipFivePixelsIn) {
    Texels t;
    ASSERT_TRUE(LoadPicture("SYSTEM\\CURSOR.mst", t));
    // The two pointers are 32 x 32 cells side by side, so the second one's tip is at 37, 5.
    for (int ox : {0, 32}) {
        EXPECT_GT(t.At(ox + 5, 5) >> 24, 100u) << "tip of pointer at x " << ox;
        // A drawing shifted up and left could still cover 5, 5; a clear texel at 3, 3 rules that
        // out.
        EXPECT_EQ(t.At(ox + 3, 3) >> 24, 0u) << "nothing above and left of the tip";
        EXPECT_EQ(t.At(ox + 28, 4) >> 24, 0u);
    }
    // The hash ignores position, so the same pointer drawn twice would give equal values here.
    EXPECT_NE(t.Hash({0, 0, 32, 32}), t.Hash({32, 0, 32, 32})) << "pressed looks different";
}

TEST_F(PictureTest, FullScreenPicturesAreOpaque) {
    for (const char* name : {"MST\\G_BACK.mst", "MST\\C_BACK.mst", "MST\\C_02.mst",
                             "MST\\C_M02.mst", "MST\\N_SCREEN.mst"}) {
        Texels t;
        ASSERT_TRUE(LoadPicture(name, t)) << name;
        // Of 480000 texels fewer than 480 may be nearly transparent. For G_BACK, which is 960 x
        // 760, this covers just the top left screenful.
        EXPECT_GT(t.Coverage({0, 0, 800, 600}), 0.999) << name;
    }
}

}  // namespace

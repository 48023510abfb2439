/*
 * Checks how DrawNumber turns an integer into textured quads, one draw per glyph, on the recording
 * back end. SetUp prepares a digit strip in slot 3 and begins a frame. The tests note the draw
 * count, draw a number, and let Glyphs work back from the recorded vertices to cells and
 * positions. Cells 0 to 9 are the digits and cell 10 the minus sign.
 */
#include <climits>

#include <cmath>

#include "tests/graphics/RendererFixture.h"

namespace {

class Numbers : public RendererTest {
  protected:
    void SetUp() override {
        // Must come first: it makes the renderer and device that the lines below use.
        RendererTest::SetUp();
        MakeSurface(3, 512, 64);
        style.slot = 3;
        style.stripX = 10;
        style.stripY = 4;
        style.glyphWidth = 24;
        style.glyphHeight = 26;
        renderer->BeginFrame(1);
    }
    // The cells and the top-left corners of the glyphs drawn since `first`.
    struct Glyph {
        int cell;
        float x, y;
    };
    std::vector<Glyph> Glyphs(std::size_t first) {
        std::vector<Glyph> glyphs;
        for (std::size_t i = first; i < device->draws.size(); ++i) {
            const RecordedDraw& d = device->draws[i];
            // Undoes the texture coordinate: cell 2 starts at 10 + 2 * 24 = 58 and is drawn with u
            // = 58.5 / 512, which gives 58 again and (58 - 10) / 24 = 2. Rounding absorbs float
            // error.
            int left = static_cast<int>(std::lround(d.Word(0, 5) * 512 - 0.5f));
            glyphs.push_back({(left - 10) / 24, d.Word(0, 0), d.Word(0, 1)});
        }
        return glyphs;
    }
    NumberStyle style;
};

TEST_F(Numbers, TwelveHundredInEachAlignment) {
    // Four glyphs of 24 make 96. Align 0 starts at x = 100, align 2 ends there (100 - 96 = 4), and
    // align 1 is centred both ways: 100 - 48 = 52 and 50 - 26 / 2 = 37.
    struct Case {
        int align;
        float xs[4];
        float y;
    } cases[] = {
        {0, {100, 124, 148, 172}, 50}, {2, {4, 28, 52, 76}, 50}, {1, {52, 76, 100, 124}, 37}};
    for (const Case& c : cases) {
        style.align = c.align;
        std::size_t first = device->draws.size();
        ASSERT_EQ(renderer->DrawNumber(style, 1200, 100, 50, 1.0f, 1.0f, nullptr), 1);
        std::vector<Glyph> glyphs = Glyphs(first);
        ASSERT_EQ(glyphs.size(), 4u);
        int cells[4] = {1, 2, 0, 0};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(glyphs[i].cell, cells[i]);
            EXPECT_FLOAT_EQ(glyphs[i].x, c.xs[i]) << "align " << c.align << " glyph " << i;
            EXPECT_FLOAT_EQ(glyphs[i].y, c.y);
        }
    }
    // Vertices 0 and 3 are opposite corners, so their differences give the quad's size. Both v
    // values carry the same half-texel offset.
    const RecordedDraw& last = LastDraw();
    EXPECT_FLOAT_EQ(last.Word(3, 0) - last.Word(0, 0), 24.0f);
    EXPECT_FLOAT_EQ(last.Word(0, 6), 4.5f / 64);
    EXPECT_FLOAT_EQ(last.Word(3, 6), 30.5f / 64);
}

TEST_F(Numbers, SignsZeroScaleAndLongValues) {
    // Zero still draws one digit. INT64_MIN has no positive counterpart in 64 signed bits, so its
    // 19 digits after the sign catch a plain negation.
    struct Case {
        std::int64_t value;
        std::vector<int> cells;
    } cases[] = {
        {0, {0}},
        {-5, {10, 5}},
        {1000000000, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {999999999999999999, std::vector<int>(18, 9)},
        {INT64_MIN, {10, 9, 2, 2, 3, 3, 7, 2, 0, 3, 6, 8, 5, 4, 7, 7, 5, 8, 0, 8}},
        {INT64_MAX, {9, 2, 2, 3, 3, 7, 2, 0, 3, 6, 8, 5, 4, 7, 7, 5, 8, 0, 7}},
    };
    for (const Case& c : cases) {
        std::size_t first = device->draws.size();
        ASSERT_EQ(renderer->DrawNumber(style, c.value, 0, 0, 1.0f, 1.0f, nullptr), 1);
        std::vector<Glyph> glyphs = Glyphs(first);
        ASSERT_EQ(glyphs.size(), c.cells.size()) << c.value;
        for (std::size_t i = 0; i < glyphs.size(); ++i)
            EXPECT_EQ(glyphs[i].cell, c.cells[i]);
    }
    std::size_t first = device->draws.size();
    renderer->DrawNumber(style, 12, 0, 0, 0.5f, 0.5f, nullptr);
    std::vector<Glyph> glyphs = Glyphs(first);
    EXPECT_FLOAT_EQ(glyphs[1].x, 12.0f);  // half size, half spacing
    EXPECT_FLOAT_EQ(LastDraw().Word(3, 1) - LastDraw().Word(0, 1), 13.0f);
    // Half opacity is 127.5 of 255, cut down to 0x7F.
    EXPECT_EQ(LastDraw().Colour(0), 0x7FFFFFFFu);
}

TEST_F(Numbers, RefusalsAndTheTextureOverride) {
    style.align = 3;
    EXPECT_EQ(renderer->DrawNumber(style, 1, 0, 0, 1, 1, nullptr), 0);
    style.align = 0;
    style.slot = 7;  // empty
    EXPECT_EQ(renderer->DrawNumber(style, 1, 0, 0, 1, 1, nullptr), 0);
    std::size_t before = device->draws.size();
    // The style still names the empty slot 7, so the texture passed in must win over it.
    EXPECT_EQ(renderer->DrawNumber(style, 1, 0, 0, 1, 1, &renderer->Slot(3)), 1);
    EXPECT_EQ(device->draws.size(), before + 1);
    EXPECT_EQ(LastDraw().texture, renderer->Slot(3).Texture());
    // Cells that run down the strip.
    style.slot = 3;
    // The low part still holds align 0. Digit 3 now keeps u at the strip's left edge and moves v
    // down by 3 * 26.
    style.align = 0x10000;
    renderer->DrawNumber(style, 3, 0, 0, 1, 1, nullptr);
    EXPECT_FLOAT_EQ(LastDraw().Word(0, 5), 10.5f / 512);
    EXPECT_FLOAT_EQ(LastDraw().Word(0, 6), (4 + 3 * 26 + 0.5f) / 64);
}

}  // namespace

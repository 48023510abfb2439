// The contact sheet's animation strips: every animation drawn by the game's own player on the
// OpenGL back end (a headless window, Mesa's software renderer when there is no display) at a
// few of its frames, over the picture it is seen on, where the game draws it. The strips are
// saved as PNG in the build folder's datasheet/gl for people to look at.

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "anim/AnimPlayer.h"
#include "platform/Files.h"
#include "platform/NativeWindow.h"
#include "platform/gfx/gl/OpenGlSystem.h"
#include "platform/gfx/image/ImageWriter.h"
#include "tests/data/DataFixture.h"
#include "tests/driver/HeadlessWindow.h"
#include "tools/datakit/MstWriter.h"

namespace {

struct StripCase {
    const char* folder;
    const char* name;
    const char* background;  // null: the white clear colour
    float x, y, scale;
    std::vector<int> frames;
};

const std::vector<StripCase>& Strips() {
    const char* table = "MST\\G_BACK.mst";
    static const std::vector<StripCase> strips = {
        {"AMK", "LOGO.amk", nullptr, 400, 300, 1, {0, 15, 30, 42, 70, 180}},
        {"AMK", "T_INTRO.amk", "MST\\T_BACK.mst", 0, 0, 1, {10, 40, 60, 120, 250, 310}},
        {"AMK", "T_PRO.amk", "MST\\C_BACK.mst", 0, 0, 1, {10, 250, 520, 595, 650, 830, 1010, 1190}},
        {"AMK", "T_EPI.amk", "MST\\C_M02.mst", 0, 0, 1, {60, 120, 205, 380, 520, 685}},
        {"AMK", "G_START.amk", table, 86, 202, 1, {4, 30, 66, 100}},
        {"AMK", "G_DIE.amk", table, 260, 260, 1.5f, {2, 6, 10, 14, 18, 22, 3, 9}},
        {"AMK", "G_PARENT.amk", table, 174, 456, 1, {0, 6, 12, 60}},
        {"AMK", "G_NMFRM-.amk", table, 32, 432, 1, {0, 10, 20, 36}},
        {"AMK", "G_NMFRM1.amk", table, 480, 16, 1, {0, 10, 20, 36}},
        {"AMK", "G_CMDFRM.amk", table, 0, 0, 1, {0, 8, 16, 30}},
        {"AMK", "G_TILEMSG.amk", table, 0, 0, 1, {0, 15, 60, 150, 400}},
        {"AMK", "G_MSG11.amk", table, 0, 0, 1, {4, 18, 100, 155}},
        {"AMK", "G_REACH.amk", table, 330, 536, 1, {2, 9, 30, 60}},
        {"AMK", "G_PON.amk", table, 438, 116, 1, {2, 9, 30, 60}},
        {"AMK", "G_AGARI.amk", table, 330, 536, 1, {2, 9, 30, 60}},
        {"AMK", "G_AGARI2.amk", table, 438, 116, 1, {2, 9, 30, 60}},
        {"AMK", "G_ITEM.amk", table, 720, 552, 1, {0, 10, 30, 60}},
        {"AMK", "G_ITEMEF.amk", table, 230, 330, 1, {5, 25, 45, 100}},
        {"AMK", "G_END.amk", table, 400, 300, 1, {4, 20, 60, 120}},
        {"AMK\\STAND", "10.amk", table, 0, 0, 1, {0, 18, 34, 60, 65, 76}},
        {"AMK\\STAND", "11.amk", table, 0, 0, 1, {0, 18, 34, 60, 65, 76}},
    };
    return strips;
}

constexpr int ThumbWidth = 320, ThumbHeight = 240, PerRow = 4;

class SheetTest : public DataTest {
  protected:
    static void SetUpTestSuite() {
        DataTest::SetUpTestSuite();
        window = OpenHeadlessWindow("data sheet");
    }
    static void TearDownTestSuite() {
        ShutdownVideo();
        window = nullptr;
        DataTest::TearDownTestSuite();
    }
    void SetUp() override {
        if (!window)
            GTEST_SKIP() << "no headless window for the OpenGL back end";
        renderer = OpenRenderer(&CreateOpenGlSystem, window);
        ASSERT_NE(renderer, nullptr);
        renderer->SetClearColor(0xFFFFFF);
        ASSERT_EQ(renderer->SetPluginFolder(".\\SYSTEM", "DLL"), 1);
    }

    // One frame as the game draws it, shrunk to a thumbnail at (ox, oy) of the strip.
    void Shoot(const StripCase& c, AnimPlayer* anim, int frame, std::vector<std::uint32_t>& strip,
               int stripWidth, int ox, int oy) {
        renderer->BeginFrame(1);
        if (c.background)
            renderer->DrawRegion(0, 0, 0, 0, 1, 1);
        if (anim) {
            anim->SetFrame(frame);
            anim->DrawCurrent(renderer->Device(), c.x, c.y, c.scale, c.scale);
            renderer->SetState(20, 6);
        }
        renderer->EndFrame(0);
        std::vector<std::uint32_t> screen;
        int w = 0, h = 0;
        ASSERT_TRUE(ReadOpenGlBackBuffer(*renderer->Device(), screen, w, h));
        ASSERT_EQ(w, 800);
        last = screen;
        for (int ty = 0; ty < ThumbHeight; ++ty)
            for (int tx = 0; tx < ThumbWidth; ++tx) {
                // Box filter over the 2.5 x 2.5 screen pixels of each thumbnail pixel.
                int sum[3] = {};
                int x0 = tx * 5 / 2, y0 = ty * 5 / 2;
                for (int y = y0; y < y0 + 2; ++y)
                    for (int x = x0; x < x0 + 2; ++x)
                        for (int k = 0; k < 3; ++k)
                            sum[k] +=
                                screen[static_cast<std::size_t>(y) * 800 + x] >> (16 - 8 * k) &
                                0xFF;
                strip[static_cast<std::size_t>(oy + ty) * stripWidth + ox + tx] =
                    0xFF000000u | static_cast<std::uint32_t>(sum[0] / 4) << 16 |
                    static_cast<std::uint32_t>(sum[1] / 4) << 8 |
                    static_cast<std::uint32_t>(sum[2] / 4);
            }
    }

    static inline WindowHandle window = nullptr;
    std::vector<std::uint32_t> last;
};

TEST_F(SheetTest, EveryAnimationDrawnOnOpenGlIntoStrips) {
    std::filesystem::path folder = std::filesystem::path(DataSheetDir()) / "gl";
    std::filesystem::create_directories(folder);
    for (const StripCase& c : Strips()) {
        SCOPED_TRACE(c.name);
        if (c.background) {
            ASSERT_EQ(renderer->LoadTexture(0, c.background), 1);
            renderer->DefineRegion(0, 0, 0, 0, 800, 600);
        }
        AnimPlayer anim;
        ASSERT_EQ(anim.Load(renderer->Device(), nullptr, c.name, c.folder, ".\\SYSTEM", "DLL"), 1);
        int count = static_cast<int>(c.frames.size());
        int stripWidth = std::min(count, PerRow) * ThumbWidth;
        int stripHeight = (count + PerRow - 1) / PerRow * ThumbHeight;
        std::vector<std::uint32_t> strip(static_cast<std::size_t>(stripWidth) * stripHeight,
                                         0xFF202020u);
        std::vector<std::uint32_t> scratch(strip.size());
        Shoot(c, nullptr, 0, scratch, stripWidth, 0, 0);
        std::vector<std::uint32_t> bare = last;
        std::set<std::vector<std::uint32_t>> looks;
        for (int i = 0; i < count; ++i) {
            Shoot(c, &anim, c.frames[i], strip, stripWidth, i % PerRow * ThumbWidth,
                  i / PerRow * ThumbHeight);
            if (last != bare)
                looks.insert(last);
        }
        // Something is drawn, and it changes over the frames shown.
        EXPECT_GE(looks.size(), 2u);
        std::vector<std::uint8_t> png = EncodePng(stripWidth, stripHeight, strip);
        std::string file = std::string(c.folder) + "_" + c.name;
        for (char& ch : file)
            if (ch == '\\')
                ch = '_';
        EXPECT_EQ(SaveFileBytes((folder / (file + ".png")).string(), png), 1);
    }
}

// The text boxes the generator noted beside the contact sheet, one a line: where (a picture of
// the game folder, or an animation's screen), the text, its frame, its ink, and any boxes it
// must keep clear of, each box as "x y w h" in pixels.
struct TextBox {
    std::string where, text;
    struct Area {
        double x, y, w, h;
    };
    Area frame, ink;
    std::vector<Area> clear;
};

std::vector<TextBox> ReadTextBoxes() {
    std::vector<TextBox> boxes;
    std::ifstream file(std::filesystem::path(DataSheetDir()) / "text-boxes.tsv");
    std::string line;
    while (std::getline(file, line)) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        if (fields.size() < 4)
            continue;
        auto area = [](const std::string& text) {
            TextBox::Area a{};
            std::istringstream(text) >> a.x >> a.y >> a.w >> a.h;
            return a;
        };
        TextBox box{fields[0], fields[1], area(fields[2]), area(fields[3]), {}};
        for (std::size_t i = 4; i < fields.size(); ++i)
            box.clear.push_back(area(fields[i]));
        boxes.push_back(box);
    }
    return boxes;
}

// Every text laid out into a frame keeps its ink (glyphs and outline) at least two pixels from
// the frame's edges and off the pictures beside it (the cat's face in the story, say); and the
// ink noted for a picture of the game folder is really drawn there.
TEST_F(DataTest, EveryTextsInkStaysInsideItsFrameWithAMargin) {
    const double margin = 2;
    std::vector<TextBox> boxes = ReadTextBoxes();
    std::set<std::string> seen;
    for (const TextBox& b : boxes) {
        SCOPED_TRACE(b.where + ": " + b.text);
        seen.insert(b.where);
        EXPECT_GE(b.ink.x, b.frame.x + margin);
        EXPECT_GE(b.ink.y, b.frame.y + margin);
        EXPECT_LE(b.ink.x + b.ink.w, b.frame.x + b.frame.w - margin);
        EXPECT_LE(b.ink.y + b.ink.h, b.frame.y + b.frame.h - margin);
        for (const TextBox::Area& c : b.clear)
            EXPECT_TRUE(b.ink.x + b.ink.w + margin <= c.x || c.x + c.w + margin <= b.ink.x ||
                        b.ink.y + b.ink.h + margin <= c.y || c.y + c.h + margin <= b.ink.y)
                << "ink overlaps the picture at " << c.x << ", " << c.y;
    }
    // Every picture and screen that shows text has its boxes noted.
    for (const char* where :
         {"MST/G_OBJ.mst",    "MST/G_OBJ2.mst",         "MST/G_BACK.mst",
          "MST/C_02.mst",     "MST/N_SCREEN.mst",       "AMK/LOGO.mst",
          "AMK/T_INTRO.png",  "AMK/T_PRO.amk (screen)", "AMK/T_EPI.amk (screen)",
          "AMK/G_START.mst",  "AMK/G_REACH.mst",        "AMK/G_PON.mst",
          "AMK/G_AGARI.mst",  "AMK/G_AGARI2.mst",       "AMK/G_END.mst",
          "AMK/G_ITEM.mst",   "AMK/G_ITEMEF.mst",       "AMK/G_PARENT.mst",
          "AMK/G_NMFRM-.mst", "AMK/G_NMFRM1.mst",       "AMK/G_TILEMSG.mst",
          "AMK/G_MSG11.mst"})
        EXPECT_TRUE(seen.count(where)) << "no text boxes noted for " << where;

    // The ink lies where the pictures, read back through the plug-in, have something drawn.
    std::map<std::string, Texels> pictures;
    for (const TextBox& b : boxes) {
        if (b.where.find(' ') != std::string::npos || b.where.find("STAND") != std::string::npos)
            continue;
        SCOPED_TRACE(b.where + ": " + b.text);
        if (!pictures.count(b.where)) {
            std::string name = b.where;
            std::replace(name.begin(), name.end(), '/', '\\');
            ASSERT_TRUE(LoadPicture(name.c_str(), pictures[b.where]));
        }
        const Texels& t = pictures[b.where];
        Rect ink{static_cast<int>(b.ink.x), static_cast<int>(b.ink.y), static_cast<int>(b.ink.w),
                 static_cast<int>(b.ink.h)};
        ASSERT_LE(ink.x + ink.w, t.width);
        ASSERT_LE(ink.y + ink.h, t.height);
        EXPECT_GT(t.Coverage(ink), 0.0);
    }
}

// The layout the generator noted beside the contact sheet: every screen's elements (the places
// the game puts things at and the boxes the data set draws around them), the pairs meant to
// overlap, and the texts that stand in a panel.
struct ScreenLayout {
    std::map<std::string, std::vector<TextBox::Area>> elements;
    std::set<std::pair<std::string, std::string>> overlaps;
    struct PanelText {
        std::string panel, text;
        TextBox::Area ink;
    };
    std::vector<PanelText> texts;
};

std::map<std::string, ScreenLayout> ReadLayouts() {
    std::map<std::string, ScreenLayout> screens;
    std::ifstream file(std::filesystem::path(DataSheetDir()) / "layout.tsv");
    std::string line;
    auto area = [](const std::string& text) {
        TextBox::Area a{};
        std::istringstream(text) >> a.x >> a.y >> a.w >> a.h;
        return a;
    };
    while (std::getline(file, line)) {
        std::vector<std::string> f;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            f.push_back(field);
        if (f.size() == 4 && f[0] == "place")
            screens[f[1]].elements[f[2]].push_back(area(f[3]));
        else if (f.size() == 4 && f[0] == "overlap")
            screens[f[1]].overlaps.insert(std::minmax(f[2], f[3]));
        else if (f.size() == 5 && f[0] == "text")
            screens[f[1]].texts.push_back({f[2], f[3], area(f[4])});
    }
    return screens;
}

bool Overlap(const TextBox::Area& a, const TextBox::Area& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// No two elements of a screen overlap unless the design means them to (a number on its plate,
// the dice question over the empty trays), and a text in a panel keeps 12 pixels from its edges.
TEST_F(DataTest, NoTwoElementsOfAScreenOverlapAndPanelTextsKeepTheirMargin) {
    std::map<std::string, ScreenLayout> screens = ReadLayouts();
    for (const char* screen : {"match", "match, draw prompt", "match, dice question",
                               "match, dealer", "match, opening words", "epilogue", "prologue"})
        EXPECT_TRUE(screens.count(screen)) << "no layout noted for " << screen;
    for (const auto& [screen, layout] : screens) {
        SCOPED_TRACE(screen);
        for (auto a = layout.elements.begin(); a != layout.elements.end(); ++a)
            for (auto b = std::next(a); b != layout.elements.end(); ++b) {
                if (layout.overlaps.count(std::minmax(a->first, b->first)))
                    continue;
                for (const TextBox::Area& x : a->second)
                    for (const TextBox::Area& y : b->second)
                        EXPECT_FALSE(Overlap(x, y))
                            << a->first << " (" << x.x << ", " << x.y << ", " << x.w << " x " << x.h
                            << ") overlaps " << b->first << " (" << y.x << ", " << y.y << ", "
                            << y.w << " x " << y.h << ")";
            }
        const double margin = 12;
        for (const ScreenLayout::PanelText& t : layout.texts) {
            SCOPED_TRACE(t.text);
            ASSERT_TRUE(layout.elements.count(t.panel)) << "no panel " << t.panel;
            const TextBox::Area& p = layout.elements.at(t.panel).front();
            EXPECT_GE(t.ink.x - p.x, margin);
            EXPECT_GE(t.ink.y - p.y, margin);
            EXPECT_GE(p.x + p.w - (t.ink.x + t.ink.w), margin);
            EXPECT_GE(p.y + p.h - (t.ink.y + t.ink.h), margin);
        }
    }
}

}  // namespace

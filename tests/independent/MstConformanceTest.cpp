// MST pictures written by this folder's writer from the byte layout, read as the game reads
// them: through the texture slots, the picture loader and the built image plug-in.

#include <gtest/gtest.h>

#include "platform/gfx/RecordingDevice.h"
#include "tests/driver/TestDriver.h"
#include "tests/graphics/RendererFixture.h"
#include "tests/independent/ExternalTools.h"
#include "tests/independent/GameFormatWriters.h"

namespace {

// Builds MST files from known bytes, loads them through texture slot 5 and compares the resulting
// texels with an expectation that does not come from the loader. Pattern supplies whole pictures
// for MstPicture to compress, while StreamCases supplies hand-made LZSS items beside the bytes
// they must decode to. Load writes the file and fills the slot; ExpectTexels then reads that same
// slot, so it has to follow its own Load before another one replaces the texture. Expected bytes
// are kept in stream order, bottom row first, and the refusal cases check Load's result instead.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// A picture, rows top first, red-green-blue-alpha, of the named kind.
std::vector<std::uint8_t> Pattern(const std::string& kind, int width, int height) {
    std::vector<std::uint8_t> rgba;
    // A fixed seed gives the same noise on each call, so a failure can be repeated.
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (kind == "solid") {
                for (std::uint8_t v : {0x10, 0x80, 0xF0, 0xFF})
                    rgba.push_back(v);
            } else if (kind == "noise") {
                for (int k = 0; k < 4; ++k) {
                    // Unsigned arithmetic wraps at 32 bits by definition. The lowest bits of such
                    // a generator repeat after few steps (bit 0 merely alternates), so the byte is
                    // taken from bits 16 to 23.
                    seed = seed * 1103515245u + 12345u;
                    rgba.push_back(static_cast<std::uint8_t>(seed >> 16));
                }
            } else {  // a gradient with bands: short and long matches both
                rgba.push_back(static_cast<std::uint8_t>(x * 3));
                rgba.push_back(static_cast<std::uint8_t>(y * 5));
                rgba.push_back(static_cast<std::uint8_t>((x / 8 + y / 4) * 40));
                // Alpha differs between the halves and, on the right, between rows, so a lost
                // alpha channel or a flipped picture shows. At width 1, width / 2 is 0 and the
                // single texel gets 0x40.
                rgba.push_back(static_cast<std::uint8_t>(x < width / 2 ? 255 : 0x40 + y));
            }
        }
    }
    return rgba;
}

class IndependentMst : public RendererTest {
  protected:
    void SetUp() override {
        // The base set-up comes first because the plug-in folder is set on the renderer used here.
        RendererTest::SetUp();
        folder.InstallPlugin();
        renderer->SetPluginFolder(".\\SYSTEM", "DLL");
    }
    // Loads the file's bytes as an MST picture into slot 5: 1 or 0.
    int Load(const std::vector<std::uint8_t>& file) {
        WriteBytes("MST/T.mst", file);
        // Emptying the slot first keeps the texture of an earlier case from passing for the result
        // of this load.
        renderer->Slot(5).Unload();
        return renderer->LoadTexture(5, "MST\\T.mst");
    }
    // The slot's texels must be `decoded` (the stream's bytes: bottom row first, red-green-
    // blue-alpha) turned upright, and transparent black beyond.
    void ExpectTexels(int width, int height, const std::vector<std::uint8_t>& decoded) {
        // The ASSERT lines leave only this helper, not the test that called it; a loop over cases
        // goes on with its next case.
        TextureSlot& slot = renderer->Slot(5);
        ASSERT_EQ(slot.imageWidth, std::uint32_t(width));
        ASSERT_EQ(slot.imageHeight, std::uint32_t(height));
        auto* texture = static_cast<RecordingTexture*>(slot.Texture());
        ASSERT_NE(texture, nullptr);
        for (std::uint32_t y = 0; y < texture->height; ++y) {
            for (std::uint32_t x = 0; x < texture->width; ++x) {
                std::uint32_t want = 0;
                if (x < std::uint32_t(width) && y < std::uint32_t(height)) {
                    // Texel row y comes from stream row height - 1 - y: in a picture 3 rows high,
                    // row 0 reads the last stored row, 2. The bounds test above keeps the unsigned
                    // subtraction from wrapping.
                    const std::uint8_t* p = &decoded[((height - 1 - y) * width + x) * 4];
                    // Stream order is red, green, blue, alpha, while a texel holds alpha in its
                    // top byte. The bytes "ABCD" (41 42 43 44 in hex) become 0x44414243.
                    want = std::uint32_t(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
                }
                if (texture->Texel(x, y) != want) {
                    ADD_FAILURE() << "texel " << x << "," << y << " is " << std::hex
                                  << texture->Texel(x, y) << ", not " << want;
                    // One wrong row or offset would spoil nearly all texels, so only the first
                    // difference is reported.
                    return;
                }
            }
        }
    }
    TempGameFolder folder;
};

TEST_F(IndependentMst, CompressedPicturesLoadUprightWithTheirAlpha) {
    struct Case {
        const char* kind;
        int width, height;
    } cases[] = {
        {"gradient", 1, 1},   {"gradient", 5, 3}, {"gradient", 100, 60},
        {"gradient", 64, 64},  // more than a window of output: positions wrap
        {"solid", 40, 30},     // runs of the longest match, each overlapping its own output
        {"noise", 33, 17},     // nearly all literals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        std::vector<std::uint8_t> rgba = Pattern(c.kind, c.width, c.height);
        ASSERT_EQ(Load(MstPicture(c.width, c.height, rgba)), 1);
        // MstPicture takes the top row first, but ExpectTexels wants stream order, so the rows are
        // copied in reverse while each row stays left to right.
        std::vector<std::uint8_t> bottomUp;
        for (int y = c.height - 1; y >= 0; --y) {
            bottomUp.insert(bottomUp.end(), rgba.begin() + y * c.width * 4,
                            rgba.begin() + (y + 1) * c.width * 4);
        }
        ExpectTexels(c.width, c.height, bottomUp);
    }
    // Slot 5 still holds the last case, 33 texels wide, and its surface must be wider than the
    // picture.
    EXPECT_EQ(renderer->Slot(5).surfaceWidth, 64u);
}

struct StreamCase {
    const char* name;
    std::vector<LzssItem> items;
    int width, height;
    std::string decoded;                  // the bytes the stream stands for
    std::vector<std::uint8_t> tail = {};  // bytes after the items' stream
};

std::vector<LzssItem> Literals(const std::string& text) {
    std::vector<LzssItem> items;
    for (char c : text)
        items.push_back(Literal(static_cast<std::uint8_t>(c)));
    return items;
}

// Taking the left side by value lets a chain of + extend one growing list without touching the
// operands.
std::vector<LzssItem> operator+(std::vector<LzssItem> a, const std::vector<LzssItem>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// 4100 literals, a pattern that does not repeat within a window.
std::string LongRun() {
    std::string run;
    // Values run from 1 to 251. Those above 127 may turn negative as char, but the casts back to
    // an unsigned byte restore them.
    for (int i = 0; i < 4100; ++i)
        run.push_back(static_cast<char>(i * 7 % 251 + 1));
    return run;
}

std::vector<StreamCase> StreamCases() {
    std::string run = LongRun();
    using Tail = std::vector<std::uint8_t>;
    return {
        {"two literals and a match over them",
         Literals("AB") + std::vector{Match(4080, 4)} + Literals("CD"), 2, 1, "ABABABCD"},
        {"a match of the first spaces", std::vector{Match(0, 3)} + Literals("X"), 1, 1, "   X"},
        {"the longest match right after two literals",
         Literals("12") + std::vector{Match(4080, 18)}, 5, 1, "12121212121212121212"},
        {"a match across the window's end, over its own output",
         Literals("abcdefghijklmnop") + std::vector{Match(4088, 18)} + Literals("!?"), 9, 1,
         "abcdefghijklmnopijklmnopijklmnopij!?"},
        {"a twelve-bit position", std::vector{Match(0x123, 5)} + Literals("xyz"), 2, 1, "     xyz"},
        {"a second flag byte", Literals("123456789") + std::vector{Match(4081, 3)}, 3, 1,
         "123456789234"},
        {"a match of bytes written over the window's first content",
         Literals(run) + std::vector{Match(4080, 4)}, 27, 38, run + run.substr(4096, 4)},
        {"a last flag byte that announces a literal", Literals("ABCDEFGH"), 2, 1, "ABCDEFGH",
         Tail{0x01}},
        {"a match without its second byte", Literals("ABCDEFGH"), 2, 1, "ABCDEFGH",
         Tail{0x00, 0x12}},
    };
}

TEST_F(IndependentMst, StreamsAtTheWindowEdgesAndCutShort) {
    for (const StreamCase& c : StreamCases()) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.decoded.size(), std::size_t(c.width) * c.height * 4);
        std::vector<std::uint8_t> stream = LzssStream(c.items);
        stream.insert(stream.end(), c.tail.begin(), c.tail.end());
        MstHeader header;
        header.width = c.width;
        header.height = c.height;
        ASSERT_EQ(Load(MstFile(header, stream)), 1);
        ExpectTexels(c.width, c.height, Bytes(c.decoded));
    }
}

TEST_F(IndependentMst, HeaderFieldsAndLengths) {
    std::vector<std::uint8_t> stream = LzssStream(Literals("ABCDEFGH"));
    struct Case {
        const char* name;
        MstHeader header;
        std::size_t cut;  // bytes kept of the file; 0: all
        int loads;
    } cases[] = {
        {"upper case magic", {"MST ", 0, 2, 1, -1}, 0, 1},
        {"lower case magic", {"mst ", 0, 2, 1, -1}, 0, 1},
        {"mixed case magic", {"Mst ", 0, 2, 1, -1}, 0, 1},
        {"another magic", {"MSTX", 0, 2, 1, -1}, 0, 0},
        {"format 1", {"MST ", 1, 2, 1, -1}, 0, 0},
        {"a stream longer than the file says", {"MST ", 0, 2, 1, 10000}, 0, 1},
        {"a negative width", {"MST ", 0, -2, 1, -1}, 0, 0},
        {"a header of 19 bytes", {"MST ", 0, 2, 1, -1}, 19, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> file = MstFile(c.header, stream);
        // The header takes 20 bytes, so keeping 19 leaves its last field incomplete.
        if (c.cut)
            file.resize(c.cut);
        EXPECT_EQ(Load(file), c.loads);
        // A refused file leaves no picture to compare, so only its result is checked.
        if (c.loads)
            ExpectTexels(2, 1, Bytes("ABCDEFGH"));
    }
}

TEST_F(IndependentMst, AStreamShorterThanItsPictureIsRefusedAndALongerOneCut) {
    // Whether to fail or to pad is the decoder's choice; ours fails, so a cut picture is never
    // shown with made-up texels.
    MstHeader header;
    header.width = 2;
    header.height = 2;
    // Fifteen bytes for 2 * 2 * 4 = 16: a single missing byte is enough for refusal.
    EXPECT_EQ(Load(MstFile(header, LzssStream(Literals("ABCDEFGHIJKLMNO")))), 0);
    EXPECT_EQ(renderer->Slot(5).loaded, 0);
    header.width = 1;
    header.height = 1;
    EXPECT_EQ(Load(MstFile(header, {})), 0);  // a file of 20 bytes, stream length 0
    // Bytes beyond the picture are left unused.
    ASSERT_EQ(Load(MstFile(header, LzssStream(Literals("ABCDEFGH")))), 1);
    ExpectTexels(1, 1, Bytes("ABCD"));
}

}  // namespace

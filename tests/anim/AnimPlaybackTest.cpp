// Evaluating tracks at frames (key search, the easings, the cues) and drawing the parts on the
// recording device: vertices, colours and blend states.

#include <cmath>

#include <ostream>

#include "tests/anim/AnimFixture.h"

namespace {

class AnimPlayback : public AnimTest {
  protected:
    // Reads the file with picture "P.mst" of the given size.
    void Load(const AmkFile& file, int width = 32, int height = 32) {
        // These asserts leave only Load when they fail, so the calling test still runs on. Loading
        // again in the same test rewrites both files and reads into the same anim.
        WritePicture("P.mst", width, height);
        WriteAnim("A.amk", file);
        ASSERT_EQ(Read(anim, "A.amk"), 1);
    }
    AnimData anim;
};

// One track with keys at frames 10 (x 0), 20 (x 100) and 30 (x 40), the first with `easing`.
AmkFile ThreeKeys(int easing) {
    AmkFile file = OnePartAnim();
    // Easing belongs to the key that starts a segment: `easing` shapes frames 10 to 20, while 20
    // to 30 is linear by Key's default.
    file.tracks[0].keys = {Key(10, 0, 0, easing), Key(20, 100, 50), Key(30, 40, 0)};
    file.tracks[0].keys[1].alpha = 0.5f;
    return file;
}

struct EvaluateCase {
    int easing;
    int frame;
    float x;
    // The frame of the key the state was taken from, not the frame asked for: evaluating frame 15
    // leaves 10 here.
    std::int32_t stateFrame;
};

void PrintTo(const EvaluateCase& c, std::ostream* out) {
    *out << "easing " << c.easing << " frame " << c.frame;
}

class AnimEvaluate : public AnimPlayback, public ::testing::WithParamInterface<EvaluateCase> {};

TEST_P(AnimEvaluate, KeySearchAndEasing) {
    const EvaluateCase& c = GetParam();
    Load(ThreeKeys(c.easing));
    anim.Evaluate(c.frame, 0);
    const AnimKey& state = anim.tracks[0].state;
    EXPECT_NEAR(state.x, c.x, 1e-3) << "frame " << c.frame;
    EXPECT_EQ(state.frame, c.stateFrame);
    EXPECT_TRUE(state.visible);
}

// With t the share of the segment covered, linear gives 100 + (40 - 100) * 0.5 = 70 at frame 25,
// and at frame 4 t is -0.6, hence -60. Easing 1 follows sin(t * 90 degrees) and easing 2 follows 1
// - cos(t * 90 degrees): at frame 12 t is 0.2, so x is 100 * sin(18) = 30.9 or 100 * (1 - cos(18))
// = 4.89.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimEvaluate,
    ::testing::Values(
        EvaluateCase{0, 10, 0, 10}, EvaluateCase{0, 15, 50, 10},  // on a key, halfway
        EvaluateCase{0, 20, 100, 20}, EvaluateCase{0, 25, 70, 20}, EvaluateCase{0, 30, 40, 30},
        EvaluateCase{0, 1000, 40, 30},  // the last key is held
        EvaluateCase{0, 4, -60, 10},    // before the first key: the line continued backwards
        EvaluateCase{0, -7, -100, 10},  // a negative frame is frame 0
        EvaluateCase{1, 15, 70.71068f, 10}, EvaluateCase{2, 15, 29.28932f, 10},
        EvaluateCase{1, 12, 30.90170f, 10},                          // fast at first
        EvaluateCase{2, 12, 4.89434f, 10},                           // slow at first
        EvaluateCase{5, 19, 0, 10}, EvaluateCase{5, 20, 100, 20}));  // held, then jumps

TEST_F(AnimPlayback, EveryValueIsInterpolatedAndTheRestComesFromTheKeyBefore) {
    AmkFile file = OnePartAnim();
    AmkKeyRecord a = Key(0, 0, 0), b = Key(10, 10, 20);
    a.scale = 1;
    b.scale = 3;
    b.rotation = 90;
    b.alpha = 0;
    // The flags differ between the two keys so that the checks can tell a copied flag from a
    // blended one.
    b.additive = 1;
    b.visible = 0;
    file.tracks[0].keys = {a, b};
    Load(file);
    anim.Evaluate(5, 0);
    const AnimKey& s = anim.tracks[0].state;
    EXPECT_FLOAT_EQ(s.x, 5);
    EXPECT_FLOAT_EQ(s.y, 10);
    EXPECT_FLOAT_EQ(s.scale, 2);
    EXPECT_FLOAT_EQ(s.rotation, 45);
    EXPECT_FLOAT_EQ(s.alpha, 0.5f);
    EXPECT_EQ(s.visible, 1);
    EXPECT_EQ(s.additive, 0);
    // On its own frame the second key becomes the one the flags come from, so the part disappears
    // exactly at 10 and not a frame later.
    anim.Evaluate(10, 0);
    EXPECT_EQ(anim.tracks[0].state.visible, 0);
}

TEST_F(AnimPlayback, ScaleTwoAtNinetyDegreesCoversTheSquareAboutThePivot) {
    AmkFile file = OnePartAnim();
    // The source rectangle starts at (16, 8) and the pivot is its centre. The top-left corner lies
    // (-16, -16) from the pivot, doubled to (-32, -32), turned clockwise to (32, -32), then added
    // to (100, 200) less half a pixel: (131.5, 167.5).
    file.parts[0] = {0, 16, 8, 32, 32, 16, 16};
    AmkKeyRecord key = Key(0, 100, 200);
    key.scale = 2;
    key.rotation = 90;
    file.tracks[0].keys = {key};
    Load(file, 64, 64);
    anim.Evaluate(0, 0);
    anim.Draw(device(), 0, 0, 1, 1);
    ASSERT_EQ(recording().draws.size(), 1u);
    const RecordedDraw& draw = recording().draws[0];
    EXPECT_EQ(draw.vertexFormat, static_cast<std::uint32_t>(VertexScreenTextured));
    EXPECT_EQ(draw.primitiveType, PrimitiveTriangleStrip);
    EXPECT_EQ(draw.primitiveCount, 2u);
    // Seven four-byte words: x, y, z, w, colour, u, v. The loop below passes over word 4, the
    // colour.
    EXPECT_EQ(draw.stride, 28u);
    EXPECT_EQ(draw.texture, anim.textures[0].slot->Texture());
    // Clockwise on screen: the part's top-left corner turns to the top right, and so on.
    float expected[4][2] = {{131.5f, 167.5f}, {67.5f, 167.5f}, {131.5f, 231.5f}, {67.5f, 231.5f}};
    // Corners run top left, bottom left, top right, bottom right of the source rectangle, divided
    // by the picture's 64 pixels: 16/64 = 0.25 and (8 + 32)/64 = 0.625. The half-pixel shift
    // applies to positions only.
    float uv[4][2] = {{0.25f, 0.125f}, {0.25f, 0.625f}, {0.75f, 0.125f}, {0.75f, 0.625f}};
    for (int v = 0; v < 4; ++v) {
        EXPECT_NEAR(draw.Word(v, 0), expected[v][0], 1e-3) << v;
        EXPECT_NEAR(draw.Word(v, 1), expected[v][1], 1e-3) << v;
        EXPECT_EQ(draw.Word(v, 2), 0.0f);
        EXPECT_EQ(draw.Word(v, 3), 1.0f);
        EXPECT_FLOAT_EQ(draw.Word(v, 5), uv[v][0]) << v;
        EXPECT_FLOAT_EQ(draw.Word(v, 6), uv[v][1]) << v;
    }
}

TEST_F(AnimPlayback, DrawScalesEachPartAboutItsOwnPivotAndMovesByTheOrigin) {
    AmkFile file = OnePartAnim();
    file.parts[0] = {0, 0, 0, 20, 10, 5, 0};
    file.tracks[0].keys = {Key(0, 30, 40)};
    Load(file);
    anim.Evaluate(0, 0);
    anim.Draw(device(), 100, 200, 2, 3);
    const RecordedDraw& draw = recording().draws.at(0);
    // The scale acts on distances from the pivot, not on the key's position or the origin: the
    // left edge is 5 * 2 = 10 before the pivot, the right edge 15 * 2 = 30 after it and the bottom
    // 10 * 3 = 30 below.
    EXPECT_FLOAT_EQ(draw.Word(0, 0), 100 + 30 - 0.5f - 10);
    EXPECT_FLOAT_EQ(draw.Word(0, 1), 200 + 40 - 0.5f);
    EXPECT_FLOAT_EQ(draw.Word(3, 0), 100 + 30 - 0.5f + 30);
    EXPECT_FLOAT_EQ(draw.Word(3, 1), 200 + 40 - 0.5f + 30);
    anim.DrawUniform(device(), 0, 0, 2);
    // One factor serves both axes, so the height of 10 becomes 20. This is the second recorded
    // draw, since the list keeps growing.
    EXPECT_FLOAT_EQ(recording().draws.at(1).Word(3, 1), 40 - 0.5f + 20);
}

// The alpha is multiplied by 255, cut towards zero and masked to a byte: 0.5 gives 127.5, then
// 127, which is 0x7F; 2.0 gives 510 = 0x1FE, which leaves 0xFE. The other three bytes come from
// anim.colour.
TEST_F(AnimPlayback, ColourBytesKeepOnlyTheLowEightBitsOfTheAlpha) {
    struct {
        float alpha;
        std::uint32_t colour;
        std::uint32_t expected;
    } cases[] = {
        {1.0f, 0xFFFFFF, 0xFFFFFFFF},  {0.5f, 0xFFFFFF, 0x7FFFFFFF},
        {0.0f, 0x123456, 0x00123456},  {2.0f, 0xFFFFFF, 0xFEFFFFFF},  // 510: not clamped
        {-0.5f, 0x000000, 0x81000000},                                // -127
        {1e30f, 0x0000FF, 0x000000FF},                                // no 32-bit integer: nothing
    };
    for (const auto& c : cases) {
        AmkFile file = OnePartAnim();
        file.tracks[0].keys[0].alpha = c.alpha;
        Load(file);
        anim.colour = c.colour;
        // The device outlives each case, so its list is emptied for the count of one to hold.
        recording().draws.clear();
        anim.Evaluate(0, 0);
        anim.Draw(device(), 0, 0, 1, 1);
        ASSERT_EQ(recording().draws.size(), 1u);
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(recording().draws[0].Colour(v), c.expected) << c.alpha;
    }
}

TEST_F(AnimPlayback, AdditivePartsSetTheDestinationFactorOneAndLeaveItSet) {
    AmkFile file = OnePartAnim();
    file.tracks.push_back({0, {Key(0)}, {}});
    file.tracks[1].keys[0].additive = 1;
    // The hidden track comes last on purpose: if it touched the blend state without drawing, the
    // final check would fail.
    file.tracks.push_back({0, {Key(0)}, {}});
    file.tracks[2].keys[0].visible = 0;
    Load(file);
    anim.Evaluate(0, 0);
    anim.Draw(device(), 0, 0, 1, 1);
    ASSERT_EQ(recording().draws.size(), 2u);  // the invisible track draws nothing
    EXPECT_EQ(recording().draws[0].renderStates.at(StateDestBlend), BlendInvSrcAlpha);
    EXPECT_EQ(recording().draws[1].renderStates.at(StateDestBlend), BlendOne);
    // This is the device's own state after Draw, so whatever is drawn next inherits additive
    // blending unless it sets the factor itself.
    EXPECT_EQ(recording().renderStates.at(StateDestBlend), BlendOne);
}

TEST_F(AnimPlayback, NothingIsDrawnBeforeTheFirstEvaluation) {
    Load(OnePartAnim());
    anim.Draw(device(), 0, 0, 1, 1);
    EXPECT_TRUE(recording().draws.empty());
    AnimData empty;
    // An animation with nothing loaded still reports success; only the absence of draws shows that
    // it is empty.
    EXPECT_EQ(empty.Draw(device(), 0, 0, 1, 1), 1);
    EXPECT_TRUE(recording().draws.empty());
}

}  // namespace

// Every animation of the set through the AMK reader, with its textures (through the texture
// slots and the plug-in) and its cue sounds, and the geometry the game scene relies on: the
// die's faces, the standing picture's frames 60 and 76, the epilogue's length, what each
// animation shows before it is played, and where the frames and prompts lie.

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/ByteOrder.h"
#include "platform/gfx/RecordingDevice.h"
#include "tests/data/DataFixture.h"

namespace {

using AnimationTest = DataTest;

struct Box {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    bool Empty() const { return left > right; }
};

bool Shows(const AnimTrack& track) {
    return track.state.visible && track.state.alpha > 0.01f;
}

// The screen box of a part as drawn at its evaluated state (rotation ignored: the parts the
// tests measure are upright).
Box PartBox(const AnimData& anim, const AnimTrack& track) {
    const AnimPart& p = anim.parts[static_cast<std::size_t>(track.part)];
    const AnimKey& s = track.state;
    return {s.x - p.pivotX * s.scale, s.y - p.pivotY * s.scale,
            s.x + (p.width - p.pivotX) * s.scale, s.y + (p.height - p.pivotY) * s.scale};
}

Box ShownBox(const AnimData& anim) {
    Box box;
    for (const AnimTrack& track : anim.tracks) {
        if (!Shows(track))
            continue;
        Box b = PartBox(anim, track);
        box = {std::min(box.left, b.left), std::min(box.top, b.top), std::max(box.right, b.right),
               std::max(box.bottom, b.bottom)};
    }
    return box;
}

int ShownCount(const AnimData& anim) {
    return static_cast<int>(std::count_if(anim.tracks.begin(), anim.tracks.end(), Shows));
}

bool Contains(const Box& outer, double left, double top, double right, double bottom) {
    return outer.left <= left && outer.top <= top && outer.right >= right && outer.bottom >= bottom;
}

TEST_F(AnimationTest, EveryAnimationLoadsWithItsTexturesAndCues) {
    bool japaneseTexture = false, japaneseSound = false;
    for (const AnimFile& file : AllAnimations()) {
        SCOPED_TRACE(file.name);
        std::vector<std::uint8_t> bytes = FileBytes(std::string(file.folder) + "\\" + file.name);
        ASSERT_GE(bytes.size(), 32u);
        AnimData anim;
        ASSERT_EQ(ReadAnim(anim, file.name, file.folder), 1);
        // The header's texture and sound counts.
        auto textureCount = static_cast<std::int32_t>(ReadLe32(&bytes[8]));
        auto soundCount = static_cast<std::int32_t>(ReadLe32(&bytes[20]));
        EXPECT_EQ(static_cast<std::int32_t>(anim.textures.size()), textureCount);
        EXPECT_FALSE(anim.tracks.empty());
        if (sound) {
            EXPECT_EQ(static_cast<std::int32_t>(anim.sounds.size()), soundCount)
                << "a cue sound did not load";
        }
        auto japanese = [](const std::string& name) {
            return std::any_of(name.begin(), name.end(),
                               [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        };
        for (const AnimTexture& t : anim.textures)
            japaneseTexture |= japanese(t.name);
        for (const AnimSound& s : anim.sounds)
            japaneseSound |= japanese(s.name);
        // A cue never sits on a frame the animation rests on (its first or its last), where it
        // would sound again with every drawn frame.
        for (const AnimEvent& e : anim.events) {
            EXPECT_GT(e.frame, 0);
            EXPECT_LT(e.frame, anim.frameCount);
            EXPECT_LT(e.sound, soundCount);
        }
        for (const AnimPart& p : anim.parts) {
            const TextureSlot& slot = *anim.textures[static_cast<std::size_t>(p.texture)].slot;
            EXPECT_LE(static_cast<std::uint32_t>(p.srcX + p.width), slot.imageWidth);
            EXPECT_LE(static_cast<std::uint32_t>(p.srcY + p.height), slot.imageHeight);
        }
    }
    EXPECT_TRUE(japaneseTexture) << "no texture with a code page 932 name";
    if (sound) {
        EXPECT_TRUE(japaneseSound) << "no cue sound with a code page 932 name";
    }
}

TEST_F(AnimationTest, AnimationsDrawnBeforeTheyPlayShowNothingAtFrameZero) {
    // The name plates, the button frame, the item and the standing pictures are drawn in every
    // state of the match, from their frame 0 until they are played.
    for (AnimFile file : {AnimFile{"AMK", "G_NMFRM-.amk"}, AnimFile{"AMK", "G_NMFRM1.amk"},
                          AnimFile{"AMK", "G_CMDFRM.amk"}, AnimFile{"AMK", "G_ITEM.amk"},
                          AnimFile{"AMK\\STAND", "10.amk"}, AnimFile{"AMK\\STAND", "11.amk"}}) {
        AnimData anim;
        ASSERT_EQ(ReadAnim(anim, file.name, file.folder), 1) << file.name;
        anim.Evaluate(0, 0);
        EXPECT_EQ(ShownCount(anim), 0) << file.name;
        anim.Evaluate(anim.frameCount, 0);
        bool item = std::string(file.name) == "G_ITEM.amk";
        EXPECT_EQ(ShownCount(anim) == 0, item) << file.name << " at its end";
    }
}

// Pips of a die face: groups of dark or red texels in the part's rectangle.
int CountPips(const AnimData& anim, const AnimPart& p) {
    auto* texture = dynamic_cast<RecordingTexture*>(
        anim.textures[static_cast<std::size_t>(p.texture)].slot->Texture());
    if (!texture)
        return -1;
    std::vector<int> seen(static_cast<std::size_t>(p.width * p.height), 0);
    auto pip = [&](int x, int y) {
        std::uint32_t c = texture->Texel(static_cast<std::uint32_t>(p.srcX + x),
                                         static_cast<std::uint32_t>(p.srcY + y));
        int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
        return (c >> 24) > 200 && ((r < 90 && g < 90 && b < 90) || (r > 170 && g < 110));
    };
    int pips = 0;
    for (int y = 4; y < p.height - 4; ++y)
        for (int x = 4; x < p.width - 4; ++x) {
            if (seen[static_cast<std::size_t>(y * p.width + x)] || !pip(x, y))
                continue;
            ++pips;
            std::vector<std::pair<int, int>> stack = {{x, y}};
            seen[static_cast<std::size_t>(y * p.width + x)] = 1;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    int nx = cx + dx[k], ny = cy + dy[k];
                    if (nx < 4 || ny < 4 || nx >= p.width - 4 || ny >= p.height - 4)
                        continue;
                    std::size_t at = static_cast<std::size_t>(ny * p.width + nx);
                    if (!seen[at] && pip(nx, ny)) {
                        seen[at] = 1;
                        stack.push_back({nx, ny});
                    }
                }
            }
        }
    return pips;
}

TEST_F(AnimationTest, DieShowsFaces152_634AtFramesFourIPlusTwo) {
    AnimData die;
    ASSERT_EQ(ReadAnim(die, "G_DIE.amk"), 1);
    EXPECT_EQ(die.frameCount, 24);
    const int faces[6] = {1, 5, 6, 3, 2, 4};
    for (int f = 0; f < 24; ++f) {
        die.Evaluate(f, 0);
        ASSERT_EQ(ShownCount(die), 1) << "frame " << f;
        if (f % 4 != 2)
            continue;
        auto shown = std::find_if(die.tracks.begin(), die.tracks.end(), Shows);
        EXPECT_FLOAT_EQ(shown->state.rotation, 0) << "frame " << f << " lies square";
        EXPECT_FLOAT_EQ(shown->state.scale, 1);
        EXPECT_NEAR(shown->state.x, 0, 0.01);
        EXPECT_NEAR(shown->state.y, 0, 0.01);
        EXPECT_EQ(CountPips(die, die.parts[static_cast<std::size_t>(shown->part)]), faces[f / 4])
            << "frame " << f;
    }
}

TEST_F(AnimationTest, StandingPicturesRestAtSixtyAndReactUntilSeventySix) {
    for (const char* name : {"10.amk", "11.amk"}) {
        SCOPED_TRACE(name);
        AnimData stand;
        ASSERT_EQ(ReadAnim(stand, name, "AMK\\STAND"), 1);
        EXPECT_GE(stand.frameCount, 76);
        stand.Evaluate(60, 0);
        std::vector<AnimKey> rest;
        for (const AnimTrack& t : stand.tracks)
            rest.push_back(t.state);
        ASSERT_GE(ShownCount(stand), 3);
        Box box = ShownBox(stand);
        // On the right of the table, clear of the discard rows and below the opponent's hand.
        EXPECT_GE(box.left, 520);
        EXPECT_LE(box.right, 800);
        EXPECT_GE(box.top, 165);
        EXPECT_LE(box.bottom, 440);
        stand.Evaluate(76, 0);
        int moved = 0;
        for (std::size_t i = 0; i < stand.tracks.size(); ++i) {
            const AnimKey& now = stand.tracks[i].state;
            moved += now.x != rest[i].x || now.y != rest[i].y || now.rotation != rest[i].rotation ||
                     now.visible != rest[i].visible;
        }
        EXPECT_GE(moved, 2) << "frame 76 is a reaction pose";
        // The entrance ends exactly in the resting pose: frame 59 is close to it.
        stand.Evaluate(59, 0);
        for (std::size_t i = 0; i < stand.tracks.size(); ++i)
            if (rest[i].visible) {
                EXPECT_NEAR(stand.tracks[i].state.x, rest[i].x, 3);
            }
    }
}

TEST_F(AnimationTest, EpilogueRunsLongAfterFrameSixty) {
    AnimData epilogue;
    ASSERT_EQ(ReadAnim(epilogue, "T_EPI.amk"), 1);
    EXPECT_GT(epilogue.frameCount, 60 + 240);
    epilogue.Evaluate(200, 0);
    EXPECT_GT(ShownCount(epilogue), 1);
    epilogue.Evaluate(epilogue.frameCount, 0);
    EXPECT_EQ(ShownCount(epilogue), 0) << "faded out before the screen turns white";
}

TEST_F(AnimationTest, FramesAndPromptsLieWhereTheGameNeedsThem) {
    AnimData anim;
    // The frame of the four action buttons (drawn at 0, 0) surrounds them.
    ASSERT_EQ(ReadAnim(anim, "G_CMDFRM.amk"), 1);
    anim.Evaluate(anim.frameCount, 0);
    EXPECT_TRUE(Contains(ShownBox(anim), 671, 437, 769, 568));
    // The draw prompt (drawn at 0, 0) points down at the wall, 130..180 x 260..338, and its
    // first frame, shown as a still on later turns, is the arrow alone.
    ASSERT_EQ(ReadAnim(anim, "G_TILEMSG.amk"), 1);
    anim.Evaluate(0, 0);
    ASSERT_EQ(ShownCount(anim), 1);
    Box arrow = ShownBox(anim);
    EXPECT_LE(arrow.bottom, 262);
    EXPECT_GE(arrow.bottom, 245);
    EXPECT_GT((arrow.left + arrow.right) / 2, 130);
    EXPECT_LT((arrow.left + arrow.right) / 2, 180);
    // Its last frame, which stays on the round's first turn until the player draws, shows the
    // caption beside the arrow.
    anim.Evaluate(anim.frameCount, 0);
    EXPECT_EQ(ShownCount(anim), 2);
    // The opening panel (drawn at 86, 202) holds the odd and even buttons at its end.
    ASSERT_EQ(ReadAnim(anim, "G_START.amk"), 1);
    anim.Evaluate(anim.frameCount, 0);
    EXPECT_TRUE(Contains(ShownBox(anim), 140 - 86, 316 - 202, 350 - 86, 348 - 202));
    // Both name plates hold the points, drawn right-aligned 8 pixels in and 8 down.
    for (const char* plate : {"G_NMFRM-.amk", "G_NMFRM1.amk"}) {
        ASSERT_EQ(ReadAnim(anim, plate), 1);
        anim.Evaluate(anim.frameCount, 0);
        EXPECT_TRUE(Contains(ShownBox(anim), 132, 8, 252, 34)) << plate;
    }
    // The logo is centred on its origin.
    ASSERT_EQ(ReadAnim(anim, "LOGO.amk"), 1);
    anim.Evaluate(anim.frameCount / 2, 0);
    Box logo = ShownBox(anim);
    ASSERT_FALSE(logo.Empty());
    EXPECT_NEAR((logo.left + logo.right) / 2, 0, 30);
    EXPECT_NEAR((logo.top + logo.bottom) / 2, 0, 60);
    anim.Evaluate(anim.frameCount, 0);
    EXPECT_EQ(ShownCount(anim), 0) << "the logo fades out before the title";
}

}  // namespace

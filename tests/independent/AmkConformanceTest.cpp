// AMK animations written by this folder's writer from the byte layout, read by AnimData with
// their pictures through the texture slots and the built image plug-in, and their cue sounds
// into buffers on OpenAL Soft's null output.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "anim/AnimData.h"
#include "platform/audio/AudioDevice.h"
#include "platform/gfx/RecordingDevice.h"
#include "tests/driver/TestDriver.h"
#include "tests/graphics/RendererFixture.h"
#include "tests/independent/ExternalTools.h"
#include "tests/independent/GameFormatWriters.h"

namespace {

class IndependentAmk : public RendererTest {
  protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        RendererTest::SetUp();
        folder.InstallPlugin();
        sound = AudioDevice::Create();
        ASSERT_NE(sound, nullptr);
        std::vector<std::uint8_t> red, blue;
        for (int i = 0; i < 8 * 4; ++i)
            red.insert(red.end(), {255, 0, 0, 255});
        for (int i = 0; i < 3 * 5; ++i)
            blue.insert(blue.end(), {0, 0, 255, 128});
        WriteBytes("AMK/RED.mst", MstPicture(8, 4, red));
        WriteBytes("AMK/BLUE.mst", MstPicture(3, 5, blue));
        WriteBytes("AMK/CUE.wav", PcmWav(1, 22050, 16, std::vector<std::uint8_t>(2000, 0x10)));
    }
    int Read(AnimData& anim, const AmkFile& file, AudioDevice* audio) {
        WriteBytes("AMK/T.amk", AmkBytes(file));
        return anim.Read(device, audio, "T.amk", "AMK", ".\\SYSTEM", "DLL");
    }
    // An animation that uses every section.
    static AmkFile Full() {
        AmkFile file;
        file.frameCount = 240;
        file.textures = {"RED.mst", "BLUE.mst", "RED.mst"};  // the third is the first again
        file.parts = {{0, 1, 2, 3, 4, 5, 6}, {1, 0, 0, 3, 5, -1, -2}, {7, 0, 0, 1, 1, 0, 0}};
        AmkTrack first;
        first.reserved1 = 0x11111111;
        first.part = 2;
        first.reserved2 = -1;
        first.keys = {{0, 1.5f, -2.25f, 1.0f, 0.0f, 0.0f, 0, 1, 0},
                      {30, 400.0f, 300.0f, 2.5f, -90.0f, 1.0f, 1, 0, 1},
                      {60, -1e6f, 1e-3f, 0.0f, 720.0f, 0.5f, 2, 1, 7},
                      {90, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 99, -3, 0}};
        AmkTrack empty;  // a track of no keys
        empty.part = 0;
        file.tracks = {first, empty};
        file.sounds = {"CUE.wav", "MISSING.wav", "CUE.wav"};
        file.events = {{0, 0}, {45, 1}, {239, 5}};
        return file;
    }
    TempGameFolder folder;
    std::unique_ptr<AudioDevice> sound;
};

TEST_F(IndependentAmk, EverySectionIsReadAsWritten) {
    AnimData anim;
    ASSERT_EQ(Read(anim, Full(), sound.get()), 1);
    EXPECT_EQ(anim.frameCount, 240);
    // A name given twice is entered once.
    ASSERT_EQ(anim.textures.size(), 2u);
    EXPECT_EQ(anim.textures[0].name, "RED.mst");
    EXPECT_EQ(anim.textures[1].name, "BLUE.mst");
    EXPECT_EQ(anim.textures[0].slot->imageWidth, 8u);
    EXPECT_EQ(anim.textures[1].slot->imageHeight, 5u);
    auto* blue = static_cast<RecordingTexture*>(anim.textures[1].slot->Texture());
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->Texel(2, 4), 0x800000FFu);
    ASSERT_EQ(anim.parts.size(), 3u);
    const AnimPart& part = anim.parts[0];
    EXPECT_EQ(part.srcX, 1);
    EXPECT_EQ(part.srcY, 2);
    EXPECT_EQ(part.width, 3);
    EXPECT_EQ(part.height, 4);
    EXPECT_EQ(part.pivotX, 5);
    EXPECT_EQ(part.pivotY, 6);
    EXPECT_EQ(anim.parts[1].pivotY, -2);
    EXPECT_EQ(anim.parts[2].texture, 1);  // beyond the table: the last entry
    ASSERT_EQ(anim.tracks.size(), 2u);
    EXPECT_EQ(anim.tracks[0].part, 2);
    EXPECT_TRUE(anim.tracks[1].keys.empty());
    AmkFile written = Full();
    ASSERT_EQ(anim.tracks[0].keys.size(), written.tracks[0].keys.size());
    for (std::size_t i = 0; i < written.tracks[0].keys.size(); ++i) {
        const AmkKey& want = written.tracks[0].keys[i];
        const AnimKey& got = anim.tracks[0].keys[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(got.frame, want.frame);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.scale, want.scale);
        EXPECT_EQ(got.rotation, want.rotation);
        EXPECT_EQ(got.alpha, want.alpha);
        EXPECT_EQ(got.easing, want.easing);
        EXPECT_EQ(got.visible, want.visible);
        EXPECT_EQ(got.additive, want.additive);
    }
    EXPECT_EQ(anim.tracks[0].state.visible, 0);  // invisible until evaluated
    EXPECT_EQ(anim.tracks[0].state.alpha, 0.0f);
    // A sound that does not load is left out; a name given twice is entered once.
    ASSERT_EQ(anim.sounds.size(), 1u);
    EXPECT_EQ(anim.sounds[0].name, "CUE.wav");
    ASSERT_EQ(anim.events.size(), 3u);
    EXPECT_EQ(anim.events[1].frame, 45);
    EXPECT_EQ(anim.events[2].sound, 5);
    // Nothing of it is drawn before an evaluation; then the part with keys is.
    EXPECT_EQ(anim.Evaluate(30, 0), 1);
    EXPECT_EQ(anim.Draw(device, 0, 0, 1, 1), 1);

    // Without a sound device the animation loads silent.
    AnimData silent;
    ASSERT_EQ(Read(silent, Full(), nullptr), 1);
    EXPECT_TRUE(silent.sounds.empty());
    EXPECT_EQ(silent.textures.size(), 2u);
}

TEST_F(IndependentAmk, HeaderAndCountsAtTheirLimits) {
    struct Case {
        const char* name;
        AmkFile file;
        int loads;
    };
    AmkFile lower;
    lower.magic = "anim";
    AmkFile longHeader;
    longHeader.headerSize = 36;
    AmkFile otherMagic;
    otherMagic.magic = "AMIN";
    AmkFile nothing;  // every count 0
    nothing.frameCount = 0;
    AmkFile longName;  // a name that fills its field but for the terminator
    std::string name127(123, 'N');
    WriteBytes("AMK/" + name127 + ".mst", ReadBytes("AMK/RED.mst"));
    longName.textures = {name127 + ".mst"};
    AmkFile missingSecond;  // the first texture loads, the second does not
    missingSecond.textures = {"RED.mst", "GONE.mst"};
    AmkFile emptyName;
    emptyName.textures = {""};
    Case cases[] = {
        {"lower case magic", lower, 1},   {"header size 36", longHeader, 0},
        {"another magic", otherMagic, 0}, {"every count 0", nothing, 1},
        {"a 127-byte name", longName, 1}, {"a missing second texture", missingSecond, 0},
        {"an empty name", emptyName, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimData anim;
        EXPECT_EQ(Read(anim, c.file, sound.get()), c.loads);
        EXPECT_EQ(anim.frameCount, c.loads ? c.file.frameCount : 100);
        EXPECT_EQ(anim.textures.size(), c.loads ? c.file.textures.size() : 0u);
    }
}

TEST_F(IndependentAmk, ASecondReadKeepsTheFirstOnlyWhenItsFileIsMissing) {
    AnimData anim;
    ASSERT_EQ(Read(anim, Full(), sound.get()), 1);
    EXPECT_EQ(anim.Read(device, sound.get(), "ABSENT.amk", "AMK", ".\\SYSTEM", "DLL"), 0);
    EXPECT_EQ(anim.textures.size(), 2u);
    EXPECT_EQ(anim.frameCount, 240);
    // A file whose counts promise more than it holds is damaged: the animation is emptied.
    std::vector<std::uint8_t> cut = AmkBytes(Full());
    cut.resize(cut.size() - 4);
    WriteBytes("AMK/CUT.amk", cut);
    EXPECT_EQ(anim.Read(device, sound.get(), "CUT.amk", "AMK", ".\\SYSTEM", "DLL"), 0);
    EXPECT_TRUE(anim.textures.empty());
    EXPECT_TRUE(anim.tracks.empty());
    EXPECT_EQ(anim.frameCount, 100);
}

}  // namespace

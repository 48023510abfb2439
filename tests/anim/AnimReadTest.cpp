// Reading AMK files written by the data kit: the header checks, the texture and sound tables,
// what a failed read leaves behind, and damaged files that must be refused without reading
// past their end.

#include <cstring>

#include <ostream>

#include "tests/anim/AnimFixture.h"

namespace {

struct HeaderCase {
    const char* magic;
    std::int32_t headerSize;
    int result;
};

void PrintTo(const HeaderCase& c, std::ostream* out) {
    *out << c.magic << " " << c.headerSize;
}

// What a failed read leaves: nothing of the file, and the default frame count.
void ExpectEmptied(const AnimData& anim) {
    EXPECT_TRUE(anim.textures.empty());
    EXPECT_TRUE(anim.parts.empty());
    EXPECT_TRUE(anim.tracks.empty());
    EXPECT_TRUE(anim.events.empty());
    EXPECT_EQ(anim.frameCount, 100);
}

class AnimHeader : public AnimTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(AnimHeader, MagicInAnyCaseAndHeaderSize32) {
    WritePicture("P.mst", 32, 32);
    AmkFile file = OnePartAnim();
    file.magic = GetParam().magic;
    file.headerSize = GetParam().headerSize;
    file.frameCount = 77;
    WriteAnim("A.amk", file);
    AnimData anim;
    EXPECT_EQ(Read(anim, "A.amk"), GetParam().result);
    EXPECT_EQ(anim.textures.size(), GetParam().result ? 1u : 0u);
    EXPECT_EQ(anim.frameCount, GetParam().result ? 77 : 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimHeader,
                         ::testing::Values(HeaderCase{"ANIM", 32, 1}, HeaderCase{"anim", 32, 1},
                                           HeaderCase{"aNiM", 32, 1}, HeaderCase{"ANIM", 36, 0},
                                           HeaderCase{"ANIX", 32, 0}));

TEST_F(AnimTest, DuplicateTextureNamesShareAnEntryAndPartsBeyondTheTableTakeTheLast) {
    WritePicture("A.mst", 16, 16);
    WritePicture("B.mst", 64, 32);
    AmkFile file;
    file.textures = {"A.mst", "A.mst", "B.mst"};
    file.parts = {{0, 0, 0, 8, 8, 0, 0},
                  {1, 0, 0, 8, 8, 0, 0},
                  {2, 0, 0, 8, 8, 0, 0},
                  {9, 0, 0, 8, 8, 0, 0},
                  {-1, 0, 0, 8, 8, 0, 0}};
    WriteAnim("T.amk", file);
    AnimData anim;
    ASSERT_EQ(Read(anim, "T.amk"), 1);
    ASSERT_EQ(anim.textures.size(), 2u);
    EXPECT_EQ(anim.textures[0].name, "A.mst");
    EXPECT_EQ(anim.textures[1].name, "B.mst");
    EXPECT_EQ(anim.textures[1].slot->surfaceWidth, 64u);
    // Indices refer to the table as built; only the upper bound is corrected.
    std::int32_t textures[] = {0, 1, 1, 1, -1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(anim.parts[static_cast<std::size_t>(i)].texture, textures[i]) << i;
    EXPECT_EQ(anim.AddTexture(device(), "A.mst", "AMK", ".\\SYSTEM", "DLL"), 0);
    EXPECT_EQ(anim.AddTexture(device(), "", "AMK", ".\\SYSTEM", "DLL"), -1);
    EXPECT_EQ(anim.AddTexture(nullptr, "C.mst", "AMK", ".\\SYSTEM", "DLL"), -1);
}

TEST_F(AnimTest, AMissingSecondTextureEmptiesTheWholeAnimation) {
    WritePicture("A.mst", 16, 16);
    AmkFile file = OnePartAnim();
    file.textures = {"A.mst", "MISSING.mst"};
    WriteAnim("T.amk", file);
    AnimData anim;
    EXPECT_EQ(Read(anim, "T.amk"), 0);
    ExpectEmptied(anim);
}

TEST_F(AnimTest, ASecondReadKeepsTheFirstWhenMissingAndEmptiesWhenDamaged) {
    WritePicture("P.mst", 32, 32);
    AmkFile file = OnePartAnim();
    file.frameCount = 40;
    WriteAnim("GOOD.amk", file);
    file.headerSize = 36;
    WriteAnim("BAD.amk", file);

    AnimData anim;
    ASSERT_EQ(Read(anim, "GOOD.amk"), 1);
    EXPECT_EQ(Read(anim, "NONE.amk"), 0);
    EXPECT_EQ(anim.frameCount, 40);
    anim.Evaluate(0, 0);
    anim.Draw(device(), 0, 0, 1, 1);
    EXPECT_EQ(recording().draws.size(), 1u);

    EXPECT_EQ(Read(anim, "BAD.amk"), 0);
    ExpectEmptied(anim);
}

TEST_F(AnimTest, NamesAreResolvedIgnoringCaseThroughTheDataFolder) {
    WritePicture("Pic.MST", 32, 32);
    AmkFile file = OnePartAnim();
    file.textures = {"pic.mst"};
    WriteAnim("Logo.AMK", file);
    AnimData anim;
    EXPECT_EQ(anim.Read(device(), nullptr, "LOGO.amk", "amk", ".\\SYSTEM", "DLL"), 1);
}

// A name in the file may go up into the game folder, never out of it: the same picture named by
// a way that climbs out of the game folder and back in does not load.
TEST_F(AnimTest, NamesThatClimbOutOfTheGameFolderDoNotLoad) {
    folder->WritePicture("MST/IN.mst", 16, 16, 0xFFFFFFFF);
    std::string game = folder->path().substr(folder->path().rfind('/') + 1);
    for (const auto& [name, result] : {std::pair<std::string, int>{"..\\MST\\IN.mst", 1},
                                       {"..\\..\\" + game + "\\MST\\IN.mst", 0}}) {
        AmkFile file = OnePartAnim();
        file.textures = {name};
        WriteAnim("T.amk", file);
        AnimData anim;
        EXPECT_EQ(Read(anim, "T.amk"), result) << name;
    }
}

// Every way a file can fail to be what its header says: it must be refused whole.
TEST_F(AnimTest, FilesThatCannotBeWhatTheirHeaderSaysAreRefused) {
    WritePicture("P.mst", 32, 32);
    AmkFile good = OnePartAnim();
    good.tracks[0].keys.push_back(Key(10, 5));
    good.sounds = {"S.wav"};
    good.events = {{3, 0}};
    std::vector<std::uint8_t> bytes = AmkBytes(good);

    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> damaged;
    // Every proper prefix of a good file.
    for (std::size_t length = 0; length < bytes.size(); length += length < 40 ? 1 : 7)
        damaged.push_back({"cut at " + std::to_string(length),
                           std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + length)});
    auto with = [&](const char* what, auto change) {
        AmkFile file = good;
        change(file);
        damaged.push_back({what, AmkBytes(file)});
    };
    with("texture count -1", [](AmkFile& f) { f.textureCount = -1; });
    with("part count -1", [](AmkFile& f) { f.partCount = -1; });
    with("track count -1", [](AmkFile& f) { f.trackCount = -1; });
    with("sound count -1", [](AmkFile& f) { f.soundCount = -1; });
    with("event count -1", [](AmkFile& f) { f.eventCount = -1; });
    with("key count -1", [](AmkFile& f) { f.tracks[0].statedKeyCount = -1; });
    with("key count huge", [](AmkFile& f) { f.tracks[0].statedKeyCount = 0x7FFFFFFF; });
    with("track count huge", [](AmkFile& f) { f.trackCount = 0x10000000; });
    with("event count one more", [](AmkFile& f) { f.eventCount = 2; });

    for (const auto& [what, file] : damaged) {
        SCOPED_TRACE(what);
        folder->WriteFile("AMK/D.amk", file);
        AnimData anim;
        EXPECT_EQ(Read(anim, "D.amk"), 0);
        ExpectEmptied(anim);
    }

    // Bytes after the last section are not looked at.
    bytes.resize(bytes.size() + 5, 0xEE);
    folder->WriteFile("AMK/D.amk", bytes);
    AnimData anim;
    EXPECT_EQ(Read(anim, "D.amk"), 1);
}

TEST_F(AnimTest, WithoutASoundDeviceTheAnimationLoadsSilentAndDraws) {
    WritePicture("P.mst", 32, 32);
    WriteSound("S.wav", 0.1);
    AmkFile file = OnePartAnim();
    file.sounds = {"S.wav"};
    file.events = {{0, 0}};
    WriteAnim("A.amk", file);
    AnimData anim;
    ASSERT_EQ(Read(anim, "A.amk", nullptr), 1);
    EXPECT_TRUE(anim.sounds.empty());
    EXPECT_EQ(anim.events.size(), 1u);
    anim.Evaluate(0, 1);
    anim.Draw(device(), 0, 0, 1, 1);
    EXPECT_EQ(recording().draws.size(), 1u);
    EXPECT_EQ(anim.PlayEventSound(0), 0);
}

// Indices a valid file never has, read from a file whose layout is sound: the animation loads,
// and what they name is simply not there to draw or play.
TEST_F(AnimTest, IndicesOutsideTheirTablesAreNeitherDrawnNorPlayed) {
    WritePicture("P.mst", 32, 32);
    AmkFile file = OnePartAnim();
    file.parts.push_back({-3, 0, 0, 8, 8, 0, 0});
    file.tracks.push_back({7, {Key(0)}, {}});                // no part 7
    file.tracks.push_back({-1, {Key(0)}, {}});               // no part -1
    file.tracks.push_back({1, {Key(0)}, {}});                // part with texture -3
    file.tracks.push_back({0, {}, {}});                      // no keys at all
    file.tracks.push_back({0, {Key(9, 1), Key(4, 2)}, {}});  // keys out of order
    file.events = {{0, 5}, {1, -1}};
    WriteAnim("A.amk", file);
    AnimData anim;
    ASSERT_EQ(Read(anim, "A.amk"), 1);
    for (int frame : {-1, 0, 1, 4, 6, 9, 20}) {
        anim.Evaluate(frame, 1);
        anim.Draw(device(), 0, 0, 1, 1);
    }
    // Track 0 and the out-of-order track draw every frame; nothing else ever does.
    EXPECT_EQ(recording().draws.size(), 14u);
    EXPECT_FALSE(anim.tracks[4].state.visible);
    EXPECT_EQ(anim.PlayEventSound(5), 0);
}

}  // namespace

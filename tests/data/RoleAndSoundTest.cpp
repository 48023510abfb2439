// The role table with its checksum, and every sound of the set through the WAV reader and its
// codec layer: the compressed music decodes whole and loops without a seam.

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>

#include "platform/Files.h"
#include "rules/RoleTable.h"
#include "sound/WaveData.h"
#include "tests/data/DataFixture.h"

namespace {

using RoleTableTest = DataTest;

TEST_F(RoleTableTest, NineteenRolesWithEveryNameAndAWorthwhileSpread) {
    RoleTable table;
    ASSERT_TRUE(table.Load("SYSTEM\\RULE.DAT", &ReadDataFile)) << "checksum or magic wrong";
    ASSERT_EQ(table.Count(), 19);
    std::set<int> names, firstKinds;
    int anyKind = 0;
    for (int i = 0; i < table.Count(); ++i) {
        const Role& role = table[i];
        names.insert(role.nameIndex);
        for (int kind : {role.kind1, role.kind2})
            EXPECT_TRUE(kind >= 0 && kind <= 8) << "role " << i;
        EXPECT_TRUE(role.kind3 >= -1 && role.kind3 <= 8) << "role " << i;
        anyKind += role.kind3 == -1;
        firstKinds.insert(role.kind1);
        firstKinds.insert(role.kind2);
        // Worth chasing: at least half a reach, at most a few base values.
        EXPECT_GE(role.points, 500) << "role " << i;
        EXPECT_LE(role.points, 5000) << "role " << i;
    }
    EXPECT_EQ(names.size(), 19u);
    EXPECT_EQ(*names.begin(), 0);
    EXPECT_EQ(*names.rbegin(), 18);
    EXPECT_GE(anyKind, 3);
    EXPECT_EQ(firstKinds.size(), 9u) << "every ordinary kind takes part in some role";
}

struct SoundCase {
    const char* name;
    std::uint16_t tag;
    std::uint16_t channels;
    std::uint16_t sourceBits;  // 0 for compressed
    bool loops;
};

void PrintTo(const SoundCase& c, std::ostream* out) {
    *out << c.name;
}

class SoundTest : public DataTest, public ::testing::WithParamInterface<SoundCase> {};

std::vector<std::int16_t> Samples(const WaveData& wave) {
    std::vector<std::int16_t> out(wave.data.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::int16_t>(wave.data[2 * i] | (wave.data[2 * i + 1] << 8));
    return out;
}

TEST_P(SoundTest, ReadsThroughTheWaveReader) {
    const SoundCase& c = GetParam();
    WaveData wave;
    ASSERT_EQ(wave.LoadFile(c.name), 1) << c.name;
    // The stored encoding (the format chunk comes first in every file of the set), and for the
    // compressed ones the codec that decoded it.
    std::vector<std::uint8_t> file = FileBytes(c.name);
    ASSERT_GT(file.size(), 36u);
    EXPECT_EQ(ReadLe16(file.data() + 20), c.tag);
    if (c.tag != WaveFormatPcm) {
        EXPECT_EQ(wave.sourceTag, c.tag);
    }
    EXPECT_EQ(wave.format.formatTag, WaveFormatPcm);
    EXPECT_EQ(wave.format.channels, c.channels);
    EXPECT_EQ(wave.format.bitsPerSample, c.sourceBits ? c.sourceBits : 16);
    ASSERT_GT(wave.data.size(), 1000u);
    if (!c.loops)
        return;
    // Whole loops: 44100 Hz stereo, many seconds, no silent block padding at the end, and the
    // step from the last frame to the first no larger than the music's ordinary steps.
    EXPECT_EQ(wave.format.samplesPerSecond, 44100u);
    std::vector<std::int16_t> s = Samples(wave);
    std::size_t frames = s.size() / 2;
    EXPECT_GT(frames, 44100u * 10);
    bool tailSounds = false;
    for (std::size_t i = s.size() - 512; i < s.size(); ++i)
        tailSounds |= s[i] != 0;
    EXPECT_TRUE(tailSounds) << "the loop ends in padding";
    for (int ch = 0; ch < 2; ++ch) {
        std::vector<int> steps;
        for (std::size_t i = 0; i + 1 < frames; ++i)
            steps.push_back(std::abs(s[2 * (i + 1) + ch] - s[2 * i + ch]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        int usual = std::max(64, steps[steps.size() * 99 / 100]);
        int seam = std::abs(s[ch] - s[2 * (frames - 1) + ch]);
        EXPECT_LE(seam, usual) << c.name << " channel " << ch;
    }
}

INSTANTIATE_TEST_SUITE_P(Set, SoundTest,
                         ::testing::Values(SoundCase{"SYSTEM\\BGM_TITLE.WAV", 0x11, 2, 0, true},
                                           SoundCase{"SYSTEM\\BGM_GAME.WAV", 0x02, 2, 0, true},
                                           SoundCase{"SYSTEM\\BGM_CLEAR.WAV", 0x11, 2, 0, true},
                                           SoundCase{"SYSTEM\\G_TILE.WAV", 1, 1, 16, false},
                                           SoundCase{"SYSTEM\\G_SORT.WAV", 1, 1, 8, false},
                                           SoundCase{"SYSTEM\\G_REACH.WAV", 1, 1, 16, false},
                                           SoundCase{"SYSTEM\\G_ACTION.WAV", 1, 1, 16, false},
                                           SoundCase{"SYSTEM\\N_NOTICE.WAV", 1, 2, 16, false}),
                         [](const ::testing::TestParamInfo<SoundCase>& info) {
                             std::string name = info.param.name + 7;  // without "SYSTEM\\"
                             return name.substr(0, name.find('.'));
                         });

}  // namespace

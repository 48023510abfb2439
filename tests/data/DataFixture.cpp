/*
 * Puts data tests inside the generated game folder and measures loaded pictures texel by texel.
 * The suite's set-up enters the folder and opens one sound device for all its tests; each test
 * then opens a renderer of its own, whose textures keep their texels in memory. LoadPicture copies
 * those texels out through slot 1 and the measuring methods work on the copy. File names are
 * relative, so nothing loads correctly before the suite's set-up has changed folder.
 */
#include "tests/data/DataFixture.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/Files.h"
#include "platform/audio/AudioDevice.h"
#include "platform/gfx/RecordingDevice.h"
#include "platform/pluginhost/PluginTrust.h"

namespace {

// Just the exact value "en" picks the English set; an unset variable or another spelling such as
// "EN" falls back to the JA folders.
bool English() {
    const char* set = std::getenv("DATA_SET");
    return set && std::string(set) == "en";
}

}  // namespace

std::string DataGameDir() {
    return English() ? DATA_GAME_DIR_EN : DATA_GAME_DIR_JA;
}

std::string DataSheetDir() {
    return English() ? DATA_SHEET_DIR_EN : DATA_SHEET_DIR_JA;
}

std::unique_ptr<AudioDevice> DataTest::sound;
std::string DataTest::previousFolder;

// The rectangle must have an area and lie inside the surface: the count is divided by w * h, and
// At does not check its index.
double Texels::Coverage(const Rect& r) const {
    int seen = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            seen += (At(x, y) >> 24) > 16;
    return static_cast<double>(seen) / (r.w * r.h);
}

// FNV-1a style, but mixing in a whole texel per step. Position is left out, so equal drawings in
// two cells of the same size hash alike.
std::uint64_t Texels::Hash(const Rect& r) const {
    std::uint64_t h = 1469598103934665603ull;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            h = (h ^ At(x, y)) * 1099511628211ull;
    return h;
}

namespace {

template <typename Measure>
double MeanOverOpaque(const Texels& t, const Rect& r, Measure measure) {
    double sum = 0;
    int count = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            std::uint32_t p = t.At(x, y);
            // Soft edges (alpha below 200) would blur the mean with half-transparent colours. With
            // no opaque texel the result is 0.
            if ((p >> 24) < 200)
                continue;
            int c[3] = {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
                        static_cast<int>(p & 0xFF)};
            sum += measure(c);
            ++count;
        }
    return count ? sum / count : 0;
}

}  // namespace

double Texels::Brightness(const Rect& r) const {
    return MeanOverOpaque(*this, r, [](const int* c) { return (c[0] + c[1] + c[2]) / 3.0; });
}

double Texels::Chroma(const Rect& r) const {
    return MeanOverOpaque(*this, r, [](const int* c) {
        return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
    });
}

// The final 0 of setenv keeps a driver already set in the environment. The old folder is noted
// before chdir so that the tear-down can return to it.
void DataTest::SetUpTestSuite() {
    // A headless window for the OpenGL back end, and no sound output.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    char here[PATH_MAX];
    previousFolder = getcwd(here, sizeof here) ? here : ".";
    ASSERT_EQ(chdir(DataGameDir().c_str()), 0) << "no game folder at " << DataGameDir();
    // The build's plug-in is the one the built program trusts from beside it.
    PluginTrust::Process().AddTrusted(DataGameDir() + "/SYSTEM/imgplugin.dll");
    sound = AudioDevice::Create();
}

void DataTest::TearDownTestSuite() {
    sound.reset();
    if (chdir(previousFolder.c_str()) != 0)
        ADD_FAILURE() << "cannot return to " << previousFolder;
}

void DataTest::SetUp() {
    // Reset before the renderer opens, so controls changed by an earlier test cannot affect this
    // one.
    Recording().controls = RecordingControls{};
    renderer = OpenRenderer(&CreateRecordingSystem, nullptr);
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->SetPluginFolder(".\\SYSTEM", "DLL"), 1);
}

void DataTest::TearDown() {
    renderer.reset();
}

bool DataTest::LoadPicture(const char* name, Texels& texels) {
    if (renderer->LoadTexture(1, name) != 1)
        return false;
    TextureSlot& slot = renderer->Slot(1);
    // Null for an empty slot as well as for a texture of another back end; both count as a failed
    // load.
    auto* texture = dynamic_cast<RecordingTexture*>(slot.Texture());
    if (!texture)
        return false;
    texels.width = static_cast<int>(texture->width);
    texels.height = static_cast<int>(texture->height);
    texels.argb = texture->texels;
    return true;
}

int DataTest::ReadAnim(AnimData& anim, const char* name, const char* folder) {
    return anim.Read(renderer->Device(), sound.get(), name, folder, ".\\SYSTEM", "DLL");
}

std::vector<std::uint8_t> DataTest::FileBytes(const std::string& name) {
    std::vector<std::uint8_t> bytes;
    // EXPECT records a failed read but lets the test go on, so callers check the size before
    // indexing.
    EXPECT_TRUE(ReadDataFile(name, bytes)) << name;
    return bytes;
}

const std::vector<AnimFile>& AllAnimations() {
    static const std::vector<AnimFile> files = {
        {"AMK", "LOGO.amk"},     {"AMK", "T_INTRO.amk"},   {"AMK", "T_PRO.amk"},
        {"AMK", "T_EPI.amk"},    {"AMK", "G_START.amk"},   {"AMK", "G_DIE.amk"},
        {"AMK", "G_PARENT.amk"}, {"AMK", "G_NMFRM-.amk"},  {"AMK", "G_NMFRM1.amk"},
        {"AMK", "G_CMDFRM.amk"}, {"AMK", "G_TILEMSG.amk"}, {"AMK", "G_MSG11.amk"},
        {"AMK", "G_REACH.amk"},  {"AMK", "G_PON.amk"},     {"AMK", "G_AGARI.amk"},
        {"AMK", "G_AGARI2.amk"}, {"AMK", "G_ITEM.amk"},    {"AMK", "G_ITEMEF.amk"},
        {"AMK", "G_END.amk"},    {"AMK\\STAND", "10.amk"}, {"AMK\\STAND", "11.amk"},
    };
    return files;
}

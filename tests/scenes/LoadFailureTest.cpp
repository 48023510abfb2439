// Each scene names the file it could not load: the path, or the bare name of the prologue and
// the epilogue.
#include <cstdio>
#include <ostream>

#include "scenes/EndingScene.h"
#include "scenes/LogoScene.h"
#include "scenes/NoticeScene.h"
#include "scenes/StoryScene.h"
#include "scenes/TitleScene.h"
#include "tests/scenes/SceneFixture.h"

namespace {

struct LoadFailureCase {
    const char* scene;
    SceneFactory make;
    const char* missing;
    const char* failedFile;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LoadFailureCase& c, std::ostream* out) {
    *out << c.missing;
}

class LoadFailureTest : public SceneTest, public testing::WithParamInterface<LoadFailureCase> {};

TEST_P(LoadFailureTest, NamesTheFileThatFailed) {
    const LoadFailureCase& c = GetParam();
    std::remove(c.missing);
    Begin(c.make);
    testing::internal::CaptureStderr();
    EXPECT_EQ(driver->Start(), 0);
    std::string shown = testing::internal::GetCapturedStderr();
    ASSERT_NE(app().scene, nullptr);
    EXPECT_STREQ(app().scene->FailedFile(), c.failedFile);
    EXPECT_NE(shown.find(std::string("[") + c.failedFile + "]"), std::string::npos) << shown;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, LoadFailureTest,
    testing::Values(
        LoadFailureCase{"Logo", &MakeScene<LogoScene>, "AMK/LOGO.amk", "AMK\\LOGO.amk"},
        LoadFailureCase{"TitleBack", &MakeScene<TitleScene>, "MST/T_BACK.mst", "MST\\T_BACK.mst"},
        LoadFailureCase{"TitleIntro", &MakeScene<TitleScene>, "AMK/T_INTRO.amk",
                        "AMK\\T_INTRO.amk"},
        LoadFailureCase{"StoryBack", &MakeScene<StoryScene>, "MST/C_BACK.mst", "MST\\C_BACK.mst"},
        LoadFailureCase{"Prologue", &MakeScene<StoryScene>, "AMK/T_PRO.amk", "T_PRO.amk"},
        // A prologue whose picture is missing fails as the prologue.
        LoadFailureCase{"ProloguePicture", &MakeScene<StoryScene>, "AMK/PROBE.mst", "T_PRO.amk"},
        LoadFailureCase{"EndingFirst", &MakeScene<EndingScene>, "MST/C_02.mst", "MST\\C_02.mst"},
        LoadFailureCase{"EndingSecond", &MakeScene<EndingScene>, "MST/C_M02.mst", "MST\\C_M02.mst"},
        LoadFailureCase{"Epilogue", &MakeScene<EndingScene>, "AMK/T_EPI.amk", "T_EPI.amk"},
        LoadFailureCase{"Notice", &MakeScene<NoticeScene>, "MST/N_SCREEN.mst",
                        "MST\\N_SCREEN.mst"}),
    [](const testing::TestParamInfo<LoadFailureCase>& info) { return info.param.scene; });

// Without the music and the notice sound the scenes run silently.
TEST_F(SceneTest, MissingSoundsCostOnlyTheSound) {
    for (const char* sound :
         {"SYSTEM/BGM_TITLE.WAV", "SYSTEM/BGM_CLEAR.WAV", "SYSTEM/N_NOTICE.WAV"})
        std::remove(sound);
    for (SceneFactory make :
         {&MakeScene<TitleScene>, &MakeScene<EndingScene>, &MakeScene<NoticeScene>}) {
        Begin(make);
        EXPECT_EQ(driver->Start(), 1);
        EXPECT_EQ(driver->RunFrames(3), 3);
        driver.reset();
    }
}

}  // namespace

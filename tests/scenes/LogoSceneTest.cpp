#include "scenes/LogoScene.h"

#include "scenes/TitleScene.h"
#include "tests/scenes/SceneFixture.h"

namespace {

class LogoSceneTest : public SceneTest {};

// Frames 0 to frameCount, one per update, drawn about the screen's centre, clicks or not; the
// switch comes on the update after the last frame and draws nothing.
TEST_F(LogoSceneTest, ShowsEveryFrameOnceAndSwitchesOnTheNextUpdate) {
    for (int frameCount : {0, 3}) {
        SCOPED_TRACE(frameCount);
        WriteProbeAnim("LOGO.amk", frameCount, frameCount);
        Begin(&MakeScene<LogoScene>);
        ASSERT_EQ(driver->Start(), 1);
        const AnimData& anim = static_cast<LogoScene*>(app().scene)->anim;
        const DeviceTexture* logo = AnimTexture(anim);
        for (int f = 0; f <= frameCount; ++f) {
            std::vector<RecordedDraw> drawn = DrawsWith(ClickFrame(), logo);
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(ProbeFrame(drawn[0], 400), f);
            EXPECT_EQ(drawn[0].Word(0, 1), 300 - 0.5f);
            // The logo's cue fires on the update that evaluates its frame.
            EXPECT_EQ(f == frameCount, CuePlaying(anim));
        }
        recording().draws.clear();
        EXPECT_EQ(driver->RunFrame(), LoopPass::Continue);
        EXPECT_NE(dynamic_cast<TitleScene*>(app().scene), nullptr);
        EXPECT_TRUE(recording().draws.empty());
        driver.reset();
    }
}

}  // namespace

// The title, the story, the ending's two pictures and the notice drawn on the OpenGL back end of
// a headless window with the default data set, saved as PNG under the build folder.

#include <cstdlib>
#include <filesystem>

#include "platform/gfx/gl/OpenGlSystem.h"
#include "platform/gfx/image/ImageWriter.h"
#include "scenes/EndingScene.h"
#include "scenes/NoticeScene.h"
#include "scenes/StoryScene.h"
#include "scenes/TitleScene.h"
#include "tests/driver/GameFolder.h"
#include "tests/scenes/SceneFixture.h"
#include "tools/datakit/MstWriter.h"

namespace {

namespace fs = std::filesystem;

// Where the shots go: SHOT_DIR when it is set (the English data set's), else the build's.
std::string ShotDir() {
    const char* dir = std::getenv("SHOT_DIR");
    return dir && *dir ? dir : TILEGAME_SHOT_DIR;
}

class ScreenshotTest : public SceneTest {
  protected:
    // The data set's folder instead of the scene fixture's.
    void SetUp() override {
        if (!fs::exists(fs::path(GameDataDir()) / "MST" / "T_BACK.mst"))
            GTEST_SKIP() << "the default data set has not been generated";
        dataSet = std::make_unique<GameFolder>();
        fs::create_directories(ShotDir());
    }

    void StartOpenGl(SceneFactory scene) {
        Begin(scene);
        app().renderer.UseGraphicsSystem(&CreateOpenGlSystem);
        ASSERT_EQ(driver->Start(), 1);
    }
    // Runs `frames` frames (a click with the first when asked), then reads the screen and saves
    // it as <name>.png.
    void Shoot(int frames, const char* name, bool clickFirst = false) {
        for (int i = 0; i < frames; ++i) {
            if (i == 0 && clickFirst)
                ClickFrame();
            else
                driver->RunFrame();
        }
        ASSERT_TRUE(ReadOpenGlBackBuffer(*app().renderer.Device(), pixels, width, height));
        ASSERT_EQ(width, 800);
        ASSERT_EQ(height, 600);
        std::vector<std::uint32_t> opaque = pixels;
        for (std::uint32_t& p : opaque)
            p |= 0xFF000000u;
        EXPECT_EQ(SaveFileBytes(ShotDir() + "/" + name + ".png", EncodePng(width, height, opaque)),
                  1);
    }
    std::uint32_t Pixel(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] & 0xFFFFFF;
    }
    // How many of a grid of sample points have a channel below `limit` (not white).
    int Coloured(std::uint32_t limit = 255) const {
        int count = 0;
        for (int y = 10; y < 600; y += 40) {
            for (int x = 10; x < 800; x += 40) {
                std::uint32_t p = Pixel(x, y);
                count += (p >> 16 & 0xFF) < limit || (p >> 8 & 0xFF) < limit || (p & 0xFF) < limit;
            }
        }
        return count;
    }

    std::unique_ptr<GameFolder> dataSet;
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
};

TEST_F(ScreenshotTest, TitleAndStory) {
    StartOpenGl(&MakeScene<TitleScene>);
    int introLength = static_cast<TitleScene*>(app().scene)->intro.frameCount;
    Shoot(introLength > 2 ? introLength / 2 : 1, "title");
    // The background plane lies under the whole picture.
    EXPECT_GT(Coloured(), 15 * 20 * 9 / 10);
    driver.reset();

    StartOpenGl(&MakeScene<StoryScene>);
    int storyLength = static_cast<StoryScene*>(app().scene)->story.frameCount;
    Shoot(storyLength > 4 ? storyLength / 4 : 1, "story");
    EXPECT_GT(Coloured(), 15 * 20 * 9 / 10);
    // The last page: every line is in, before they fade out together and the how-to-play
    // follows, whose last panel the third shot shows.
    Shoot(storyLength * 2 / 5 - storyLength / 4, "story-last-page");
    EXPECT_GT(Coloured(), 15 * 20 * 9 / 10);
    Shoot(storyLength * 9 / 10 - storyLength * 2 / 5, "story-how-to-play");
    EXPECT_GT(Coloured(), 15 * 20 * 9 / 10);
}

TEST_F(ScreenshotTest, EndingPicturesAndNotice) {
    StartOpenGl(&MakeScene<EndingScene>);
    Shoot(1, "ending-fade-in");
    EXPECT_EQ(Coloured(240), 0);  // one step into the fade from white
    Shoot(61, "ending-first");
    std::vector<std::uint32_t> first = pixels;
    EXPECT_GT(Coloured(), 15 * 20 / 2);
    Shoot(31, "ending-second", true);
    EXPECT_NE(first, pixels);
    EXPECT_GT(Coloured(), 15 * 20 / 2);
    driver.reset();

    StartOpenGl(&MakeScene<NoticeScene>);
    Shoot(61, "notice");
    EXPECT_GT(Coloured(), 15 * 20 / 2);
}

}  // namespace

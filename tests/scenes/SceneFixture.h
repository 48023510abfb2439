#pragma once
// A small game folder for the scenes, written by the data kit: the cursor and the image plug-in,
// every picture the scenes name (tiny and each of its own colour), every sound slot's WAV, and
// "probe" animations whose one part sits at x = the evaluated frame, so a recorded draw tells
// which frame was shown. The real App runs on it through the in-process driver.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "anim/AnimData.h"
#include "platform/gfx/RecordingDevice.h"
#include "tests/driver/TestDriver.h"
#include "tools/datakit/AmkWriter.h"

// The status bits of a sound buffer (0 without one).
std::uint32_t BufferStatus(const SoundBuffer& buffer);

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // AMK/<name>: one 8 x 8 part at (frame, 0) with the given length; a cue on frame `cueFrame`
    // (none when negative).
    void WriteProbeAnim(const std::string& name, int frameCount, int cueFrame = -1) const;

    // The App started on a first scene of the test's choosing (Initialize has loaded it).
    TestDriver& Begin(SceneFactory firstScene);
    App& app() { return driver->app(); }
    RecordingDevice& recording() { return *driver->device(); }
    // Runs one frame and returns the draws it recorded.
    std::vector<RecordedDraw> Frame();
    // The same with a click the scene sees (TestDriver::SceneClickFrame).
    std::vector<RecordedDraw> ClickFrame(int x = 400, int y = 300);

    bool SlotPlaying(int slot) { return (BufferStatus(app().sound.slots[slot]) & 0x1) != 0; }

    std::unique_ptr<TempGameFolder> folder;
    std::unique_ptr<TestDriver> driver;

  private:
    // Runs `frame` and returns the draws recorded meanwhile.
    std::vector<RecordedDraw> Recorded(const std::function<void()>& frame);
};

// The draws of `draws` that used `texture`.
std::vector<RecordedDraw> DrawsWith(const std::vector<RecordedDraw>& draws,
                                    const DeviceTexture* texture);
// The frame a probe animation drawn with origin x `originX` showed.
int ProbeFrame(const RecordedDraw& draw, float originX = 0);
// The alpha byte of a draw's first vertex.
std::uint32_t DrawAlpha(const RecordedDraw& draw);
// The texture of an animation (its first).
const DeviceTexture* AnimTexture(const AnimData& anim);
// Whether the animation's first cue sound is playing.
bool CuePlaying(const AnimData& anim);

#pragma once
// A game folder with the image plug-in, MST pictures and WAV cues written by the data kit under
// AMK, and a Renderer on the recording back end whose device the animations draw on.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "anim/AnimPlayer.h"
#include "graphics/Renderer.h"
#include "platform/gfx/RecordingDevice.h"
#include "tests/driver/TestDriver.h"
#include "tools/datakit/AmkWriter.h"

class AnimTest : public ::testing::Test {
  protected:
    void SetUp() override;

    // A width x height MST picture of one colour (0xAARRGGBB) as AMK/<name>.
    void WritePicture(const std::string& name, int width, int height,
                      std::uint32_t argb = 0xFFFFFFFF) const;
    // A 16-bit mono tone of `seconds` as AMK/<name>.
    void WriteSound(const std::string& name, double seconds) const;
    void WriteAnim(const std::string& name, const AmkFile& file) const;
    // Reads AMK/<name> with the test device, the given sound device and the plug-in folder.
    int Read(AnimData& anim, const std::string& name, AudioDevice* sound = nullptr) const;

    GraphicsDevice* device() const { return renderer->Device(); }
    RecordingDevice& recording() const { return *Recording().device; }

    std::unique_ptr<TempGameFolder> folder;
    std::unique_ptr<Renderer> renderer;
};

// One 32 x 32 part of a 32 x 32 picture "P.mst", pivot at its centre.
AmkFile OnePartAnim();
// A key at `frame` at (x, y), scale 1, no turn, opaque, visible.
AmkKeyRecord Key(int frame, float x = 0, float y = 0, int easing = 0);

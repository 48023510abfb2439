#pragma once
// A Renderer on the recording back end, opened for an 800 x 600 window as the App opens it.

#include <gtest/gtest.h>

#include <memory>

#include "graphics/Renderer.h"
#include "platform/gfx/RecordingDevice.h"
#include "tests/graphics/OpenRenderer.h"

class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Recording().controls = RecordingControls{};
        renderer = OpenRenderer(&CreateRecordingSystem, nullptr);
        ASSERT_NE(renderer, nullptr);
        device = Recording().device;
    }

    // Gives slot `slot` an empty texture of the given surface size.
    void MakeSurface(int slot, unsigned width, unsigned height) {
        ASSERT_EQ(renderer->Slot(slot).CreateSurface(device, width, height, FormatA8R8G8B8), 1);
    }
    const RecordedDraw& LastDraw() { return device->draws.back(); }

    std::unique_ptr<Renderer> renderer;
    RecordingDevice* device = nullptr;
};

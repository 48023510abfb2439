#pragma once
// The generated game folder as the working folder, with a Renderer on the recording back end
// whose texture slots use the real image plug-in of SYSTEM, as the App sets them up.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/AnimData.h"
#include "graphics/Renderer.h"
#include "tests/graphics/OpenRenderer.h"

// The data set's folder and its contact sheet's: the English ones when DATA_SET is "en".
std::string DataGameDir();
std::string DataSheetDir();

struct Rect {
    int x, y, w, h;
};

// A loaded picture's texels, 0xAARRGGBB, rows from the top.
struct Texels {
    int width = 0, height = 0;  // the surface's
    std::vector<std::uint32_t> argb;
    std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
    // Texels of `r` with at least some opacity, as a share of the rectangle.
    double Coverage(const Rect& r) const;
    // A hash of the rectangle's texels, to tell pictures apart.
    std::uint64_t Hash(const Rect& r) const;
    // Mean brightness (0..255) and mean colourfulness (max - min channel) of opaque texels.
    double Brightness(const Rect& r) const;
    double Chroma(const Rect& r) const;
};

class DataTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Loads a picture into texture slot 1 and reads its texels back; false when it fails.
    bool LoadPicture(const char* name, Texels& texels);
    // Reads an animation of the folder "AMK" (or "AMK\\STAND") with the sound device if any.
    int ReadAnim(AnimData& anim, const char* name, const char* folder = "AMK");
    // The raw bytes of a data file.
    std::vector<std::uint8_t> FileBytes(const std::string& name);

    std::unique_ptr<Renderer> renderer;
    static std::unique_ptr<class AudioDevice> sound;
    static std::string previousFolder;
};

// Every animation the program names, with its folder.
struct AnimFile {
    const char* folder;
    const char* name;
};
const std::vector<AnimFile>& AllAnimations();

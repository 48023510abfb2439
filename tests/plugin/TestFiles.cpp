/*
 * Gives the plug-in tests their files on disk and their pixel data. When making the folder,
 * writing or copying fails, ADD_FAILURE marks the test as failed but lets it run on, and callers
 * get no return value to check. A picture starts as top-down RGBA and can be reordered into the
 * bottom-up BGRA form the loader is compared with.
 */
#include "tests/plugin/TestFiles.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "plugin-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, and `pattern` holds
    // the real folder name afterwards.
    char* made = mkdtemp(pattern.data());
    if (!made)
        ADD_FAILURE() << "cannot make a temporary folder";
    path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload reports a failure instead of throwing it; an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(path, ignored);
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        ADD_FAILURE() << "cannot write " << path;
}

void CopyFileTo(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        ADD_FAILURE() << "cannot copy " << from << " to " << to << ": " << error.message();
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, the same as an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> MakeTestPicture(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // Flat 8 x 8 blocks lie on diagonals: (8, 16) gives 1 + 2 = 3, so it is flat. Blue
            // keeps only its high four bits and is constant within such a block too.
            bool flat = (x / 8 + y / 8) % 3 == 0;
            p[0] = flat ? 200 : static_cast<std::uint8_t>(x * 7 + y);
            p[1] = flat ? 40 : static_cast<std::uint8_t>(y * 5);
            p[2] = static_cast<std::uint8_t>((x ^ y) & 0xF0);
            p[3] = x < width / 4 ? 0 : (y % 5 == 0 ? 128 : 255);
        }
    }
    return rgba;
}

std::vector<std::uint8_t> ToBgraBottomUp(const std::vector<std::uint8_t>& rgba, int width,
                                         int height) {
    std::vector<std::uint8_t> out;
    out.reserve(rgba.size());
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            // In a 2 x 2 picture the first pixel written comes from row 1, at byte (1 * 2 + 0) * 4
            // = 8.
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            out.insert(out.end(), {p[2], p[1], p[0], p[3]});
        }
    }
    return out;
}

const char* ImgPluginPath() {
    return IMGPLUGIN_PATH;
}
const char* TestPicturePluginPath() {
    return TEST_PICTURE_PLUGIN_PATH;
}
const char* TestOtherPluginPath() {
    return TEST_OTHER_PLUGIN_PATH;
}
const char* MarkerPluginPath() {
    return MARKER_PLUGIN_PATH;
}

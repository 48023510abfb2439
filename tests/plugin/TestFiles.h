#pragma once
// Shared fixtures of the plug-in tests: a temporary folder, pictures, the built libraries.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/NonCopyable.h"

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder : NonCopyable {
  public:
    TempFolder();
    ~TempFolder();
    const std::string& Path() const { return path; }
    // Path() + "/" + name.
    std::string operator/(const std::string& name) const { return path + "/" + name; }

  private:
    std::string path;
};

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
void CopyFileTo(const std::string& from, const std::string& to);
std::vector<std::uint8_t> ReadBytes(const std::string& path);

// A picture of red-green-blue-alpha pixels, rows top-down, with gradients, flat areas and some
// translucency so that it exercises literals, short and long matches.
std::vector<std::uint8_t> MakeTestPicture(int width, int height);

// The same picture as the loader must hold it: blue-green-red-alpha, rows bottom-up.
std::vector<std::uint8_t> ToBgraBottomUp(const std::vector<std::uint8_t>& rgbaTopDown, int width,
                                         int height);

// Paths of the built libraries.
const char* ImgPluginPath();
const char* TestPicturePluginPath();  // memory-only input plug-in serving "TPIC" files
const char* TestOtherPluginPath();    // the same code, registered as no input plug-in
const char* MarkerPluginPath();       // no plug-in: its constructor leaves a marker file

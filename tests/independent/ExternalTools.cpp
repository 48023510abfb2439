/*
 * Lets the tests find and run outside programs, and read and write the bytes they exchange. The
 * tool lookups rest on a search of PATH and keep their answer for the life of the process, so a
 * later change to PATH goes unnoticed. The little-endian writers append to a caller's vector and
 * build on one another, down to single bytes.
 */
#include "tests/independent/ExternalTools.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

std::string FindTool(const std::vector<std::string>& names) {
    const char* path = std::getenv("PATH");
    // Names are the outer loop, so an earlier name in the last folder still wins over a later name
    // in the first.
    for (const std::string& name : names) {
        std::istringstream folders(path ? path : "/usr/bin:/bin");
        std::string folder;
        while (std::getline(folders, folder, ':')) {
            std::string candidate = folder + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
    }
    return {};
}

bool RunTool(const std::string& command) {
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot start: " << command;
        return false;
    }
    std::string output;
    char chunk[4096];
    std::size_t got = 0;
    // The output is drained to its end before pclose waits, otherwise a tool with much to say
    // could block on a full pipe.
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        output.append(chunk, got);
    // This is a wait status rather than the bare exit code: on Linux an exit with 1 shows as 256.
    int status = pclose(pipe);
    if (status != 0) {
        ADD_FAILURE() << "failed (" << status << "): " << command << "\n" << output;
        return false;
    }
    return true;
}

bool HaveSox() {
    static const bool found = !FindTool({"sox"}).empty();
    return found;
}

bool HaveFfmpeg() {
    static const bool found = !FindTool({"ffmpeg"}).empty();
    return found;
}

std::string Convert() {
    // ImageMagick's own name first: a "convert" earlier on PATH may be some other program.
    static const std::string found = FindTool({"convert-im6.q16", "convert-im7.q16", "convert"});
    return found;
}

std::string Python() {
    // Debian's interpreter, started isolated: the fixtures use its standard library only.
    static const std::string found = access("/usr/bin/python3", X_OK) == 0
                                         ? std::string("/usr/bin/python3")
                                         : FindTool({"python3"});
    // The result is a command with its options, not a path. Empty stays empty, so a caller can
    // still tell that there is no interpreter.
    return found.empty() ? found : found + " -I -S";
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    // A file that cannot be opened gives an empty vector, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void PutLe16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Only the low 16 bits are kept: 0x1234 becomes 34 12.
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutLe16(out, value & 0xFFFF);
    PutLe16(out, value >> 16);
}

void PutFloat(std::vector<std::uint8_t>& out, float value) {
    std::uint32_t bits;
    // Copies the bit pattern without converting the value: 1.0f is 0x3F800000 and is written 00 00
    // 80 3F.
    std::memcpy(&bits, &value, sizeof bits);
    PutLe32(out, bits);
}

void PutText(std::vector<std::uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

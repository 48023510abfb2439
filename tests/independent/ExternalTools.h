#pragma once
// Running the independent encoders and decoders the fixtures come from (sox, the ffmpeg command
// line, ImageMagick, python3), in the test's working folder.

#include <cstdint>
#include <string>
#include <vector>

// The full path of the first of `names` found on PATH, or empty.
std::string FindTool(const std::vector<std::string>& names);

// Runs a shell command; true when it exits with 0. On failure the command and what it printed
// are added to the test's failure.
bool RunTool(const std::string& command);

// Whether the tools a test needs are there; a test without them is skipped, as on a machine
// whose packages were not installed.
bool HaveSox();
bool HaveFfmpeg();
// ImageMagick's convert, as a command to start.
std::string Convert();
std::string Python();

std::vector<std::uint8_t> ReadBytes(const std::string& path);
// Makes the folders the path needs.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Little-endian writing for the fixtures of our own.
void PutLe16(std::vector<std::uint8_t>& out, std::uint32_t value);
void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t value);
void PutFloat(std::vector<std::uint8_t>& out, float value);
void PutText(std::vector<std::uint8_t>& out, const std::string& text);

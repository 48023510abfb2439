#pragma once
// The AMK writer of the data kit: a 32-byte header, then texture names, parts, tracks with their
// keys, sound names and sound cues. Counts come from the tables unless a test overrides them, so
// damaged files can be made as easily as good ones.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AmkPartRecord {
    std::int32_t texture = 0;
    std::int32_t srcX = 0, srcY = 0;
    std::int32_t width = 0, height = 0;
    std::int32_t pivotX = 0, pivotY = 0;
};

struct AmkKeyRecord {
    std::int32_t frame = 0;
    float x = 0, y = 0;
    float scale = 1.0f;
    float rotation = 0;
    float alpha = 1.0f;
    std::int32_t easing = 0;
    std::int32_t visible = 1;
    std::int32_t additive = 0;
};

struct AmkTrackRecord {
    std::int32_t part = 0;
    std::vector<AmkKeyRecord> keys;
    std::optional<std::int32_t> statedKeyCount;
};

struct AmkEventRecord {
    std::int32_t frame = 0;
    std::int32_t sound = 0;
};

struct AmkFile {
    std::string magic = "ANIM";
    std::int32_t headerSize = 32;
    std::int32_t frameCount = 100;
    std::vector<std::string> textures;  // code page 932 names, at most 127 bytes each
    std::vector<AmkPartRecord> parts;
    std::vector<AmkTrackRecord> tracks;
    std::vector<std::string> sounds;
    std::vector<AmkEventRecord> events;
    // Header counts that differ from the tables (for damaged files).
    std::optional<std::int32_t> textureCount, partCount, trackCount, soundCount, eventCount;
};

std::vector<std::uint8_t> AmkBytes(const AmkFile& file);
// Writes the file to a path of this platform: 1/0.
int WriteAmk(const std::string& path, const AmkFile& file);

/*
 * Builds an AMK file in memory and saves it through the file helper of the MST writer. The small
 * helpers append little-endian fields to one growing buffer, so the order of the calls is the file
 * layout. Stated counts change just the number written, while the loops still write every record
 * in the tables.
 */
#include "tools/datakit/AmkWriter.h"

#include <cstring>

#include "tools/datakit/MstWriter.h"

namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

void PutInt(std::vector<std::uint8_t>& out, std::int32_t v) {
    Put32(out, static_cast<std::uint32_t>(v));
}

// Copies the bits through memcpy, since a numeric cast would turn 0.5 into 0.
void PutFloat(std::vector<std::uint8_t>& out, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Put32(out, bits);
}

// A 128-byte name field, zero-padded; longer names are cut so the terminator always fits.
void PutName(std::vector<std::uint8_t>& out, const std::string& name) {
    std::size_t length = name.size() < 127 ? name.size() : 127;
    out.insert(out.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length));
    // The cut at 127 leaves at least one zero here; an empty name gives 128.
    out.insert(out.end(), 128 - length, 0);
}

std::int32_t Count(const std::optional<std::int32_t>& stated, std::size_t actual) {
    return stated ? *stated : static_cast<std::int32_t>(actual);
}

}  // namespace

std::vector<std::uint8_t> AmkBytes(const AmkFile& file) {
    std::vector<std::uint8_t> out;
    // A short magic is filled with zeros and a long one cut, so the header stays 4 + 7 * 4 = 32
    // bytes.
    for (std::size_t i = 0; i < 4; ++i)
        out.push_back(i < file.magic.size() ? static_cast<std::uint8_t>(file.magic[i]) : 0);
    PutInt(out, file.headerSize);
    PutInt(out, Count(file.textureCount, file.textures.size()));
    PutInt(out, Count(file.partCount, file.parts.size()));
    PutInt(out, Count(file.trackCount, file.tracks.size()));
    PutInt(out, Count(file.soundCount, file.sounds.size()));
    PutInt(out, Count(file.eventCount, file.events.size()));
    PutInt(out, file.frameCount);
    for (const std::string& name : file.textures)
        PutName(out, name);
    for (const AmkPartRecord& p : file.parts) {
        for (std::int32_t v : {p.texture, p.srcX, p.srcY, p.width, p.height, p.pivotX, p.pivotY})
            PutInt(out, v);
    }
    for (const AmkTrackRecord& track : file.tracks) {
        // A track starts with 16 bytes, two of its four fields being zero, and its 36-byte keys
        // follow directly.
        PutInt(out, 0);
        PutInt(out, track.part);
        PutInt(out, 0);
        PutInt(out, Count(track.statedKeyCount, track.keys.size()));
        for (const AmkKeyRecord& k : track.keys) {
            PutInt(out, k.frame);
            for (float v : {k.x, k.y, k.scale, k.rotation, k.alpha})
                PutFloat(out, v);
            PutInt(out, k.easing);
            PutInt(out, k.visible);
            PutInt(out, k.additive);
        }
    }
    for (const std::string& name : file.sounds)
        PutName(out, name);
    for (const AmkEventRecord& e : file.events) {
        PutInt(out, e.frame);
        PutInt(out, e.sound);
    }
    return out;
}

int WriteAmk(const std::string& path, const AmkFile& file) {
    return SaveFileBytes(path, AmkBytes(file));
}

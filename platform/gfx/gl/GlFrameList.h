#pragma once
// The commands of one frame as the OpenGL device took them, as words: the device's state when
// the frame began, then every clear, state, transform, texture binding (with the content version
// of the texture), vertex format and strip with its vertices. Two frames with equal lists draw
// the same picture, so the device draws and presents a frame only when its list differs from the
// last one presented; it replays a list it held back.

#include <cstdint>
#include <cstring>
#include <vector>

enum class FrameOp : std::uint32_t {
    Start = 0xF0000001u,  // the state the frame began in
    Clear,                // flags, colour, depth bits, stencil
    RenderState,          // state, value
    StageState,           // state, value (stage 0)
    Transform,            // which, 16 floats
    Texture,              // texture address (2 words), content version (2 words)
    TextureChanged,       // the same, for a texture written while the frame was taken
    VertexFormat,         // format
    Draw,                 // primitive count, stride, vertex bytes, vertices (padded to words)
};

class GlFrameList {
  public:
    bool Empty() const { return words.empty(); }
    void Clear() { words.clear(); }
    std::size_t Size() const { return words.size(); }
    const std::vector<std::uint32_t>& Words() const { return words; }
    bool operator==(const GlFrameList& other) const { return words == other.words; }

    void Op(FrameOp op) { words.push_back(static_cast<std::uint32_t>(op)); }
    void Word(std::uint32_t word) { words.push_back(word); }
    void Float(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        words.push_back(bits);
    }
    void Wide(std::uint64_t value) {
        words.push_back(static_cast<std::uint32_t>(value));
        words.push_back(static_cast<std::uint32_t>(value >> 32));
    }
    void Address(const void* pointer) { Wide(reinterpret_cast<std::uintptr_t>(pointer)); }
    void Bytes(const void* bytes, std::uint32_t count) {
        std::size_t at = words.size();
        words.resize(at + (count + 3) / 4, 0u);
        std::memcpy(words.data() + at, bytes, count);
    }

  private:
    std::vector<std::uint32_t> words;
};

// Reads a list back in the order it was written.
class GlFrameReader {
  public:
    explicit GlFrameReader(const GlFrameList& list) : words(list.Words()) {}
    bool AtEnd() const { return at >= words.size(); }
    FrameOp Op() { return static_cast<FrameOp>(words[at++]); }
    std::uint32_t Word() { return words[at++]; }
    float Float() {
        float value;
        std::memcpy(&value, &words[at++], sizeof value);
        return value;
    }
    std::uint64_t Wide() {
        std::uint64_t low = words[at], high = words[at + 1];
        at += 2;
        return low | high << 32;
    }
    void* Address() { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(Wide())); }
    // The bytes in place; the reader moves past them.
    const void* Bytes(std::uint32_t count) {
        const void* bytes = words.data() + at;
        at += (count + 3) / 4;
        return bytes;
    }
    void Skip(std::size_t count) { at += count; }

  private:
    const std::vector<std::uint32_t>& words;
    std::size_t at = 0;
};

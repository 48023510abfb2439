#pragma once
// One loaded AMK animation: rectangular parts cut from its own textures, each moved, scaled,
// turned and faded by a keyframed track, and sound cues tied to frames. It owns its texture
// slots and sound buffers; the Renderer's numbered slots and the sound slots are never touched.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "graphics/TextureSlot.h"
#include "platform/NonCopyable.h"
#include "platform/audio/AudioDevice.h"
#include "platform/gfx/GraphicsDevice.h"
#include "sound/SoundBuffer.h"

struct AnimPart {
    std::int32_t texture = 0;
    std::int32_t srcX = 0, srcY = 0;
    std::int32_t width = 0, height = 0;
    std::int32_t pivotX = 0, pivotY = 0;  // from the part's top-left corner
};

// Named values of `AnimKey::easing`, written AnimEasing::EaseOut; any other value holds.
namespace AnimEasing {
enum : std::int32_t { Linear = 0, EaseOut = 1, EaseIn = 2 };
}

struct AnimKey {
    std::int32_t frame = 0;
    float x = 0, y = 0;  // the pivot's position, pixels
    float scale = 0;
    float rotation = 0;  // degrees, clockwise on screen
    float alpha = 0;
    std::int32_t easing = 0;
    std::int32_t visible = 0;
    std::int32_t additive = 0;
};

struct AnimTrack {
    std::int32_t part = 0;
    std::vector<AnimKey> keys;
    AnimKey state;  // the values of the last evaluated frame; drawing reads only this
};

struct AnimEvent {
    std::int32_t frame = 0;
    std::int32_t sound = 0;
};

struct AnimTexture {
    std::string name;
    std::unique_ptr<TextureSlot> slot;
};

struct AnimSound {
    std::string name;
    std::unique_ptr<SoundBuffer> buffer;
    FileIdentity file;  // which file the samples came from
};

constexpr std::int32_t AnimDefaultFrameCount = 100;
// What one animation's sounds may store together in the mixer: about six minutes of 44.1 kHz
// 16-bit stereo, many times what any animation's cues take. A sound that would go past it is
// left out as one that does not load; a file named again under another spelling costs nothing.
constexpr std::uint32_t AnimSoundBytes = 64u << 20;

class AnimData : NonCopyable {
  public:
    AnimData() = default;
    ~AnimData();

    // Reads "folder\\fileName". A file that cannot be opened keeps what was held; any later
    // failure leaves the animation empty. `sound` may be null (the animation is then silent);
    // the plug-in folder and extension may be null (the texture slots keep their defaults).
    int Read(GraphicsDevice* device, AudioDevice* sound, const char* fileName, const char* folder,
             const char* pluginFolder, const char* pluginExtension);
    // Reads the bytes of an AMK file already in memory; names are relative to `folder`.
    int ReadBytes(GraphicsDevice* device, AudioDevice* sound, std::span<const std::uint8_t> bytes,
                  const char* folder, const char* pluginFolder, const char* pluginExtension);
    int Clear();
    // The entry's index, or -1.
    int AddTexture(GraphicsDevice* device, const char* name, const char* folder,
                   const char* pluginFolder, const char* pluginExtension);
    // 1 entered or already present, 0 not entered. Names that spell one file differently
    // (letter case, "." or ".." components, links) get entries of their own, each with its own
    // position, that share one copy of the samples.
    int AddSound(AudioDevice* sound, const char* name, const char* folder);

    int Evaluate(std::int32_t frame, int fireCues);
    int Draw(GraphicsDevice* device, float x, float y, float scaleX, float scaleY);
    int DrawUniform(GraphicsDevice* device, float x, float y, float scale);
    int PlayEventSound(std::int32_t sound);

    std::vector<AnimTexture> textures;
    std::vector<AnimPart> parts;
    std::vector<AnimTrack> tracks;
    std::vector<AnimSound> sounds;
    std::vector<AnimEvent> events;
    std::int32_t frameCount = AnimDefaultFrameCount;
    std::uint32_t colour = 0xFFFFFF;

  private:
    int Fail();  // empties the animation, 0

    std::uint64_t soundBytes = 0;  // what the sound table stores, each file counted once
};

// The name of a file an animation names, in the animation's folder; empty for a name that
// climbs out of the game folder, which loads as a missing file would.
std::string JoinDataPath(const char* folder, const char* name);

// The alpha byte of a vertex colour: the value truncated toward zero, of which only the low 8
// bits are kept, so values beyond 0..255 wrap; one whose integer does not fit in 32 bits (or
// that is not a number) gives 0.
std::uint32_t AlphaLowByte(double value);

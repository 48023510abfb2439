#pragma once
// The player's master volume: M mutes and unmutes, - and + (and the keypad's) step it by a
// tenth and unmute it; each change shows the indicator for about a second.

#include <cstdint>

class Renderer;
struct VolumeRequest;

class Volume {
  public:
    // Changes the volume for a volume key (Windows virtual-key number); false for other keys.
    bool OnKey(int virtualKey);
    // Takes what the request asks for and keeps the rest.
    void Take(const VolumeRequest& request);
    // What the device plays at: 0 when muted.
    float Gain() const;
    // Draws the indicator while it shows, one frame's worth of its time.
    void DrawIndicator(Renderer& renderer);

    std::int32_t level = 100;  // 0 to 100
    bool muted = false;
    std::int32_t shownFrames = 0;  // frames the indicator still shows
};

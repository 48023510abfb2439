#pragma once
// An animation with a playback position: the scenes advance it once per update and draw it once
// per frame.

#include "anim/AnimData.h"

class AnimPlayer : public AnimData {
  public:
    // As AnimData::Read; a loaded animation rests at frame 0, aiming at its end.
    int Load(GraphicsDevice* device, AudioDevice* sound, const char* fileName, const char* folder,
             const char* pluginFolder, const char* pluginExtension);
    // Plays from the current frame towards `target`, `step` frames per Advance.
    void PlayTo(std::int32_t target, std::int32_t step);
    int SetFrame(std::int32_t frame);
    void Start();
    int Pause();
    // Back to frame 0 aiming forward at the end; playing or not, as it was.
    void Rewind();
    // 1 when it finished on this step or is not playing, 0 while it plays on.
    int Advance();
    // Evaluates the current frame, firing its cue, and draws it.
    int DrawCurrent(GraphicsDevice* device, float x, float y, float scaleX, float scaleY);

    std::int32_t endFrame = 0;
    std::int32_t frame = 0;
    std::int32_t step = 1;
    std::int32_t targetFrame = 0;
    std::int32_t playing = 0;
};

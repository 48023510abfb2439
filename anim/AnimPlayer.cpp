/*
 * Moves a frame number by a signed step towards a target and draws the animation at that frame.
 * Load resets the playback state, PlayTo or Start sets it running, and Advance moves it and stops
 * it at the target. DrawCurrent moves nothing, so a frame can be drawn at any pace.
 */
#include "anim/AnimPlayer.h"

#include <limits>

int AnimPlayer::Load(GraphicsDevice* device, AudioDevice* sound, const char* fileName,
                     const char* folder, const char* pluginFolder, const char* pluginExtension) {
    // On failure the playback fields keep their earlier values, though Read may already have
    // emptied the animation.
    if (!Read(device, sound, fileName, folder, pluginFolder, pluginExtension))
        return 0;
    endFrame = targetFrame = frameCount;
    frame = 0;
    step = 1;
    playing = 0;
    return 1;
}

// The target is not limited to endFrame. A negative step plays backwards, and a step of 0 ends at
// the next Advance.
void AnimPlayer::PlayTo(std::int32_t target, std::int32_t frames) {
    targetFrame = target;
    step = frames;
    playing = 1;
}

int AnimPlayer::SetFrame(std::int32_t to) {
    frame = to;
    return 1;
}

void AnimPlayer::Start() {
    playing = 1;
}

int AnimPlayer::Pause() {
    playing = 0;
    return 1;
}

void AnimPlayer::Rewind() {
    frame = 0;
    step = 1;
    targetFrame = endFrame;
}

int AnimPlayer::Advance() {
    if (!playing)
        return 1;
    std::int64_t next = std::int64_t(frame) + step;
    if (next > std::numeric_limits<std::int32_t>::max())
        next = std::numeric_limits<std::int32_t>::max();
    if (next < std::numeric_limits<std::int32_t>::min())
        next = std::numeric_limits<std::int32_t>::min();
    // The frame is not pulled back to the target: from 0 by steps of 3 towards 10, it stops at 12.
    frame = static_cast<std::int32_t>(next);
    // Finished once the target is reached or passed in the step's direction: an animation too
    // short for its caller's target (or a step pointing away from it) still ends.
    bool finished = step > 0 ? frame >= targetFrame : step < 0 ? frame <= targetFrame : true;
    if (!finished)
        return 0;
    playing = 0;
    return 1;
}

int AnimPlayer::DrawCurrent(GraphicsDevice* device, float x, float y, float scaleX, float scaleY) {
    Evaluate(frame, 1);
    return Draw(device, x, y, scaleX, scaleY);
}

// Evaluating the tracks at a frame (backward key search, eased interpolation) and the sound
// cues of that frame.

#include <cmath>

#include "anim/AnimData.h"

namespace {

constexpr double DegreesToRadians = 0.01745327777777778;  // 3.14159 / 180

// The key values between a and b at t frames after a (t may be negative), by a's easing.
// Integers are widened first: frame numbers from a file may lie anywhere in 32 bits.
AnimKey Interpolate(const AnimKey& a, const AnimKey& b, std::int32_t frame) {
    AnimKey v = a;
    double span = double(std::int64_t(b.frame) - a.frame);
    double t = double(std::int64_t(frame) - a.frame);
    if (!(span > 0))
        return v;  // keys out of order: hold rather than divide by nothing
    double w;
    switch (a.easing) {
        case AnimEasing::Linear:
            w = t;
            break;
        case AnimEasing::EaseOut:
            w = static_cast<float>(std::sin(t / span * 90 * DegreesToRadians) * span);
            break;
        case AnimEasing::EaseIn:
            w = static_cast<float>((1 - std::cos(t / span * 90 * DegreesToRadians)) * span);
            break;
        default:
            return v;
    }
    auto ease = [&](float from, float to) {
        return static_cast<float>(from + (double(to) - from) / span * w);
    };
    v.x = ease(a.x, b.x);
    v.y = ease(a.y, b.y);
    v.scale = ease(a.scale, b.scale);
    v.rotation = ease(a.rotation, b.rotation);
    v.alpha = ease(a.alpha, b.alpha);
    return v;
}

}  // namespace

int AnimData::Evaluate(std::int32_t frame, int fireCues) {
    if (frame < 0) {
        frame = 0;
        fireCues = 0;
    }
    for (AnimTrack& track : tracks) {
        if (track.keys.empty())
            continue;  // nothing to show: the state stays as it was read, invisible
        std::size_t last = track.keys.size() - 1;
        std::size_t k = last;
        while (k > 0 && frame < track.keys[k].frame)
            --k;
        if (frame == track.keys[k].frame || k == last)
            track.state = track.keys[k];
        else
            track.state = Interpolate(track.keys[k], track.keys[k + 1], frame);
    }
    if (fireCues) {
        for (const AnimEvent& event : events) {
            if (event.frame == frame) {
                PlayEventSound(event.sound);
                break;
            }
        }
    }
    return 1;
}

int AnimData::PlayEventSound(std::int32_t sound) {
    if (sound < 0 || static_cast<std::size_t>(sound) >= sounds.size())
        return 0;
    if (SoundBuffer* buffer = sounds[static_cast<std::size_t>(sound)].buffer.get()) {
        buffer->Rewind();  // stops it and goes back to the start
        buffer->Play(0);
    }
    return 1;
}

#include "app/Volume.h"

#include <algorithm>

#include "graphics/VolumeIndicator.h"
#include "platform/NativeWindow.h"
#include "platform/VolumeSettings.h"

namespace {
constexpr int Step = 10;
constexpr int ShownFrames = 60;
// The last quarter of a second fades out.
constexpr int FadingFrames = 15;
}  // namespace

bool Volume::OnKey(int virtualKey) {
    switch (virtualKey) {
        case VirtualKeyM:
            muted = !muted;
            break;
        case VirtualKeyMinus:
        case VirtualKeySubtract:
            level = std::max(0, level - Step);
            muted = false;
            break;
        case VirtualKeyPlus:
        case VirtualKeyAdd:
            level = std::min(100, level + Step);
            muted = false;
            break;
        default:
            return false;
    }
    shownFrames = ShownFrames;
    return true;
}

void Volume::Take(const VolumeRequest& request) {
    level = request.level.value_or(level);
    muted = request.muted.value_or(muted);
}

float Volume::Gain() const {
    return muted ? 0.0f : static_cast<float>(level) / 100.0f;
}

void Volume::DrawIndicator(Renderer& renderer) {
    if (shownFrames <= 0)
        return;
    float opacity = std::min(1.0f, static_cast<float>(shownFrames) / FadingFrames);
    DrawVolumeIndicator(renderer, level, muted, opacity);
    --shownFrames;
}

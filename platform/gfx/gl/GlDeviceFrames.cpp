// The OpenGL device's frames: each frame's commands are taken into a list and held back; at
// present the list is compared with the last presented one, and an equal frame is neither drawn
// nor presented (the back buffer still holds its picture). A frame that differs, or one
// presented into a drawable of a new size or one the window reports spoiled, is drawn and shown.
// Reading the back buffer, writing or deleting a texture, or a list grown past its bound draws
// what was held back, and the rest of that frame is drawn as it comes.
// A frame that differs from the last presented one only in where and how some screen strips
// lie (the pointer moved, a tile slid) is drawn whole but clipped to the rectangle those strips
// covered before and cover now: every pixel outside it would come out as it is.
#include "platform/gfx/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "platform/gfx/gl/GlDevice.h"
#include "platform/gfx/gl/GlSurface.h"
#include "platform/gfx/gl/GlTexture.h"

namespace {

// A frame that never presents (a test drawing without end) is drawn rather than held past this.
constexpr std::size_t HeldBackWords = 1u << 20;

// The words that follow each command (a strip's vertices come after its own three).
std::size_t StartWords(std::size_t renderStates, std::size_t stageStates) {
    return renderStates + stageStates + 3 * 16 + 5;
}
std::size_t ArgumentWords(FrameOp op) {
    switch (op) {
        case FrameOp::Clear:
        case FrameOp::Texture:
        case FrameOp::TextureChanged:
            return 4;
        case FrameOp::RenderState:
        case FrameOp::StageState:
            return 2;
        case FrameOp::Transform:
            return 17;
        case FrameOp::VertexFormat:
            return 1;
        case FrameOp::Draw:
            return 3;
        case FrameOp::Start:
            break;
    }
    return 0;
}

// Grows the rectangle by what a strip's vertices cover, a pixel more on every side for the
// rasteriser's rounding; the position is the first two floats of each vertex.
void Cover(const std::uint32_t* vertices, std::uint32_t count, std::uint32_t strideWords,
           float& left, float& top, float& right, float& bottom) {
    for (std::uint32_t i = 0; i < count; ++i) {
        float x, y;
        std::memcpy(&x, vertices + i * strideWords, sizeof x);
        std::memcpy(&y, vertices + i * strideWords + 1, sizeof y);
        left = std::min(left, x - 1);
        top = std::min(top, y - 1);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
    }
}

}  // namespace

void GlDevice::Take() {
    if (frame.Empty()) {
        // The state the frame begins in is part of what it draws.
        frame.Op(FrameOp::Start);
        for (std::uint32_t state : renderStates)
            frame.Word(state);
        for (std::uint32_t state : stageStates)
            frame.Word(state);
        for (const Matrix& matrix : transforms) {
            for (const auto& row : matrix.m) {
                for (float value : row)
                    frame.Float(value);
            }
        }
        frame.Address(boundTexture);
        frame.Wide(boundTexture ? boundTexture->Version() : 0);
        frame.Word(vertexFormat);
    } else if (!frameDrawn && frame.Size() > HeldBackWords) {
        DrawHeldBack();
    }
}

void GlDevice::DrawHeldBack() {
    if (frameDrawn || frame.Empty())
        return;
    Replay(frame);
    frameDrawn = true;
}

void GlDevice::Replay(const GlFrameList& list) {
    GlFrameReader reader(list);
    while (!reader.AtEnd()) {
        switch (reader.Op()) {
            case FrameOp::Start:
                // The state it names is the one the device is in.
                reader.Skip(StartWords(std::size(renderStates), std::size(stageStates)));
                break;
            case FrameOp::Clear: {
                std::uint32_t flags = reader.Word(), colour = reader.Word();
                float z = reader.Float();
                reader.Word();  // stencil: the device has none
                DoClear(flags, colour, z);
                break;
            }
            case FrameOp::RenderState: {
                std::uint32_t state = reader.Word();
                DoSetRenderState(state, reader.Word());
                break;
            }
            case FrameOp::StageState: {
                std::uint32_t state = reader.Word();
                DoSetTextureStageState(state, reader.Word());
                break;
            }
            case FrameOp::Transform: {
                int which = static_cast<int>(reader.Word());
                Matrix matrix;
                for (auto& row : matrix.m) {
                    for (float& value : row)
                        value = reader.Float();
                }
                DoSetTransform(which, matrix);
                break;
            }
            case FrameOp::Texture: {
                auto* texture = static_cast<GlTexture*>(reader.Address());
                reader.Wide();
                DoSetTexture(texture);
                break;
            }
            case FrameOp::TextureChanged:
                reader.Skip(4);
                break;
            case FrameOp::VertexFormat:
                DoSetVertexShader(reader.Word());
                break;
            case FrameOp::Draw: {
                std::uint32_t count = reader.Word(), stride = reader.Word();
                std::uint32_t bytes = reader.Word();
                DoDraw(count, reader.Bytes(bytes), stride);
                break;
            }
        }
    }
}

void GlDevice::DrawChanged() {
    int left = 0, top = 0, right = 0, bottom = 0;
    if (frameDrawn || frame.Empty() || !ChangedArea(left, top, right, bottom)) {
        DrawHeldBack();
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // The back buffer's rows run from the top, as the screen's do.
    glScissor(left, top, right - left, bottom - top);
    Replay(frame);
    glDisable(GL_SCISSOR_TEST);
    frameDrawn = true;
}

bool GlDevice::ChangedArea(int& left, int& top, int& right, int& bottom) const {
    // The back buffer must hold the last frame presented, the same commands in the same state.
    const std::vector<std::uint32_t>& now = frame.Words();
    const std::vector<std::uint32_t>& before = presented.Words();
    std::size_t start = 1 + StartWords(std::size(renderStates), std::size(stageStates));
    if (!presentedValid || now.size() != before.size() || now.size() < start ||
        !std::equal(now.begin(), now.begin() + start, before.begin()))
        return false;
    std::uint32_t format = now[start - 1];
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (std::size_t at = start; at < now.size();) {
        auto op = static_cast<FrameOp>(now[at]);
        std::size_t length = 1 + ArgumentWords(op);
        if (op == FrameOp::Start || at + length > now.size() ||
            !std::equal(now.begin() + at, now.begin() + at + length, before.begin() + at))
            return false;
        if (op == FrameOp::VertexFormat)
            format = now[at + 1];
        if (op != FrameOp::Draw) {
            at += length;
            continue;
        }
        std::uint32_t count = now[at + 1] + 2, strideWords = now[at + 2] / 4;
        std::size_t vertexWords = (now[at + 3] + 3) / 4;
        const std::uint32_t* mine = now.data() + at + length;
        const std::uint32_t* theirs = before.data() + at + length;
        if (!std::equal(mine, mine + vertexWords, theirs)) {
            // Strips of the world are placed by the transforms: only the whole frame will do.
            if (format == VertexWorldTextured)
                return false;
            Cover(mine, count, strideWords, x0, y0, x1, y1);
            Cover(theirs, count, strideWords, x0, y0, x1, y1);
        }
        at += length + vertexWords;
    }
    auto clamp = [](float value, int limit) {
        return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(limit)));
    };
    left = clamp(std::floor(x0), backBuffer.Width());
    top = clamp(std::floor(y0), backBuffer.Height());
    right = clamp(std::ceil(x1), backBuffer.Width());
    bottom = clamp(std::ceil(y1), backBuffer.Height());
    right = std::max(right, left);
    bottom = std::max(bottom, top);
    return true;
}

void GlDevice::DropFrames() {
    frame.Clear();
    presented.Clear();
    presentedValid = false;
    frameDrawn = false;
}

bool GlDevice::PresentShowsNothingNew(int drawableWidth, int drawableHeight) {
    // Asked every time, so that a spoiling is not left for a later frame.
    bool spoiled = surface->TakeSpoiled();
    if (spoiled || !presentedValid || frameDrawn || drawableWidth != presentedWidth ||
        drawableHeight != presentedHeight)
        return false;
    return frame.Empty() || frame == presented;
}

// The OpenGL device's frames: each frame's commands are taken into a list and held back; at
// present the list is compared with the last presented one, and an equal frame is neither drawn
// nor presented (the back buffer still holds its picture). A frame that differs, or one
// presented into a drawable of a new size or one the window reports spoiled, is drawn and shown.
// Reading the back buffer, writing or deleting a texture, or a list grown past its bound draws
// what was held back, and the rest of that frame is drawn as it comes.
#include "platform/gfx/gl/GlApi.h"

#include <iterator>

#include "platform/gfx/gl/GlDevice.h"
#include "platform/gfx/gl/GlSurface.h"
#include "platform/gfx/gl/GlTexture.h"

namespace {

// A frame that never presents (a test drawing without end) is drawn rather than held past this.
constexpr std::size_t HeldBackWords = 1u << 20;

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
                reader.Skip(std::size(renderStates) + std::size(stageStates) + 3 * 16 + 5);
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

// The fixed-function states of the OpenGL device: Direct3D's defaults, blending, culling, depth
// test, stage 0's filters and operations, and the three transforms.
#include "platform/gfx/gl/GlApi.h"

#include <algorithm>
#include <iterator>

#include "platform/gfx/gl/GlDevice.h"

namespace {

// Values count from one in the table's order, so 5 reads factors[4], GL_SRC_ALPHA; reordering the
// table would change the blending. The range test has to come first, as an unsigned 0 minus 1
// would wrap to a huge index. Any value outside the range blends as GL_ONE.
GLenum BlendFactor(std::uint32_t value) {
    static constexpr GLenum factors[] = {
        GL_ZERO,      GL_ONE,
        GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
        GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
        GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
        GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
    };
    return value >= BlendZero && value <= BlendInvDestColor ? factors[value - 1] : GL_ONE;
}

}  // namespace

// Both arrays are zeroed first, so a state not named here starts at 0, which leaves depth test and
// blending off. The values go straight into the arrays and on to GL, without passing through the
// frame list.
void GlDevice::ApplyDefaultStates() {
    std::fill(std::begin(renderStates), std::end(renderStates), 0u);
    std::fill(std::begin(stageStates), std::end(stageStates), 0u);
    renderStates[StateSrcBlend] = BlendOne;
    renderStates[StateDestBlend] = BlendZero;
    renderStates[StateCullMode] = CullCounterClockwise;
    renderStates[StateLighting] = 1;
    stageStates[StageColorOp] = OpModulate;
    stageStates[StageColorArg1] = ArgTexture;
    stageStates[StageColorArg2] = ArgCurrent;
    stageStates[StageAlphaOp] = OpSelectArg1;
    stageStates[StageAlphaArg1] = ArgTexture;
    stageStates[StageAlphaArg2] = ArgCurrent;
    stageStates[StageMagFilter] = FilterPoint;
    stageStates[StageMinFilter] = FilterPoint;
    // StateDestBlend is not in the list because StateSrcBlend sets both factors in one call.
    for (std::uint32_t state : {StateZEnable, StateSrcBlend, StateCullMode, StateAlphaBlendEnable})
        ApplyRenderState(state);
    ApplySamplerFilters();
    ApplyStage();
    for (int i = 0; i < 3; ++i)
        DoSetTransform(i, MatrixIdentity());
}

// Takes the value from renderStates, so the caller must store it before calling.
void GlDevice::ApplyRenderState(std::uint32_t state) {
    switch (state) {
        case StateZEnable:
            if (renderStates[StateZEnable])
                glEnable(GL_DEPTH_TEST);
            else
                glDisable(GL_DEPTH_TEST);
            break;
        case StateSrcBlend:
        case StateDestBlend:
            glBlendFunc(BlendFactor(renderStates[StateSrcBlend]),
                        BlendFactor(renderStates[StateDestBlend]));
            break;
        case StateAlphaBlendEnable:
            if (renderStates[StateAlphaBlendEnable])
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            break;
        case StateCullMode:
            // The back buffer's rows run top down, so a triangle clockwise on the screen is
            // counter-clockwise in GL's window coordinates.
            if (renderStates[StateCullMode] == CullClockwise ||
                renderStates[StateCullMode] == CullCounterClockwise) {
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
                // With CullClockwise the unwanted triangles arrive counter-clockwise in GL, so
                // GL_CW is made the front and they fall to GL_BACK.
                glFrontFace(renderStates[StateCullMode] == CullClockwise ? GL_CW : GL_CCW);
            } else {
                glDisable(GL_CULL_FACE);
            }
            break;
        // Other states, such as StateLighting, are only remembered in the array.
        default:
            break;
    }
}

void GlDevice::ApplySamplerFilters() {
    // Anything above FilterLinear also becomes GL_LINEAR, and 0 becomes GL_NEAREST. Neither mode
    // reads mipmaps, which suits textures of one level.
    auto filter = [](std::uint32_t value) {
        return value >= FilterLinear ? GL_LINEAR : GL_NEAREST;
    };
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter(stageStates[StageMagFilter]));
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter(stageStates[StageMinFilter]));
}

// All six values go together because SetStage decides from the whole set whether the plain texel
// times colour program will do. The uniforms themselves are uploaded later, by the program's
// Apply.
void GlDevice::ApplyStage() {
    program.SetStage(stageStates[StageColorOp], stageStates[StageColorArg1],
                     stageStates[StageColorArg2], stageStates[StageAlphaOp],
                     stageStates[StageAlphaArg1], stageStates[StageAlphaArg2]);
}

// Records the change as three words, in the order a reader must take them back. True tells the
// caller to carry the change out now as well; on false it exists only in the list.
bool GlDevice::HoldStatePair(FrameOp op, std::uint32_t state, std::uint32_t value) {
    Take();  // may draw what was held back, so frameDrawn is read after it
    frame.Op(op);
    frame.Word(state);
    frame.Word(value);
    return frameDrawn;
}

// An unknown state is ignored yet reported as DeviceOk. The test stands before the recording, so
// no index in the list can overrun the array in DoSetRenderState, which does not check.
DeviceResult GlDevice::SetRenderState(std::uint32_t state, std::uint32_t value) {
    if (state >= std::size(renderStates))
        return DeviceOk;
    if (HoldStatePair(FrameOp::RenderState, state, value))
        DoSetRenderState(state, value);
    return DeviceOk;
}

void GlDevice::DoSetRenderState(std::uint32_t state, std::uint32_t value) {
    renderStates[state] = value;
    ApplyRenderState(state);
}

DeviceResult GlDevice::SetTextureStageState(std::uint32_t stage, std::uint32_t state,
                                            std::uint32_t value) {
    // Only stage 0 is kept; settings for other stages are accepted and dropped.
    if (stage != 0 || state >= std::size(stageStates))
        return DeviceOk;
    if (HoldStatePair(FrameOp::StageState, state, value))
        DoSetTextureStageState(state, value);
    return DeviceOk;
}

void GlDevice::DoSetTextureStageState(std::uint32_t state, std::uint32_t value) {
    stageStates[state] = value;
    // Filters belong to the sampler object and the rest to the shader's uniforms, so each change
    // touches just one of them.
    if (state == StageMagFilter || state == StageMinFilter) {
        ApplySamplerFilters();
    } else {
        ApplyStage();
    }
}

DeviceResult GlDevice::SetTransform(std::uint32_t which, const Matrix& matrix) {
    int slot;
    switch (which) {
        case TransformWorld:
            slot = 0;
            break;
        case TransformView:
            slot = 1;
            break;
        case TransformProjection:
            slot = 2;
            break;
        default:
            // Leaves before anything is recorded, so a refused transform does not make the frame
            // differ from the last one.
            return DeviceFailed;
    }
    Take();
    frame.Op(FrameOp::Transform);
    // The slot is recorded rather than the caller's constant: 0, 1 or 2, the index that
    // DoSetTransform and the program's matrices share.
    frame.Word(static_cast<std::uint32_t>(slot));
    for (const auto& row : matrix.m) {
        for (float value : row)
            frame.Float(value);
    }
    if (frameDrawn)
        DoSetTransform(slot, matrix);
    return DeviceOk;
}

void GlDevice::DoSetTransform(int which, const Matrix& matrix) {
    transforms[which] = matrix;
    program.SetTransform(which, matrix);
}

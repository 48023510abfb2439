// The recording graphics back end used by tests.
// Does: textures in memory, draw calls recorded with vertices and states, failure switches.
// Does not: rasterise anything.

#include "platform/gfx/RecordingDevice.h"

#include <cstring>

// Texels start at zero, and the cast widens the product before multiplying where size_t is 64
// bits.
RecordingTexture::RecordingTexture(std::uint32_t width, std::uint32_t height, std::uint32_t format)
    : width(width), height(height), format(format), texels(std::size_t(width) * height, 0u) {}

DeviceResult RecordingTexture::GetLevelDesc(std::uint32_t& w, std::uint32_t& h) {
    w = width;
    h = height;
    return DeviceOk;
}

DeviceResult RecordingTexture::LockRect(LockedRect& lockedRect) {
    // Locks do not nest: a second lock fails until UnlockRect has ended the first.
    if (failLock || locked)
        return DeviceFailed;
    locked = true;
    // Each texel takes four bytes and rows have no padding, whatever the format: a width of 256
    // gives a pitch of 1024.
    lockedRect.pitch = static_cast<std::int32_t>(width * 4);
    // The caller writes straight into the stored texels, so Texel() sees changes even before the
    // unlock.
    lockedRect.bits = texels.data();
    return DeviceOk;
}

DeviceResult RecordingTexture::UnlockRect() {
    if (!locked)
        return DeviceFailed;
    locked = false;
    return DeviceOk;
}

float RecordedDraw::Word(int vertex, int word) const {
    // The stride is in bytes and the vector holds four-byte words: with stride 28, word 4 of
    // vertex 2 is element 2 * 7 + 4 = 18.
    return vertices[static_cast<std::size_t>(vertex) * (stride / 4) +
                    static_cast<std::size_t>(word)];
}

std::uint32_t RecordedDraw::Colour(int vertex) const {
    // The mask keeps the position bits of the format: 0x144 and 0x44 give 0x04, so word 4; 0x142
    // gives 0x02, so word 3.
    int word = (vertexFormat & 0x0E) == 0x04 ? 4 : 3;  // after rhw, or after z
    float f = Word(vertex, word);
    std::uint32_t c;
    // The colour was stored as raw bits in a float, so the bits are copied; a numeric conversion
    // would change them.
    std::memcpy(&c, &f, 4);
    return c;
}

RecordingDevice::RecordingDevice(RecordingControls& controls) : controls(controls) {}

RecordingDevice::~RecordingDevice() {
    // Only the registered device clears the pointer. When a new device replaces an old one in the
    // caller's pointer, the old one dies after the new one has registered, and must not erase it.
    if (Recording().device == this)
        Recording().device = nullptr;
}

DeviceResult RecordingDevice::TestCooperativeLevel() {
    return controls.cooperativeLevel;
}

DeviceResult RecordingDevice::Reset(PresentParameters& params) {
    ++resets;
    // The count and the parameters are kept even for a reset that is told to fail.
    lastParams = params;
    if (controls.failReset)
        return DeviceFailed;
    // A successful reset ends a simulated loss; a failed one leaves the reported level as it was.
    // Recorded draws, states and textures stay in both cases.
    controls.cooperativeLevel = DeviceOk;
    return DeviceOk;
}

std::uint32_t RecordingDevice::GetAvailableTextureMem() {
    return 64u << 20;
}

DeviceResult RecordingDevice::Clear(std::uint32_t, std::uint32_t color, float, std::uint32_t) {
    ++clears;
    lastClearColor = color;
    return DeviceOk;
}

DeviceResult RecordingDevice::BeginScene() {
    ++scenesBegun;
    return DeviceOk;
}

DeviceResult RecordingDevice::EndScene() {
    ++scenesEnded;
    return DeviceOk;
}

DeviceResult RecordingDevice::Present() {
    // A failed present is not counted, and it does not change what TestCooperativeLevel reports; a
    // test sets that control separately.
    if (controls.failPresent)
        return DeviceLost;
    ++presents;
    return DeviceOk;
}

DeviceResult RecordingDevice::GetRasterStatus(bool& inVerticalBlank) {
    // Reporting the blank at once keeps a caller that polls for it from waiting.
    inVerticalBlank = true;
    return DeviceOk;
}

void RecordingDevice::SetPresentInterval(int interval) {
    presentInterval = interval;
}

DeviceResult RecordingDevice::SetRenderState(std::uint32_t state, std::uint32_t value) {
    renderStates[state] = value;
    return DeviceOk;
}

DeviceResult RecordingDevice::SetTextureStageState(std::uint32_t stage, std::uint32_t state,
                                                   std::uint32_t value) {
    // Settings for other stages succeed but are dropped, as in SetTexture.
    if (stage == 0)
        stageStates[state] = value;
    return DeviceOk;
}

DeviceResult RecordingDevice::SetTransform(std::uint32_t which, const Matrix& matrix) {
    switch (which) {
        case TransformWorld:
            world = matrix;
            return DeviceOk;
        case TransformView:
            view = matrix;
            return DeviceOk;
        case TransformProjection:
            projection = matrix;
            return DeviceOk;
        default:
            // An unknown slot fails and leaves the three stored matrices alone.
            return DeviceFailed;
    }
}

DeviceResult RecordingDevice::SetTexture(std::uint32_t stage, DeviceTexture* texture) {
    if (stage == 0)
        boundTexture = texture;
    return DeviceOk;
}

DeviceResult RecordingDevice::SetVertexShader(std::uint32_t format) {
    vertexFormat = format;
    return DeviceOk;
}

DeviceResult RecordingDevice::DrawPrimitiveUP(std::uint32_t primitiveType,
                                              std::uint32_t primitiveCount, const void* vertices,
                                              std::uint32_t stride) {
    // Counting comes before the keepDraws test, so the total is right even when nothing is stored.
    ++drawCount;
    if (!controls.keepDraws)
        return DeviceOk;
    RecordedDraw draw;
    draw.vertexFormat = vertexFormat;
    draw.primitiveType = primitiveType;
    draw.primitiveCount = primitiveCount;
    draw.stride = stride;
    // A strip of n triangles has n + 2 vertices: 2 triangles at stride 28 copy 4 vertices, 112
    // bytes or 28 words. Other primitive types are recorded without vertices.
    std::size_t count = primitiveType == PrimitiveTriangleStrip ? primitiveCount + 2 : 0;
    draw.vertices.resize(count * stride / 4);
    std::memcpy(draw.vertices.data(), vertices, count * stride);
    // Only the pointer is recorded, so it can be followed only while the texture is alive; the
    // states and matrices below are copies that later calls cannot alter.
    draw.texture = boundTexture;
    draw.renderStates = renderStates;
    draw.stageStates = stageStates;
    draw.world = world;
    draw.view = view;
    draw.projection = projection;
    draws.push_back(std::move(draw));
    return DeviceOk;
}

DeviceResult RecordingDevice::CreateTexture(std::uint32_t width, std::uint32_t height,
                                            std::uint32_t format,
                                            std::unique_ptr<DeviceTexture>& texture) {
    // On failure the caller's pointer and the creation count are untouched.
    if (controls.failCreateTexture || width == 0 || height == 0)
        return DeviceFailed;
    texture = std::make_unique<RecordingTexture>(width, height, format);
    ++texturesCreated;
    return DeviceOk;
}

namespace {

class RecordingSystem : public GraphicsSystem {
  public:
    DeviceResult GetDeviceCaps(DeviceCaps& caps) override {
        caps = Recording().caps;
        return DeviceOk;
    }
    DeviceResult GetAdapterDisplayMode(DisplayMode& mode) override {
        mode = {1024, 768, 60, Recording().controls.desktopFormat};
        return DeviceOk;
    }
    DeviceResult CreateDevice(WindowHandle, std::uint32_t, PresentParameters& params,
                              std::unique_ptr<GraphicsDevice>& device) override {
        RecordingState& state = Recording();
        // A refused creation leaves both the caller's pointer and the registered device as they
        // were.
        if (state.controls.failCreateDevice)
            return DeviceFailed;
        auto made = std::make_unique<RecordingDevice>(state.controls);
        made->lastParams = params;
        // The caller owns the device; the shared state holds a plain pointer, which the device's
        // destructor clears.
        state.device = made.get();
        device = std::move(made);
        return DeviceOk;
    }
};

}  // namespace

std::unique_ptr<GraphicsSystem> CreateRecordingSystem() {
    return std::make_unique<RecordingSystem>();
}

RecordingState& Recording() {
    // Built on first use and shared by the whole process, so controls set by one test stay set for
    // the next unless it puts them back.
    static RecordingState state;
    return state;
}

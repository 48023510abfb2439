// The camera for world-mode drawing: a default that shows one pixel per 0.001 world units at
// depth 0, and cameras the scenes set themselves.

#include "graphics/Renderer.h"

namespace {
constexpr float EyeDistancePerPixel = 0.0009057971f;  // 1 / 1104
constexpr float FieldOfView = 0.7853982f;             // pi / 4
}  // namespace

void Renderer::ResetCamera() {
    cameraEye = {0.0f, 0.0f, static_cast<float>(screenWidth) * EyeDistancePerPixel};
    cameraTarget = {0.0f, 0.0f, 0.0f};
    cameraUp = {0.0f, 1.0f, 0.0f};
    SetCamera(cameraEye.x, cameraEye.y, cameraEye.z, cameraTarget.x, cameraTarget.y, cameraTarget.z,
              cameraUp.x, cameraUp.y, cameraUp.z);
}

void Renderer::SetCamera(float eyeX, float eyeY, float eyeZ, float targetX, float targetY,
                         float targetZ, float upX, float upY, float upZ) {
    if (!device)
        return;
    Matrix view = MatrixLookAtRH({eyeX, eyeY, eyeZ}, {targetX, targetY, targetZ}, {upX, upY, upZ});
    float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    Matrix projection = MatrixPerspectiveFovRH(FieldOfView, aspect, 0.1f, 1000.0f);
    device->SetTransform(TransformView, view);
    device->SetTransform(TransformProjection, projection);
}

/*
 * Builds and combines the matrices that place and project geometry for row vectors. Most builders
 * start from identity and overwrite the entries that differ, with translation in row 3; the
 * perspective matrix starts from zeros. The file-local vector helpers derive the look-at axes.
 */
#include "platform/gfx/Matrix.h"

#include <cmath>

namespace {

Vector3 Subtract(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vector3 Normalize(const Vector3& v) {
    float length = std::sqrt(Dot(v, v));
    // A zero vector comes back unchanged, so a camera placed exactly at its target gets zero axes
    // and not NaNs.
    if (length == 0.0f)
        return v;
    return {v.x / length, v.y / length, v.z / length};
}

}  // namespace

Matrix MatrixIdentity() {
    Matrix r;
    for (int i = 0; i < 4; ++i)
        r.m[i][i] = 1.0f;
    return r;
}

Matrix MatrixScaling(float sx, float sy, float sz) {
    Matrix r = MatrixIdentity();
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    return r;
}

Matrix MatrixRotationZ(float angle) {
    Matrix r = MatrixIdentity();
    float c = std::cos(angle), s = std::sin(angle);
    // A quarter turn takes (1, 0) to (0, 1).
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

Matrix MatrixTranslation(float x, float y, float z) {
    Matrix r = MatrixIdentity();
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Matrix MatrixMultiply(const Matrix& a, const Matrix& b) {
    Matrix r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    }
    return r;
}

Matrix MatrixLookAtRH(const Vector3& eye, const Vector3& at, const Vector3& up) {
    Vector3 zAxis = Normalize(Subtract(eye, at));
    Vector3 xAxis = Normalize(Cross(up, zAxis));
    Vector3 yAxis = Cross(zAxis, xAxis);
    Matrix r = MatrixIdentity();
    r.m[0][0] = xAxis.x;
    r.m[1][0] = xAxis.y;
    r.m[2][0] = xAxis.z;
    r.m[0][1] = yAxis.x;
    r.m[1][1] = yAxis.y;
    r.m[2][1] = yAxis.z;
    r.m[0][2] = zAxis.x;
    r.m[1][2] = zAxis.y;
    r.m[2][2] = zAxis.z;
    // Projecting the eye on each axis and negating it makes the eye land on the origin.
    r.m[3][0] = -Dot(xAxis, eye);
    r.m[3][1] = -Dot(yAxis, eye);
    r.m[3][2] = -Dot(zAxis, eye);
    return r;
}

Matrix MatrixPerspectiveFovRH(float fovY, float aspect, float zNear, float zFar) {
    float yScale = 1.0f / std::tan(fovY / 2.0f);
    float xScale = yScale / aspect;
    Matrix r;
    r.m[0][0] = xScale;
    r.m[1][1] = yScale;
    // With near 1 and far 101, this entry and m[3][2] are both -1.01. A point at z = -1 gets depth
    // 0; one at z = -101 gets 101, which its w of 101 turns into 1.
    r.m[2][2] = zFar / (zNear - zFar);
    r.m[2][3] = -1.0f;
    r.m[3][2] = zNear * zFar / (zNear - zFar);
    return r;
}

void TransformPoint(const Matrix& matrix, float x, float y, float z, float out[4]) {
    const float v[4] = {x, y, z, 1.0f};
    for (int j = 0; j < 4; ++j) {
        // The result is not divided by w; that is left to the caller.
        out[j] = v[0] * matrix.m[0][j] + v[1] * matrix.m[1][j] + v[2] * matrix.m[2][j] +
                 v[3] * matrix.m[3][j];
    }
}

#pragma once
// 4 x 4 float matrices applied to row vectors (a point is v * M), with the helpers the game
// uses: scaling, rotation about Z, translation, multiplication, and the right-handed look-at and
// perspective matrices, whose depth runs from 0 at the near plane to 1 at the far plane.

struct Vector3 {
    float x = 0, y = 0, z = 0;
};

struct Matrix {
    float m[4][4] = {};
};

Matrix MatrixIdentity();
Matrix MatrixScaling(float sx, float sy, float sz);
Matrix MatrixRotationZ(float angle);
Matrix MatrixTranslation(float x, float y, float z);
// a then b: v * (a * b) = (v * a) * b.
Matrix MatrixMultiply(const Matrix& a, const Matrix& b);
Matrix MatrixLookAtRH(const Vector3& eye, const Vector3& at, const Vector3& up);
Matrix MatrixPerspectiveFovRH(float fovY, float aspect, float zNear, float zFar);

// v * M for the point (x, y, z, 1); the result's w in `w`.
void TransformPoint(const Matrix& matrix, float x, float y, float z, float out[4]);

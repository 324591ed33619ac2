// Matrix: 4 x 4 float matrices in the row-vector convention of the game's drawing code: a
// vertex v is transformed as v x M, so in A x B the transform A is applied first.
// Not for: general linear algebra.
#pragma once

struct Matrix {
  float m[4][4];
};

// Leaves every point where it is.
Matrix MatrixIdentity();
// Moves a point by (x, y, z).
Matrix MatrixTranslation(float x, float y, float z);
// Scales a point by x, y and z along the axes, about the origin.
Matrix MatrixScaling(float x, float y, float z);
// Roll about Z first, then pitch about X, then yaw about Y (angles in radians).
Matrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll);
// a x b: a's transform first, then b's.
Matrix MatrixMultiply(const Matrix& a, const Matrix& b);
// Left-handed orthographic projection of the box left..right, bottom..top, zNear..zFar.
Matrix MatrixOrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar);
// The point (x, y, z, 1) x m, divided by w.
void TransformPoint(const Matrix& m, float& x, float& y, float& z);

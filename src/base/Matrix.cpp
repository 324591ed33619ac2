/*
 * Builds the 4 x 4 matrices of the drawing code and applies them to points. The single-transform
 * builders start from the identity and overwrite the few elements they need, so the fourth column
 * stays (0, 0, 0, 1) and translation sits in the fourth row.
 */
#include "base/Matrix.h"

#include <cmath>

Matrix MatrixIdentity() {
  Matrix r = {};
  for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
  return r;
}

Matrix MatrixTranslation(float x, float y, float z) {
  Matrix r = MatrixIdentity();
  r.m[3][0] = x;
  r.m[3][1] = y;
  r.m[3][2] = z;
  return r;
}

Matrix MatrixScaling(float x, float y, float z) {
  Matrix r = MatrixIdentity();
  r.m[0][0] = x;
  r.m[1][1] = y;
  r.m[2][2] = z;
  return r;
}

Matrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll) {
  const float cr = std::cos(roll), sr = std::sin(roll);
  const float cp = std::cos(pitch), sp = std::sin(pitch);
  const float cy = std::cos(yaw), sy = std::sin(yaw);
  Matrix z = MatrixIdentity();  // roll about Z
  z.m[0][0] = cr;
  z.m[0][1] = sr;
  z.m[1][0] = -sr;
  z.m[1][1] = cr;
  Matrix x = MatrixIdentity();  // pitch about X
  x.m[1][1] = cp;
  x.m[1][2] = sp;
  x.m[2][1] = -sp;
  x.m[2][2] = cp;
  Matrix y = MatrixIdentity();  // yaw about Y
  y.m[0][0] = cy;
  y.m[0][2] = -sy;
  y.m[2][0] = sy;
  y.m[2][2] = cy;
  return MatrixMultiply(MatrixMultiply(z, x), y);
}

Matrix MatrixMultiply(const Matrix& a, const Matrix& b) {
  Matrix r = {};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
      r.m[i][j] = sum;
    }
  return r;
}

Matrix MatrixOrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix r = MatrixIdentity();
  r.m[0][0] = 2.0f / (right - left);
  r.m[1][1] = 2.0f / (top - bottom);
  r.m[2][2] = 1.0f / (zFar - zNear);
  // The fourth row shifts the box onto the clip range: with left 0 and right 640 this is 640 /
  // -640 = -1, so x = 0 lands on -1 and x = 640 on 1. No pair of limits may be equal, as each
  // difference is a divisor.
  r.m[3][0] = (left + right) / (left - right);
  r.m[3][1] = (top + bottom) / (bottom - top);
  r.m[3][2] = zNear / (zNear - zFar);
  return r;
}

void TransformPoint(const Matrix& m, float& x, float& y, float& z) {
  const float in[4] = {x, y, z, 1.0f};
  float out[4];
  for (int j = 0; j < 4; ++j) out[j] = in[0] * m.m[0][j] + in[1] * m.m[1][j] + in[2] * m.m[2][j] + in[3] * m.m[3][j];
  // A w of 0 leaves the coordinates undivided.
  const float w = out[3] != 0.0f ? out[3] : 1.0f;
  x = out[0] / w;
  y = out[1] / w;
  z = out[2] / w;
}

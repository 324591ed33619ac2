// Matrices in the row-vector convention: in A x B, A's transform is applied first.
#include "base/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const float kHalfPi = 1.57079632679f;

struct Point {
  float x, y, z;
};

// The point is passed by value, so TransformPoint changes only this copy and a caller can reuse
// its own point.
Point Apply(const Matrix& m, Point p) {
  TransformPoint(m, p.x, p.y, p.z);
  return p;
}

void ExpectNear(Point actual, Point expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST(Matrix, TranslationAndScalingComposeLeftFirst) {
  const Point p = {1, 2, 3};
  ExpectNear(Apply(MatrixTranslation(10, 20, 30), p), {11, 22, 33}, "translation");
  ExpectNear(Apply(MatrixScaling(2, 3, 4), p), {2, 6, 12}, "scaling");
  // For x the scale comes first: 1 * 2 + 10 = 12. With the factors swapped below, the shift is
  // scaled too: (1 + 10) * 2 = 22.
  ExpectNear(Apply(MatrixMultiply(MatrixScaling(2, 2, 2), MatrixTranslation(10, 0, 0)), p), {12, 4, 6},
             "scale, then translate");
  ExpectNear(Apply(MatrixMultiply(MatrixTranslation(10, 0, 0), MatrixScaling(2, 2, 2)), p), {22, 4, 6},
             "translate, then scale");
  ExpectNear(Apply(MatrixMultiply(MatrixIdentity(), MatrixTranslation(5, 6, 7)), p), {6, 8, 10}, "identity");
}

TEST(Matrix, EachRotationTurnsTheWayTheGameExpects) {
  // Roll about Z turns x towards y (on screen, with y down: clockwise).
  ExpectNear(Apply(MatrixRotationYawPitchRoll(0, 0, kHalfPi), {1, 0, 0}), {0, 1, 0}, "roll");
  ExpectNear(Apply(MatrixRotationYawPitchRoll(0, kHalfPi, 0), {0, 1, 0}), {0, 0, 1}, "pitch");
  ExpectNear(Apply(MatrixRotationYawPitchRoll(kHalfPi, 0, 0), {0, 0, 1}), {1, 0, 0}, "yaw");
}

TEST(Matrix, YawPitchRollAppliesRollThenPitchThenYaw) {
  // Roll takes x to y, pitch takes y to z and yaw takes z back to x, so the point returns to its
  // start. In the reverse order it would end at (-1, 0, 0).
  ExpectNear(Apply(MatrixRotationYawPitchRoll(kHalfPi, kHalfPi, kHalfPi), {1, 0, 0}), {1, 0, 0}, "quarter turns");
  // Three unequal angles of mixed sign, so that a swapped order or a flipped sign changes the
  // product.
  const float yaw = 0.3f, pitch = -1.1f, roll = 2.2f;
  const Matrix composed =
      MatrixMultiply(MatrixMultiply(MatrixRotationYawPitchRoll(0, 0, roll), MatrixRotationYawPitchRoll(0, pitch, 0)),
                     MatrixRotationYawPitchRoll(yaw, 0, 0));
  const Matrix combined = MatrixRotationYawPitchRoll(yaw, pitch, roll);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(combined.m[i][j], composed.m[i][j], 1e-5f) << i << j;
}

TEST(Matrix, ScreenProjectionMapsTheLogicalScreenWithYDown) {
  // x maps to 2x / 640 - 1, y to 1 - 2y / 480 and z to (z + 100) / 200. The point (160, 360, 0)
  // thus gives (-0.5, -0.5, 0.5); depth runs from 0 to 1, not from -1.
  const Matrix projection = MatrixOrthoOffCenterLH(0, 640, 480, 0, -100, 100);
  ExpectNear(Apply(projection, {0, 0, -100}), {-1, 1, 0}, "top left, near");
  ExpectNear(Apply(projection, {640, 480, 100}), {1, -1, 1}, "bottom right, far");
  ExpectNear(Apply(projection, {320, 240, 0}), {0, 0, 0.5f}, "centre");
  ExpectNear(Apply(projection, {160, 360, 0}), {-0.5f, -0.5f, 0.5f}, "lower left quarter");
}

}  // namespace

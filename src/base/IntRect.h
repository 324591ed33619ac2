// IntRect: a rectangle in whole logical pixels (left, top, right, bottom). Left greater than
// right, or top greater than bottom, is legal and means the rectangle is mirrored.
// Not for: texture coordinates (those are float fractions, see TarnTexture).
#pragma once

struct IntRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

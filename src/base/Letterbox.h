// Letterbox: where the game's 640 x 480 picture stands in a window or drawable of any size (the
// largest 4:3 area that fits, centred, with bars beside or above and below it), and the way back
// from a point of the window to the picture. The graphics device draws into it; the input
// devices place the mouse by it.
#pragma once

struct LetterboxArea {
  int iX = 0, iY = 0;
  int iWidth = 640, iHeight = 480;
};

inline LetterboxArea FitLetterbox(int width, int height, int pictureWidth = 640, int pictureHeight = 480) {
  LetterboxArea area{0, 0, pictureWidth, pictureHeight};
  if (width <= 0 || height <= 0) return area;
  if (width * pictureHeight > height * pictureWidth) {
    area.iHeight = height;
    area.iWidth = height * pictureWidth / pictureHeight;
  } else {
    area.iWidth = width;
    area.iHeight = width * pictureHeight / pictureWidth;
  }
  area.iX = (width - area.iWidth) / 2;
  area.iY = (height - area.iHeight) / 2;
  return area;
}

// A point of the window in the picture's coordinates; a point on a bar lies outside the picture.
inline void WindowToPicture(const LetterboxArea& area, float fX, float fY, float& fPictureX, float& fPictureY,
                            int pictureWidth = 640, int pictureHeight = 480) {
  fPictureX = (fX - static_cast<float>(area.iX)) * static_cast<float>(pictureWidth) / static_cast<float>(area.iWidth);
  fPictureY = (fY - static_cast<float>(area.iY)) * static_cast<float>(pictureHeight) / static_cast<float>(area.iHeight);
}

// RecordingScreen: makes SCREEN a TarnScreen on a RecordingDevice, and TEXTURES a texture cache
// on it, for the life of a scope, so actors, sprites and screens can be drawn and checked
// without a display. The previous SCREEN and TEXTURES come back at the end.
// Not for: real pixels (the gl tests draw through GLDevice).
#pragma once

#include "graphics/RecordingDevice.h"

class GameScreen;
class TarnScreen;
class TextureCache;

class ScopedRecordingScreen {
 public:
  // pClock, when given, is the screen's clock for the frame-rate figure.
  explicit ScopedRecordingScreen(double (*pClock)() = nullptr);
  ~ScopedRecordingScreen();
  ScopedRecordingScreen(const ScopedRecordingScreen&) = delete;
  ScopedRecordingScreen& operator=(const ScopedRecordingScreen&) = delete;

  RecordingDevice& Device() { return m_Device; }
  TarnScreen& Screen() { return *m_pScreen; }

 private:
  RecordingDevice m_Device;
  TarnScreen* m_pScreen;
  GameScreen* m_pPreviousScreen;
  TextureCache* m_pPreviousTextures;
};

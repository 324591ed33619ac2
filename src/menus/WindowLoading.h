// WindowLoading: the program's first screen, a single picture shown while the slow part of
// start-up (sound, input, the song library) runs, and under it, once the application asks for
// it, how far the song scan has come.
// Not for: input or messages (it ignores both).
#pragma once

#include "actors/BitmapText.h"
#include "actors/Sprite.h"
#include "ui/Window.h"

class WindowLoading : public Window {
 public:
  // Loads "Textures\Logo dots.png" centred on the screen; no progress line yet.
  WindowLoading();
  ~WindowLoading() override;

  void Update(float fDeltaTime) override;
  void Draw() override;
  void Input(const DeviceInput&, const PadInput&, const StepInput&) override {}
  void HandleMessage(int) override {}

  // Shows "Loading songs <done> / <total>" under the logo from now on.
  void ShowSongProgress(int iDone, int iTotal);
  const BitmapText& GetProgressText() const { return m_textProgress; }

 private:
  Sprite m_sprLogo;
  BitmapText m_textProgress;
  bool m_bShowProgress = false;
};

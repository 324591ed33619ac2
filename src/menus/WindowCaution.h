// WindowCaution: the safety notice between the game mode screen and the song selection. It loads
// nothing of the songs: the wheel asks for the pictures it is about to show (PictureCache).
// Not for: input (it takes none) or choosing which pictures the wheel needs.
#pragma once

#include "actors/BitmapText.h"
#include "actors/Sprite.h"
#include "ui/TransitionLogoDots.h"
#include "ui/Window.h"
#include "state/Library.h"

class WindowCaution : public Window {
 public:
  // Shows the picture and the notice and opens the wipe. The library is not read.
  explicit WindowCaution(const Library& library);
  ~WindowCaution() override;

  // Advances the picture, the notice and the wipe.
  void Update(float fDeltaTime) override;
  // The picture, the notice, the wipe.
  void Draw() override;
  // Every press is ignored.
  void Input(const DeviceInput&, const PadInput&, const StepInput&) override {}
  // The wipe opened: close it silently; the wipe closed: on to the song selection.
  void HandleMessage(int message) override;

 private:
  Sprite m_sprCaution;
  BitmapText m_textNotice;
  TransitionLogoDots m_Wipe;
};

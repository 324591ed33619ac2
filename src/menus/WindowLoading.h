// WindowLoading: the program's first screen, a single picture shown while the slow part of
// start-up (sound, input, the song library) runs.
// Not for: input or messages (it ignores both).
#pragma once

#include "actors/Sprite.h"
#include "ui/Window.h"

class WindowLoading : public Window {
 public:
  // Loads "Textures\Logo dots.png" centred on the screen.
  WindowLoading();
  ~WindowLoading() override;

  void Update(float fDeltaTime) override;
  void Draw() override;
  void Input(const DeviceInput&, const PadInput&, const StepInput&) override {}
  void HandleMessage(int) override {}

 private:
  Sprite m_sprLogo;
};

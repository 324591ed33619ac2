// WindowCaution: the safety notice between the game mode screen and the song selection. While
// it is on screen every song's background and banner picture is loaded into the texture cache,
// so that the song wheel shows them without loading; its own references are given back when it
// is destroyed, by which time the song selection holds its own.
// Not for: input (it takes none) or choosing which pictures the wheel needs.
#pragma once

#include <string>
#include <vector>

#include "actors/BitmapText.h"
#include "actors/Sprite.h"
#include "ui/TransitionLogoDots.h"
#include "ui/Window.h"
#include "state/Library.h"

class WindowCaution : public Window {
 public:
  // Shows the picture and the notice and opens the wipe; the preloading starts once it has opened.
  explicit WindowCaution(const Library& library);
  // Unloads every picture the preloading loaded, one reference each.
  ~WindowCaution() override;

  // Advances the picture, the notice and the wipe.
  void Update(float fDeltaTime) override;
  // The picture, the notice, the wipe.
  void Draw() override;
  // Every press is ignored.
  void Input(const DeviceInput&, const PadInput&, const StepInput&) override {}
  // The wipe opened: preload, then close silently; the wipe closed: on to the song selection.
  void HandleMessage(int message) override;

 private:
  const Library& m_Library;
  void PreloadSongPictures();

  Sprite m_sprCaution;
  BitmapText m_textNotice;
  TransitionLogoDots m_Wipe;
  std::vector<std::string> m_PreloadedPictures;  // each held once, let go at the end
};

// WindowIntro: the attract sequence the title menu plays after 30 idle seconds. A starburst
// flashes the screen white, the dancers movie fades in with its own music, nine covers of
// Kobaltrix releases glide round a square, spin into a 3 x 3 grid, shake and swell away, the
// movie fades out, and after 17 s the title menu returns. NEXT leaves at once through a star wipe.
// Not for: anything but NEXT (every other button does nothing).
#pragma once

#include "actors/Sprite.h"
#include "ui/TransitionFade.h"
#include "ui/TransitionStarWipe.h"
#include "ui/TransitionStarburst.h"
#include "ui/Window.h"

class WindowIntro : public Window {
 public:
  static constexpr int kNumCovers = 9;

  // Places the covers off screen, hides the movie, clears the message queue, schedules the 40
  // steps of the timeline half a second apart and starts "Sounds\CD Cover music.mp3".
  WindowIntro();
  ~WindowIntro() override;

  // Advances the movie, the covers and the three transitions.
  void Update(float fDeltaTime) override;
  // The movie, the covers, the starburst, the white fade, last the star wipe.
  void Draw() override;
  // Ignored while the star wipe closes; otherwise the usual menu dispatch.
  void Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) override;
  // The timeline's steps (100 to 139) and the end of the star wipe.
  void HandleMessage(int message) override;
  // Closes the star wipe (its sound plays); the title menu follows when it has closed.
  void MenuNext() override;

  // Cover i, for tests.
  const Sprite& GetCover(int i) const { return m_sprCovers[i]; }

 private:
  void TimelineStep(int iStep);
  void ShowAndGlide(int iCover, float fFromX, float fFromY, float fToX, float fToY);
  void FadeAt(int iCover, float fX, float fY);

  Sprite m_sprCovers[kNumCovers];
  Sprite m_sprDancers;
  TransitionStarWipe m_StarWipe;
  TransitionStarburst m_Starburst;
  TransitionFade m_Fade;
};

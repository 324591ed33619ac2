// TransitionStarWipe: rows of stars racing across the screen, each trailing a black bar: even
// rows from the right, odd rows from the left, pointing the other way. Closing uses the yellow
// star ("Textures\Star Yellow.png") and brings the bars in from the screen edges; opening uses
// the blue one ("Textures\Star Blue.png") and runs the same picture backwards. The rows are as
// high as the star; it takes 1.5 times the base duration (0.75 s).
// Not for: partial covers (closed, it is black over the whole screen).
#pragma once

#include "actors/Sprite.h"
#include "ui/Transition.h"

class TransitionStarWipe : public Transition {
 public:
  // Duration 0.75 s; no star loaded until the first opening or closing.
  TransitionStarWipe();

  // Each does the base operation, then loads its star (blue opening, yellow closing; a missing
  // picture is fatal) and takes the star's scaled width and height, truncated, for the rows.
  void OpenWipingRight(int iMessage) override;
  void OpenWipingLeft(int iMessage) override;
  void CloseWipingRight(int iMessage) override;
  void CloseWipingLeft(int iMessage) override;

  // Opened: nothing; closed: black over the whole screen; otherwise rows 0 to 480 / H, each a
  // star and its black bar.
  void Draw() override;

 private:
  void LoadStar(const char* sPath);

  Sprite m_sprStar;
  int m_iStarWidth = 0, m_iStarHeight = 0;
};

// ColorArrow: one scrolling arrow, drawn in two layers: a gray rim whose frame the owner picks
// (four frames over a beat, or the held and not-held look of a hold) and a body tinted by the
// beat position of its row. The note field keeps one per column and re-places, re-colours and
// draws it for every arrow of that column.
// Not for: deciding where an arrow is or whether it is drawn (the Player).
#pragma once

#include "actors/Sprite.h"
#include "base/ColorRGBA.h"

// The 16 body colours, index 0 first: a wheel from yellow-green through blue and magenta.
extern const ColorRGBA COLOR_WHEEL[16];

class ColorArrow {
 public:
  // Loads both pictures; the rim does not animate by itself.
  ColorArrow();

  // Rim frame RoundToInt(beat x 4) mod 4 in white; body colour from the wheel by the beat
  // within four beats and the row's place in its beat. fSongBeat is not negative.
  void SetBeat(int iRow, float fSongBeat);
  // The body's colour before fading.
  void SetColorPartColor(const ColorRGBA& color);
  // Rim frame 0 when held, 1 otherwise.
  void ShowHoldFrame(bool bHeld);
  // Rim white x f, body its colour x f (all four channels each); both glow 1 - 2|0.5 - f|.
  // f is not clamped here.
  void SetFade(float fFade);

  // Places or turns both parts alike (rotation in radians about the screen's z axis).
  void SetX(float fX);
  void SetY(float fY);
  void SetXY(float fX, float fY);
  void SetRotation(float fRotation);
  // Both parts start a tween of fDuration seconds from where they are now (a menu cursor's glide).
  void StartTween(float fDuration, TweenType type);
  // Both parts' tween target position.
  void SetTargetXY(float fX, float fY);
  // Both parts' updates (tweens, effects).
  void Update(float fDeltaTime);
  // The rim, then the body.
  void Draw();
  // One part alone, for hold bodies (all rims first, then all bodies).
  void DrawGrayPart() { m_GrayPart.Draw(); }
  void DrawColorPart() { m_ColorPart.Draw(); }

 private:
  Sprite m_GrayPart;
  Sprite m_ColorPart;
  ColorRGBA m_ColorPartColor = {1, 1, 1, 1};
};

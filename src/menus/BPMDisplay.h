// BPMDisplay: the song wheel's tempo readout: LED digits and a "BPM" label that sweep from the
// song's lowest to its highest tempo and back, a second at each end, yellow for a song with one
// tempo and red for one whose tempo changes.
// Not for: tempo arithmetic (Song).
#pragma once

#include "actors/ActorGroup.h"
#include "actors/BitmapText.h"
#include "actors/SpriteSequence.h"

class BPMDisplay : public ActorGroup {
 public:
  // Loads the digits and the label; placed at (530, 150), showing 0, phase 3.
  BPMDisplay();

  // Stores the range; the sweep restarts rising (or falling when the value shown is above
  // fHigh) for one second, and both parts tween over 0.5 s to yellow (fLow equal to fHigh) or red.
  void SetRange(float fLow, float fHigh);
  // The group and its parts; every second the phase advances (rising, high, falling, low); the
  // digits show the value of the phase as "%03.0f", from 44 pixels left of the display on
  // (right of the wheel's preview panel), zoomed down where more than three would reach the label.
  void Update(float fDeltaTime);

  // The tempo shown now and the phase: 0 rising, 1 high, 2 falling, 3 low.
  float GetShownValue() const { return m_fShownValue; }
  int GetPhase() const { return m_iPhase; }
  // The two parts, for their colours.
  const SpriteSequence& GetDigits() const { return m_sprDigits; }
  const BitmapText& GetLabel() const { return m_textLabel; }

 private:
  void PlaceDigits(int iCount);

  SpriteSequence m_sprDigits;
  BitmapText m_textLabel;
  float m_fDigitWidth = 0;  // one digit's frame, unzoomed
  float m_fShownValue = 0, m_fLow = 0, m_fHigh = 0;
  int m_iPhase = 3;
  float m_fPhaseTimer = 0;
};

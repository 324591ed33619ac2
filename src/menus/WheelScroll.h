// WheelScroll: how far a held Left or Right moves the song wheel. The press itself moves one
// song; after 0.35 s held the wheel moves on at 8 songs a second, rising evenly to 30 a second
// over the next 3 s of holding, and stops the moment the button is let go. Time is whatever
// clock the caller steps it with (seconds), so the curve is the same at any frame rate.
// Not for: reading buttons (the wheel hands it presses and releases) or drawing.
#pragma once

class WheelScroll {
 public:
  static constexpr float kDelay = 0.35f;         // held this long before the wheel moves on
  static constexpr float kStartRate = 8.0f;      // songs a second at first
  static constexpr float kTopRate = 30.0f;       // songs a second at the most
  static constexpr float kRampSeconds = 3.0f;    // from the start rate to the top rate

  // The button went down at fNow, in direction iDirection (-1 or +1). Returns the moves the
  // press itself makes: iDirection.
  int Press(int iDirection, float fNow);
  // The button came up: no more moves.
  void Release() { m_iDirection = 0; }
  bool IsHeld() const { return m_iDirection != 0; }
  // The moves owed since the last call (signed): 0 while not held or within the delay.
  int Update(float fNow);

  // Songs moved in all, after the press's own one, by a button held for fHeld seconds.
  static float MovesAfter(float fHeld);

 private:
  int m_iDirection = 0;
  float m_fPressedAt = 0;
  int m_iMovesMade = 0;  // of MovesAfter's, since the press
};

// PressTiming: the small words under the judgement that tell a press's timing: FAST or SLOW
// under a GREAT, GOOD or BAD, and with the player's Offsets option the press's offset in ms
// under every judged press. Shown as long as the judgement.
// Not for: judging (PlayerRules) or the judgement word itself (the Player).
#pragma once

#include "actors/BitmapText.h"
#include "gameplay/StepGrade.h"

class PressTiming {
 public:
  // The words hidden; bShowOffsets: the ms line is shown too.
  explicit PressTiming(bool bShowOffsets);
  // Centred on x, the word at y and the ms line under it.
  void SetXY(float fX, float fY);
  // A row judged grade by a press fOffsetSeconds from it (negative early): the words for it,
  // shown for fSeconds.
  void Set(StepGrade grade, float fOffsetSeconds, float fSeconds);
  // A miss: the words go.
  void Clear() { m_fTimeLeft = 0; }
  void Update(float fDeltaTime);
  void Draw();

  // What shows, for reading its state: "" when nothing does.
  const std::string& GetWord() const { return m_sWord; }
  const std::string& GetOffsetText() const { return m_sOffset; }
  bool IsShown() const { return m_fTimeLeft > 0; }

 private:
  bool m_bShowOffsets;
  float m_fTimeLeft = 0.0f;
  std::string m_sWord, m_sOffset;
  BitmapText m_textWord;
  BitmapText m_textOffset;
};

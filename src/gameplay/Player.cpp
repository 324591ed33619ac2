#include "gameplay/Player.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "song/GameContext.h"

namespace {

constexpr float COLUMN_SPACING = 64.0f;
constexpr float TARGET_Y = 96.0f;
constexpr float PIXELS_PER_BEAT = 70.0f;
constexpr float SCREEN_HEIGHT = 480.0f;
// Where BOOST throws an arrow whose formula divides by zero: far above the screen.
constexpr float BOOST_POLE_Y = -10000.0f;

// Arrows point left; each panel turns them to its own direction (clockwise on the screen).
float RotationOfBit(int iColumnBit) {
  constexpr float pi = std::numbers::pi_v<float>;
  switch (iColumnBit) {
    case 2: case 128: return pi / 4;
    case 4: case 256: return -pi / 2;
    case 8: case 512: return pi / 2;
    case 16: case 1024: return 3 * pi / 4;
    case 32: case 2048: return pi;
    default: return 0.0f;  // Left
  }
}

GameMode CurrentGameMode() { return CONTEXT ? CONTEXT->m_GameMode : GAME_MODE_SINGLE; }

}  // namespace

Player::Player(PlayerOptions options, int iPlayerNumber)
    : m_Options(options), m_iPlayerNumber(iPlayerNumber), m_Rules(options, CurrentGameMode(), *this) {
  for (int i = 0; i < m_Rules.GetNumColumns(); ++i) m_fColumnRotation[i] = RotationOfBit(m_Rules.GetColumnBit(i));
  for (int i = 0; i < MAX_COLUMNS; ++i) {
    m_GrayArrows[i].SetRotation(m_fColumnRotation[i]);
    m_GhostArrows[i].SetRotation(m_fColumnRotation[i]);
    m_HoldGhostArrows[i].SetRotation(m_fColumnRotation[i]);
    m_ColorArrows[i].SetRotation(m_fColumnRotation[i]);
  }
  SetX(320);
}

void Player::Load(const Steps& steps, bool bKeepFirstPad, bool bTakeSecondPad) {
  m_Rules.Load(steps, bKeepFirstPad, bTakeSecondPad);
}

void Player::SetX(float fX) {
  m_fFieldX = fX;
  const int n = m_Rules.GetNumColumns();
  const float fTargetY = m_Options.m_bReverseScroll ? SCREEN_HEIGHT - TARGET_Y : TARGET_Y;
  for (int i = 0; i < n; ++i) {
    const float cx = fX + (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * COLUMN_SPACING;
    m_GrayArrows[i].SetXY(cx, fTargetY);
    m_GhostArrows[i].SetXY(cx, fTargetY);
    m_HoldGhostArrows[i].SetXY(cx, fTargetY);
    m_ColorArrows[i].SetX(cx);
  }
}

void Player::Update(float fDeltaTime, float fSongBeat, float fMaxBeatDiff) {
  m_Rules.Update(fSongBeat, fMaxBeatDiff);
  const int n = m_Rules.GetNumColumns();
  for (int i = 0; i < n; ++i) m_GrayArrows[i].Update(fDeltaTime);
  for (int i = 0; i < n; ++i) m_ColorArrows[i].Update(fDeltaTime);
  for (int i = 0; i < n; ++i) {
    m_GhostArrows[i].Update(fDeltaTime);
    m_HoldGhostArrows[i].Update(fDeltaTime);
  }
}

void Player::Step(float fSongBeat, int iColumnBit, float fMaxBeatDiff) {
  m_Rules.Step(fSongBeat, iColumnBit, fMaxBeatDiff);
}

bool Player::IsColumnPressed(int iColumnBit) {
  if (!CONTEXT) return false;
  StepInput input;
  input.player = m_iPlayerNumber;
  input.columnBits = iColumnBit;
  return CONTEXT->IsStepPressed(input);
}

void Player::Draw() {
  const int n = m_Rules.GetNumColumns();
  const float fSongBeat = m_Rules.GetSongBeat();
  for (int i = 0; i < n; ++i) {
    m_GrayArrows[i].SetBeat(fSongBeat);
    m_GrayArrows[i].Draw();
  }
  // The lead-in draws the arrows as at beat 0 (the targets above are lit by the real beat).
  DrawNotes(std::max(fSongBeat, 0.0f));
  for (int i = 0; i < n; ++i) {
    m_GhostArrows[i].Draw();
    m_HoldGhostArrows[i].Draw();
  }
}

float Player::ScreenY(float fY) const {
  const float fScreenY = fY + TARGET_Y;
  return m_Options.m_bReverseScroll ? SCREEN_HEIGHT - fScreenY : fScreenY;
}

Player::ArrowPosition Player::GetArrowPosition(int iRow, float fSongBeat) const {
  float y = (RowToBeat(iRow) - fSongBeat) * PIXELS_PER_BEAT * m_Options.m_fSpeed;
  switch (m_Options.m_Effect) {
    case EFFECT_BOOST: {
      const float fDivisor = (y + 300) * 0.0020833334f;
      y = fDivisor == 0.0f ? BOOST_POLE_Y : y * 1.4f / fDivisor;
      break;
    }
    case EFFECT_WAVE: y += 15 * std::sin(y * 0.02631579f); break;
    case EFFECT_OFF: break;
  }
  float fFade = 1.0f;
  switch (m_Options.m_Appear) {
    case APPEAR_VISIBLE: fFade = 1.0f; break;
    case APPEAR_HIDDEN: fFade = (y - 100) * 0.005f; break;
    case APPEAR_SUDDEN: fFade = (SCREEN_HEIGHT - y - 280) * 0.005f; break;
    case APPEAR_STEALTH: fFade = 0.0f; break;
  }
  if (y < 0) fFade = 1.0f;
  return {y, ScreenY(y), fFade};
}

void Player::DrawNotes(float fSongBeat) {
  const int iFirstRow = std::max(BeatToRow(fSongBeat - 2), 0);
  const int iLastRow = std::min(BeatToRow(fSongBeat + 7), MAX_NOTE_ROWS - 1);
  DrawTaps(iFirstRow, iLastRow, fSongBeat);
  const std::vector<HoldNote>& holds = m_Rules.GetHolds();
  const std::vector<HoldResult>& states = m_Rules.GetHoldStates();
  for (size_t k = 0; k < holds.size(); ++k) {
    const HoldNote& hold = holds[k];
    const bool bEndInRange = hold.iEndRow >= iFirstRow && hold.iEndRow <= iLastRow;
    const bool bStartInRange = hold.iStartRow >= iFirstRow && hold.iStartRow <= iLastRow;
    const bool bSpansRange = hold.iStartRow < iFirstRow && hold.iEndRow > iLastRow;
    if (bEndInRange || bStartInRange || bSpansRange) DrawHold(hold, states[k], iFirstRow, iLastRow, fSongBeat);
  }
}

// Rows fully stepped PERFECT or GREAT vanish; GOOD, BAD and missed rows keep scrolling.
void Player::DrawTaps(int iFirstRow, int iLastRow, float fSongBeat) {
  const int n = m_Rules.GetNumColumns();
  for (int j = iFirstRow; j <= iLastRow; ++j) {
    const uint32_t taps = m_Rules.GetTapNotes(j);
    if (taps == 0) continue;
    const StepGrade grade = m_Rules.GetRowGrade(j);
    if (m_Rules.GetRemaining(j) == 0 && grade != GRADE_GOOD && grade != GRADE_BAD && grade != GRADE_MISS) continue;
    const ArrowPosition position = GetArrowPosition(j, fSongBeat);
    for (int i = 0; i < n; ++i) {
      if (!(taps & static_cast<uint32_t>(m_Rules.GetColumnBit(i)))) continue;
      ColorArrow& arrow = m_ColorArrows[i];
      arrow.SetY(position.fScreenY);
      arrow.SetBeat(j, fSongBeat);
      arrow.SetFade(position.fFade);
      arrow.Draw();
    }
  }
}

// The body row by row from the tail to the head (all rims, then all colours, green at the head
// to yellow at the tail), then the head; while held, the head sits on the target line and the
// body above the line is gone.
void Player::DrawHold(const HoldNote& hold, HoldResult state, int iFirstRow, int iLastRow, float fSongBeat) {
  if (state == HOLD_OK) return;
  const bool bActive = state == HOLD_ACTIVE;
  ColorArrow& arrow = m_ColorArrows[m_Rules.GetColumnOfBit(hold.iColumnBit)];
  arrow.ShowHoldFrame(bActive);
  const int iBodyFirst = std::max(hold.iStartRow, iFirstRow);
  const int iBodyLast = std::min(hold.iEndRow, iLastRow);
  for (int pass = 0; pass < 2; ++pass) {
    for (int j = iBodyLast; j >= iBodyFirst; --j) {
      const ArrowPosition position = GetArrowPosition(j, fSongBeat);
      if (bActive && position.fY < 0) continue;
      arrow.SetY(position.fScreenY);
      if (pass == 0) {
        arrow.SetFade(position.fFade);
        arrow.DrawGrayPart();
      } else {
        const int iLength = hold.iEndRow - hold.iStartRow;
        const float fToTail = iLength == 0 ? 0.0f : static_cast<float>(j - hold.iStartRow) / static_cast<float>(iLength);
        arrow.SetColorPartColor({fToTail, 1, 0, 1});
        arrow.SetFade(position.fFade);
        arrow.DrawColorPart();
      }
    }
  }
  const ArrowPosition head = GetArrowPosition(hold.iStartRow, fSongBeat);
  const float fHeadY = bActive && head.fY < 0 ? 0.0f : head.fY;
  arrow.SetY(ScreenY(fHeadY));
  arrow.SetBeat(hold.iStartRow, fSongBeat);
  arrow.SetColorPartColor({0, 1, 0, 1});
  arrow.SetFade(head.fFade);
  arrow.Draw();
}

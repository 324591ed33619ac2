/*
 * Shows one player's side of the gameplay screen, while m_Rules keeps the notes, grades, life and
 * song beat. Load gives the rules their steps and fetches the pictures those steps need; after
 * that, each frame is an Update, which runs the rules before the sprites, and a Draw, which reads
 * the beat and note states back from the rules. The judgement, combo, score, life and mine methods
 * only start timers, tweens and colours that later frames play out. Note positions are worked out
 * as pixels below the target line and mirrored for reverse scroll at the last moment, in ScreenY.
 */
#include "gameplay/Player.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Utils.h"
#include "sound/TarnSound.h"

namespace {

// Field geometry in pixels. Heights are those of normal scroll; reverse scroll subtracts them from
// SCREEN_HEIGHT, so the target line at 96 moves to 384.
constexpr float COLUMN_SPACING = 64.0f;
constexpr float TARGET_Y = 96.0f;
constexpr float PIXELS_PER_BEAT = 70.0f;
constexpr float SCREEN_HEIGHT = 480.0f;
// Where BOOST throws an arrow whose formula divides by zero: far above the screen.
constexpr float BOOST_POLE_Y = -10000.0f;

// Arrows point left; each panel turns them to its own direction (clockwise on the screen).
float RotationOfBit(int iColumnBit) {
  constexpr float pi = std::numbers::pi_v<float>;
  // A bit and the bit 64 times as large share an angle (2 and 128, 4 and 256), so matching panels
  // of the two pads look alike.
  switch (iColumnBit) {
    case 2:
    case 128: return pi / 4;
    case 4:
    case 256: return -pi / 2;
    case 8:
    case 512: return pi / 2;
    case 16:
    case 1024: return 3 * pi / 4;
    case 32:
    case 2048: return pi;
    default: return 0.0f;  // Left
  }
}

// One sheet serves three uses: the grades at frame grade - 1, the combo word, and the two hold
// results. Reordering its pictures means changing these frame numbers and the StepGrade arithmetic
// in SetJudgement.
constexpr char JUDGEMENT_TEXTURE[] = "Textures\\judgement 1x9.png";
constexpr unsigned COMBO_WORD_FRAME = 6;
constexpr unsigned HOLD_OK_FRAME = 7;
constexpr unsigned HOLD_NG_FRAME = 8;
constexpr float JUDGEMENT_SECONDS = 0.6f;
constexpr float JUDGEMENT_FRAME_Y = 240.0f;
constexpr float HOLD_JUDGEMENT_Y = 176.0f;
constexpr float PRESS_TIMING_Y = 290.0f;  // under the judgement and its combo
constexpr float LIFE_METER_Y = 30.0f;
constexpr float SCORE_Y = 440.0f;
constexpr float PILLS_LEFT_INSET = 27.0f;
constexpr ColorRGBA OPAQUE_WHITE = {1, 1, 1, 1};
constexpr ColorRGBA TRANSPARENT_WHITE = {1, 1, 1, 0};

// How high each pill of the meter is lifted, by its distance behind the bump's head.
constexpr float PILL_WAVE[17] = {0.3f, 0.7f, 1.0f, 0.7f, 0.3f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Animation is stopped because the frames of these sheets are separate pictures picked with
// SetState; left running, it would move off the chosen one.
void LoadStill(Sprite& sprite, const char* sTexture) {
  sprite.LoadFromTexture(sTexture);
  sprite.StopAnimating();
}

}  // namespace

// The rules must exist before the body runs, since the column count and bits come from them.
// BuildDisplays comes before SetX because it sets the height of the judgement frame, which SetX
// reads back and keeps.
Player::Player(PlayerOptions options, int iPlayerNumber, GameMode mode, const InputMapping* pMapping)
    : m_pMapping(pMapping),
      m_GameMode(mode),
      m_Options(options),
      m_iPlayerNumber(iPlayerNumber),
      m_Rules(options, mode, *this),
      m_PressTiming(options.m_bShowOffsets),
      m_Scroll(PIXELS_PER_BEAT) {
  m_Scroll.Set(m_Options, nullptr);
  // The rules are asked for bits of the mode's own columns only, while the loop below covers
  // MAX_COLUMNS sprites; it copies these angles, so it has to come second.
  for (int i = 0; i < m_Rules.GetNumColumns(); ++i) m_fColumnRotation[i] = RotationOfBit(m_Rules.GetColumnBit(i));
  for (int i = 0; i < MAX_COLUMNS; ++i) {
    m_GrayArrows[i].SetRotation(m_fColumnRotation[i]);
    m_GhostArrows[i].SetRotation(m_fColumnRotation[i]);
    m_HoldGhostArrows[i].SetRotation(m_fColumnRotation[i]);
    m_ColorArrows[i].SetRotation(m_fColumnRotation[i]);
  }
  BuildDisplays();
  SetX(320);
}

void Player::BuildDisplays() {
  // Reverse scroll swaps the judgement and the combo about the frame's centre: the judgement goes
  // from 20 above to 20 below, the number the other way.
  const float fSign = m_Options.m_bReverseScroll ? -1.0f : 1.0f;
  LoadStill(m_sprJudgement, JUDGEMENT_TEXTURE);
  m_sprJudgement.SetXY(0, -20 * fSign);
  LoadStill(m_sprComboLabel, JUDGEMENT_TEXTURE);
  m_sprComboLabel.SetState(COMBO_WORD_FRAME);
  m_sprComboLabel.SetZoom(1);
  // The word and the number start transparent and stay so until SetCombo gets a combo of at least
  // five.
  m_sprComboLabel.SetColor(TRANSPARENT_WHITE);
  m_sprComboLabel.SetXY(40, m_Options.m_bReverseScroll ? -20 : 22);
  m_ComboNumber.LoadFromSequenceFile("SpriteSequences\\MAX Numbers.seq");
  m_ComboNumber.SetColor(TRANSPARENT_WHITE);
  m_ComboNumber.SetXY(-40, 20 * fSign);
  // The three are members passed by address, with positions relative to the frame. Moving or
  // zooming the frame therefore carries them together, which SetX and the pop in SetJudgement rely
  // on.
  m_JudgementFrame.AddActor(&m_sprJudgement);
  m_JudgementFrame.AddActor(&m_sprComboLabel);
  m_JudgementFrame.AddActor(&m_ComboNumber);
  m_JudgementFrame.SetXY(320, JUDGEMENT_FRAME_Y);

  for (Sprite& sprite : m_sprHoldJudgements) LoadStill(sprite, JUDGEMENT_TEXTURE);
  LoadStill(m_sprLifeMeterFrame, "Textures\\Life Meter Frame.png");
  LoadStill(m_sprLifeMeterPills, "Textures\\Life Meter Pills 17x1.png");
  m_sprScoreFrame.LoadFromTexture("Textures\\Score Frame.png");
  m_ScoreText.LoadFromSequenceFile("SpriteSequences\\Bold Numbers.seq");
  // Nine blanks, the width OnScore formats to, so the text keeps its length when the first score
  // arrives.
  m_ScoreText.SetText("         ");
}

void Player::Load(const Steps& steps, bool bKeepFirstPad, bool bTakeSecondPad) {
  m_Rules.Load(steps, bKeepFirstPad, bTakeSecondPad);
  // Has to follow the rules' Load, because it asks them whether the new steps contain mines or
  // lifts.
  LoadNoteKinds();
}

void Player::SetX(float fX) {
  m_fFieldX = fX;
  const int n = m_Rules.GetNumColumns();
  const float fTargetY = m_Options.m_bReverseScroll ? SCREEN_HEIGHT - TARGET_Y : TARGET_Y;
  for (int i = 0; i < n; ++i) {
    // Centres the columns on fX: with five columns and fX 320 they stand at 192, 256, 320, 384 and
    // 448; with ten, the first is at 32.
    const float cx = fX + (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * COLUMN_SPACING;
    m_GrayArrows[i].SetXY(cx, fTargetY);
    m_GhostArrows[i].SetXY(cx, fTargetY);
    m_HoldGhostArrows[i].SetXY(cx, fTargetY);
    // Only x is set here: this arrow is reused for each note of its column, and the drawing code
    // gives it a new y every time.
    m_ColorArrows[i].SetX(cx);
  }
  const float fHoldJudgementY = m_Options.m_bReverseScroll ? SCREEN_HEIGHT - HOLD_JUDGEMENT_Y : HOLD_JUDGEMENT_Y;
  for (int i = 0; i < MAX_COLUMNS; ++i) {
    const float cx = fX + (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * COLUMN_SPACING;
    m_sprHoldJudgements[i].SetXY(cx, fHoldJudgementY);
  }
  // The score and the life meter are placed at a whole x, so 160.5 becomes 160; the arrows keep
  // the fraction.
  const float xi = std::trunc(fX);
  m_sprScoreFrame.SetXY(xi, SCORE_Y);
  m_ScoreText.SetXY(xi, SCORE_Y);
  m_sprLifeMeterFrame.SetXY(xi, LIFE_METER_Y);
  m_sprLifeMeterPills.SetXY(xi, LIFE_METER_Y);
  m_JudgementFrame.StartTween(0.0f, TweenNone);  // stops the pop where it stands
  m_JudgementFrame.SetXY(fX, m_JudgementFrame.GetY());
  m_PressTiming.SetXY(fX, PRESS_TIMING_Y);
}

void Player::Update(float fDeltaTime, float fSongBeat, float fMaxBeatDiff) {
  // The rules go first, so whatever they report during this call is already in place when the
  // sprites and timers below advance. A judgement set here thus loses this frame's time from its
  // 0.6 s at once.
  m_Rules.Update(fSongBeat, fMaxBeatDiff, fDeltaTime);
  const int n = m_Rules.GetNumColumns();
  for (int i = 0; i < n; ++i) m_GrayArrows[i].Update(fDeltaTime);
  for (int i = 0; i < n; ++i) m_ColorArrows[i].Update(fDeltaTime);
  for (int i = 0; i < n; ++i) {
    m_GhostArrows[i].Update(fDeltaTime);
    m_HoldGhostArrows[i].Update(fDeltaTime);
  }
  UpdateDisplays(fDeltaTime);
  UpdateMineBursts(fDeltaTime);
}

void Player::UpdateDisplays(float fDeltaTime) {
  // The judgement is hidden by colour, not skipped in Draw, because it is drawn as part of the
  // frame it shares with the combo. The time is put back to 0 so that it doesn't run ever further
  // below.
  m_fJudgementTimeLeft -= fDeltaTime;
  if (m_fJudgementTimeLeft < 0) {
    m_sprJudgement.SetColor(TRANSPARENT_WHITE);
    m_fJudgementTimeLeft = 0;
  }
  for (int i = 0; i < MAX_COLUMNS; ++i) {
    // Counts down until it is no longer positive and may rest slightly below 0; Draw tests for
    // more than 0, so that does no harm.
    if (m_fHoldJudgementTimesLeft[i] > 0) m_fHoldJudgementTimesLeft[i] -= fDeltaTime;
    m_sprHoldJudgements[i].Update(fDeltaTime);
  }
  m_sprScoreFrame.Update(fDeltaTime);
  m_ScoreText.Update(fDeltaTime);
  m_sprLifeMeterFrame.Update(fDeltaTime);
  m_sprLifeMeterPills.Update(fDeltaTime);
  m_JudgementFrame.Update(fDeltaTime);
  m_PressTiming.Update(fDeltaTime);
}

// A miss drops 60 pixels while it shows; any other grade pops from 1.35 times its size.
void Player::SetJudgement(StepGrade grade) {
  m_PressTiming.Clear();  // a judged press sets it again right after
  // The grade must be at least 1: the cast would turn the -1 of a zero grade into a huge frame
  // number.
  m_sprJudgement.SetState(static_cast<unsigned>(grade - 1));
  m_fJudgementTimeLeft = JUDGEMENT_SECONDS;
  const float y0 = m_Options.m_bReverseScroll ? 20.0f : -20.0f;
  if (grade == GRADE_MISS) {
    // The drop is centred on the usual place: -50 to 10 in normal scroll, -10 to 50 in reverse,
    // downward in both.
    m_sprJudgement.SetY(y0 - 30);
    m_sprJudgement.SetZoom(1);
    m_sprJudgement.SetColor(OPAQUE_WHITE);
    m_sprJudgement.StartTween(JUDGEMENT_SECONDS, TweenLinear);
    m_sprJudgement.SetTargetY(y0 + 30);
  } else {
    // Ends the drop of an earlier miss, which would otherwise go on pulling the sprite away from
    // the height set next.
    m_sprJudgement.StopTween();
    m_sprJudgement.SetY(y0);
    m_sprJudgement.SetColor(OPAQUE_WHITE);
    // The pop is given to the frame, not the sprite, so the combo swells along with the grade; it
    // lasts 0.12 s of the 0.6 s.
    m_JudgementFrame.SetZoom(1.35f);
    m_JudgementFrame.StartTween(JUDGEMENT_SECONDS * 0.2f, TweenLinear);
    m_JudgementFrame.SetTargetZoom(1);
  }
}

void Player::OnPressOffset(StepGrade grade, float fOffsetSeconds) {
  // Stays up as long as the judgement. SetJudgement clears it, so for the same press this call has
  // to come second.
  m_PressTiming.Set(grade, fOffsetSeconds, JUDGEMENT_SECONDS);
}

// NG sinks 20 pixels while it shows; OK shrinks from 1.5 times its size.
void Player::SetHoldJudgement(int iColumn, HoldResult result) {
  Sprite& sprite = m_sprHoldJudgements[iColumn];
  // Every result other than HOLD_OK gets the NG picture, so this is meant for holds that have
  // ended. iColumn is an index, not a column bit.
  sprite.SetState(result == HOLD_OK ? HOLD_OK_FRAME : HOLD_NG_FRAME);
  m_fHoldJudgementTimesLeft[iColumn] = JUDGEMENT_SECONDS;
  const float y = m_Options.m_bReverseScroll ? SCREEN_HEIGHT - HOLD_JUDGEMENT_Y : HOLD_JUDGEMENT_Y;
  if (result == HOLD_NG) {
    sprite.SetY(y - 10);
    sprite.SetZoom(1);
    sprite.StartTween(JUDGEMENT_SECONDS, TweenLinear);
    sprite.SetTargetY(y + 10);
  } else {
    sprite.SetY(y);
    sprite.SetZoom(1.5f);
    // The shrink takes 0.2 s, after which the word stands still for the rest of its 0.6 s.
    sprite.StartTween(JUDGEMENT_SECONDS / 3, TweenLinear);
    sprite.SetTargetZoom(1);
  }
}

// Combos of five and more show; the number grows with the combo and moves left as it grows,
// so that its right side stays near the label.
void Player::SetCombo(int n) {
  if (n > 4) {
    m_ComboNumber.SetColor(OPAQUE_WHITE);
    m_sprComboLabel.SetColor(OPAQUE_WHITE);
    m_ComboNumber.SetText(FormatString("%d", n));
    // A combo of 100 gives zoom 0.625 and x -28.75; 400 gives zoom 1 and x -40. The growth has no
    // upper limit.
    const float z = static_cast<float>(n) * 0.00125f + 0.5f;
    m_ComboNumber.SetZoom(z);
    m_ComboNumber.SetX(-40 - (z - 1) * 30);
    m_ComboNumber.SetY(m_Options.m_bReverseScroll ? -20 : 20);
  } else {
    m_ComboNumber.SetColor(TRANSPARENT_WHITE);
    m_sprComboLabel.SetColor(TRANSPARENT_WHITE);
  }
}

// Rounds to a whole number and pads on the left to nine characters, so the digits stay
// right-aligned as the score grows.
void Player::OnScore(float fScore) { m_ScoreText.SetText(FormatString("%9.0f", static_cast<double>(fScore))); }

// A full meter pulses dark gray to white, a low one pink to red.
void Player::OnLife(float fLife) {
  // The comparison is exact, so the full-meter pulse needs a life of precisely 1; 0.999 shows a
  // steady frame. A life of exactly 0.25 doesn't pulse either.
  if (fLife == 1.0f)
    m_sprLifeMeterFrame.SetEffectColorCycle(5, {0.2f, 0.2f, 0.2f, 1}, {1, 1, 1, 1});
  else if (fLife < 0.25f)
    m_sprLifeMeterFrame.SetEffectColorCycle(5, {1, 0.8f, 0.8f, 1}, {1, 0.2f, 0.2f, 1});
  else
    m_sprLifeMeterFrame.ClearEffect();
}

int Player::GetNumLifePills() const {
  const float fLife = m_Rules.GetLife();
  if (fLife <= 0) return 0;
  // Truncates, so a pill appears once its share is complete: with 17 pills a life of 0.5 gives 8.5
  // and shows 8, and a life below 1/17 shows none.
  return static_cast<int>(static_cast<float>(m_sprLifeMeterPills.GetNumStates()) * fLife);
}

// One pill per seventeenth of life, each its own picture, with a bump of five pills running
// left to right once a beat, higher the fuller the meter.
void Player::DrawLifeMeter() {
  // The beat is negative during the lead-in; holding it at 0 keeps the phase, and with it the
  // table index below, from going negative.
  const float b = std::max(m_Rules.GetSongBeat(), 0.0f);
  // The phase runs from 0 to 17, since rounding can reach the top; the remainder taken below folds
  // 17 onto 0. Beat 2.5 gives 8.5, rounded to 9.
  const int iPhase = RoundToInt((b - std::trunc(b)) * 17);
  m_sprLifeMeterFrame.Draw();
  const float x0 = m_sprLifeMeterFrame.GetX() - m_sprLifeMeterFrame.GetScaledWidth() * 0.5f + PILLS_LEFT_INSET;
  // The spacing is cut to whole pixels, so the gaps between pills are equal.
  const int iStep = static_cast<int>(m_sprLifeMeterPills.GetScaledWidth());
  const float fLife = m_Rules.GetLife();
  const int iCount = GetNumLifePills();
  for (int i = 0; i < iCount; ++i) {
    m_sprLifeMeterPills.SetState(static_cast<unsigned>(i));
    m_sprLifeMeterPills.SetX(x0 + static_cast<float>(i * iStep));
    // Adding 17 keeps the index from going negative for pills ahead of the bump. At phase 9, pill
    // 7 reads entry 2, which is 1.0, and rises 8 pixels at full life or 4 at half.
    m_sprLifeMeterPills.SetY(LIFE_METER_Y -
                             static_cast<float>(RoundToInt(PILL_WAVE[(iPhase - i + 17) % 17] * fLife * 8)));
    m_sprLifeMeterPills.Draw();
  }
}

void Player::Step(float fSongBeat, int iColumnBit, float fMaxBeatDiff) {
  m_Rules.Step(fSongBeat, iColumnBit, fMaxBeatDiff);
}

bool Player::IsColumnPressed(int iColumnBit) {
  // Without a mapping no panel counts as held, so such a field can still be updated and drawn.
  if (m_pMapping == nullptr) return false;
  StepInput input;
  input.player = m_iPlayerNumber;
  input.columnBits = iColumnBit;
  return m_pMapping->IsStepPressed(m_GameMode, input);
}

void Player::Draw() {
  // Drawn back to front: targets, notes, flashes and glows, bursts, then the displays. The order
  // is what puts a flash over the arrow that caused it and the judgement over the notes.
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
  DrawMineBursts();
  for (int i = 0; i < MAX_COLUMNS; ++i)
    if (m_fHoldJudgementTimesLeft[i] > 0) m_sprHoldJudgements[i].Draw();
  m_ScoreText.Draw();
  m_sprScoreFrame.Draw();
  DrawLifeMeter();
  m_JudgementFrame.Draw();
  m_PressTiming.Draw();
}

float Player::ScreenY(float fY) const {
  // An fY of 0 is the target line, at 96 or, reversed, 384; an fY of 100 lands at 196 or 284.
  const float fScreenY = fY + TARGET_Y;
  return m_Options.m_bReverseScroll ? SCREEN_HEIGHT - fScreenY : fScreenY;
}

// The effect changes the distance first and the fade is taken from the changed distance, so arrows
// fade by where they appear. Both work before mirroring, which makes them the same in either
// scroll direction.
Player::ArrowPosition Player::GetArrowPosition(int iRow, float fSongBeat) const {
  float y = m_Scroll.PixelsBelow(iRow, fSongBeat, m_fTimingSeconds);
  switch (m_Options.m_Effect) {
    case EFFECT_BOOST: {
      // The factor is 1/480. A distance of 0 stays 0, 180 becomes 252 and 420 becomes 392: far
      // arrows are squeezed together and speed up as they near the target.
      const float fDivisor = (y + 300) * 0.0020833334f;
      y = fDivisor == 0.0f ? BOOST_POLE_Y : y * 1.4f / fDivisor;
      break;
    }
    // Shifts an arrow by at most 15 pixels and by nothing on the target line, so timing still
    // reads true there. The slope stays positive, so rows keep their order.
    case EFFECT_WAVE: y += 15 * std::sin(y * 0.02631579f); break;
    case EFFECT_OFF: break;
  }
  float fFade = 1.0f;
  switch (m_Options.m_Appear) {
    case APPEAR_VISIBLE: fFade = 1.0f; break;
    // HIDDEN goes from 1 at 300 pixels to 0 at 100; SUDDEN below goes from 0 at 200 pixels to 1 at
    // the target. Neither is limited to 0 to 1 here, so users of the fade that need that range
    // must clamp it.
    case APPEAR_HIDDEN: fFade = (y - 100) * 0.005f; break;
    case APPEAR_SUDDEN: fFade = (SCREEN_HEIGHT - y - 280) * 0.005f; break;
    case APPEAR_STEALTH: fFade = 0.0f; break;
  }
  // Past the target line an arrow is fully visible whatever the option, even with STEALTH.
  if (y < 0) fFade = 1.0f;
  return {y, ScreenY(y), fFade};
}

void Player::DrawNotes(float fSongBeat) {
  float fFirstBeat, fLastBeat;
  m_Scroll.GetDrawnBeats(fSongBeat, m_fTimingSeconds, 2, 7, fFirstBeat, fLastBeat);
  // The range can reach before the song's first row or past the last possible one, so both ends
  // are cut to valid rows.
  const int iFirstRow = std::max(BeatToRow(fFirstBeat), 0);
  const int iLastRow = std::min(BeatToRow(fLastBeat), MAX_NOTE_ROWS - 1);
  DrawTaps(iFirstRow, iLastRow, fSongBeat);
  const std::vector<HoldNote>& holds = m_Rules.GetHolds();
  const std::vector<HoldResult>& states = m_Rules.GetHoldStates();
  // The holds, their states and the roll lives are parallel lists: index k means the same hold in
  // each.
  for (size_t k = 0; k < holds.size(); ++k) {
    const HoldNote& hold = holds[k];
    const bool bEndInRange = hold.iEndRow >= iFirstRow && hold.iEndRow <= iLastRow;
    const bool bStartInRange = hold.iStartRow >= iFirstRow && hold.iStartRow <= iLastRow;
    // A long hold can have both ends outside the drawn range; without this test its body would
    // vanish while its middle crosses the screen.
    const bool bSpansRange = hold.iStartRow < iFirstRow && hold.iEndRow > iLastRow;
    if (bEndInRange || bStartInRange || bSpansRange)
      DrawHold(hold, states[k], iFirstRow, iLastRow, fSongBeat, m_Rules.GetRollLives()[k]);
  }
  DrawNoteKinds(iFirstRow, iLastRow, fSongBeat);
}

// Rows fully stepped PERFECT or GREAT vanish; GOOD, BAD and missed rows keep scrolling.
void Player::DrawTaps(int iFirstRow, int iLastRow, float fSongBeat) {
  const int n = m_Rules.GetNumColumns();
  const std::vector<PlayRow>& rows = m_Rules.GetRows();
  // Stopping at the first row past the range relies on the rows being in ascending order.
  for (size_t r = m_Rules.FindFirstRowFrom(iFirstRow); r < rows.size() && rows[r].iRow <= iLastRow; ++r) {
    const int j = rows[r].iRow;
    const uint32_t taps = rows[r].taps;
    const StepGrade grade = rows[r].grade;
    // A partly stepped row is still drawn whole: remaining decides whether the row shows, but the
    // arrows come from taps.
    if (rows[r].remaining == 0 && grade != GRADE_GOOD && grade != GRADE_BAD && grade != GRADE_MISS) continue;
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

// The body piece by piece from the tail to the head, one piece on the tail and one on every
// eighth of a beat counted from the head (all rims, then all colours, green at the head to
// yellow at the tail), then the head; while held, the head sits on the target line and the body
// above the line is gone.
void Player::DrawHold(const HoldNote& hold, HoldResult state, int iFirstRow, int iLastRow, float fSongBeat,
                      float fRollLife) {
  if (state == HOLD_OK) return;
  const bool bActive = state == HOLD_ACTIVE;
  ColorArrow& arrow = m_ColorArrows[m_Rules.GetColumnOfBit(hold.iColumnBit)];
  arrow.ShowHoldFrame(bActive);
  const int iBodyFirst = std::max(hold.iStartRow, iFirstRow);
  const int iBodyLast = std::min(hold.iEndRow, iLastRow);
  // The last piece on an eighth counted from the head; before it the tail's own piece, when the
  // tail is in range and off those eighths.
  const int iPastEighth = ((iBodyLast - hold.iStartRow) % ROWS_PER_EIGHTH + ROWS_PER_EIGHTH) % ROWS_PER_EIGHTH;
  // With 24 rows to an eighth, say, a hold from row 10 to 70 has 12 rows past its last eighth, so
  // the pieces fall on 70, 58, 34 and 10. Counting from the head keeps them fixed to the hold as
  // it scrolls, not to the edge of the range.
  const int iLastOnEighth = iBodyLast - iPastEighth;
  const int iFirstPiece = iBodyLast == hold.iEndRow ? iBodyLast : iLastOnEighth;
  // Neighbouring pieces can overlap, so the rims are finished first; drawn together, each piece's
  // rim would cover the colour of the one before it.
  for (int pass = 0; pass < 2; ++pass) {
    for (int j = iFirstPiece; j >= iBodyFirst; j = j > iLastOnEighth ? iLastOnEighth : j - ROWS_PER_EIGHTH) {
      const ArrowPosition position = GetArrowPosition(j, fSongBeat);
      if (bActive && position.fY < 0) continue;
      arrow.SetY(position.fScreenY);
      if (pass == 0) {
        arrow.SetFade(position.fFade);
        arrow.DrawGrayPart();
      } else {
        const int iLength = hold.iEndRow - hold.iStartRow;
        // A hold of no length would divide by zero; it takes the head's colour instead.
        const float fToTail =
            iLength == 0 ? 0.0f : static_cast<float>(j - hold.iStartRow) / static_cast<float>(iLength);
        arrow.SetColorPartColor(HoldBodyColor(hold, j, fToTail, fRollLife));
        arrow.SetFade(position.fFade);
        arrow.DrawColorPart();
      }
    }
  }
  // The head is drawn even when its row has left the range, because a running hold keeps it on the
  // target line. Its fade comes from the true position, which is 1 once past the line.
  const ArrowPosition head = GetArrowPosition(hold.iStartRow, fSongBeat);
  const float fHeadY = bActive && head.fY < 0 ? 0.0f : head.fY;
  arrow.SetY(ScreenY(fHeadY));
  arrow.SetBeat(hold.iStartRow, fSongBeat);
  // The same green HoldBodyColor gives a plain hold at its head, so head and body join without a
  // seam.
  arrow.SetColorPartColor({0, 1, 0, 1});
  arrow.SetFade(head.fFade);
  arrow.Draw();
}

ColorRGBA Player::HoldBodyColor(const HoldNote& hold, int j, float fToTail, float fRollLife) {
  if (!hold.bRoll) return {fToTail, 1, 0, 1};
  // A roll dims as its life runs out, from full brightness to 0.45; half a life gives 0.725.
  const float f = 0.45f + 0.55f * std::clamp(fRollLife, 0.0f, 1.0f);
  // The stripes change every eighth counted from the head, so they travel with the roll. A tail
  // piece between two eighths takes the stripe it lies in.
  const bool bStripe = ((j - hold.iStartRow) / ROWS_PER_EIGHTH) % 2 == 0;
  return bStripe ? ColorRGBA{f, 0.55f * f, f, 1} : ColorRGBA{0.6f * f, f, f, 1};
}

namespace {

constexpr char MINE_TEXTURE[] = "Textures\\Mine 4x1.png";
constexpr char MINE_BURST_TEXTURE[] = "Textures\\Mine Explosion.png";
constexpr char MINE_SOUND[] = "Sounds\\Mine.ogg";
constexpr char LIFT_TEXTURE[] = "Textures\\Lift Arrow.png";
constexpr float MINE_BURST_SECONDS = 0.3f;

}  // namespace

void Player::LoadNoteKinds() {
  // Pictures are fetched only for kinds the steps contain. Fakes need none, being drawn with the
  // tap arrows.
  if (!m_Rules.GetMines().empty()) {
    LoadStill(m_sprMine, MINE_TEXTURE);
    for (Sprite& burst : m_sprMineBursts) LoadStill(burst, MINE_BURST_TEXTURE);
    if (AUDIO != nullptr) m_soundMine.AddSound(MINE_SOUND);  // a field drawn without sound plays none
  }
  if (!m_Rules.GetLifts().empty()) LoadStill(m_sprLift, LIFT_TEXTURE);
}

void Player::OnMineHit(int iColumn) {
  m_fMineBurstTimesLeft[iColumn] = MINE_BURST_SECONDS;
  // The list is empty when no audio was present at loading, so the hit then shows its burst in
  // silence.
  if (m_soundMine.GetNumSounds() > 0) m_soundMine.PlayRandom();
}

void Player::UpdateMineBursts(float fDeltaTime) {
  for (float& fLeft : m_fMineBurstTimesLeft) fLeft = std::max(fLeft - fDeltaTime, 0.0f);
}

// A burst grows from the target's size to twice it and fades as it goes.
void Player::DrawMineBursts() {
  for (int i = 0; i < m_Rules.GetNumColumns(); ++i) {
    if (m_fMineBurstTimesLeft[i] <= 0) continue;
    // Runs from 1 down to 0: halfway, with 0.15 s left, the burst has zoom 1.5 and alpha 0.5.
    const float fLeft = m_fMineBurstTimesLeft[i] / MINE_BURST_SECONDS;
    Sprite& burst = m_sprMineBursts[i];
    // The place is read from the target arrow at each draw, so SetX need not move the bursts.
    burst.SetXY(m_GrayArrows[i].GetX(), m_GrayArrows[i].GetY());
    burst.SetZoom(2.0f - fLeft);
    burst.SetColor({1, 1, 1, fLeft});
    burst.Draw();
  }
}

// Fakes as the taps they show, never taken away; mines not exploded, their pulse stepped four
// times a beat; lifts until they are taken PERFECT or GREAT, turned to their column.
void Player::DrawNoteKinds(int iFirstRow, int iLastRow, float fSongBeat) {
  const int n = m_Rules.GetNumColumns();
  const std::vector<NoteRows::Row>& fakes = m_Rules.GetFakes();
  // The binary search needs the fakes sorted by row, as does the loop's stop at iLastRow.
  auto fake = std::lower_bound(fakes.begin(), fakes.end(), iFirstRow,
                               [](const NoteRows::Row& row, int iRow) { return row.row < iRow; });
  for (; fake != fakes.end() && fake->row <= iLastRow; ++fake) {
    const ArrowPosition position = GetArrowPosition(fake->row, fSongBeat);
    for (int i = 0; i < n; ++i) {
      if (!(fake->bits & static_cast<uint32_t>(m_Rules.GetColumnBit(i)))) continue;
      ColorArrow& arrow = m_ColorArrows[i];
      arrow.SetY(position.fScreenY);
      arrow.SetBeat(fake->row, fSongBeat);
      arrow.SetFade(position.fFade);
      arrow.Draw();
    }
  }
  // Converting a negative float to unsigned is undefined, hence the floor at 0. Beat 1.3 gives
  // 5.2, cut to 5, so frame 1.
  const unsigned uMineFrame = static_cast<unsigned>(std::max(fSongBeat, 0.0f) * 4) % 4;
  for (const PlayMine& mine : m_Rules.GetMines()) {
    if (mine.iRow < iFirstRow || mine.iRow > iLastRow || mine.result == MINE_HIT) continue;
    const ArrowPosition position = GetArrowPosition(mine.iRow, fSongBeat);
    const int iColumn = m_Rules.GetColumnOfBit(mine.iColumnBit);
    m_sprMine.SetState(uMineFrame);
    m_sprMine.SetXY(m_GrayArrows[iColumn].GetX(), position.fScreenY);
    // The fade can leave the range of an alpha: HIDDEN gives 1.5 at 400 pixels and -0.5 at the
    // target line.
    m_sprMine.SetColor({1, 1, 1, std::clamp(position.fFade, 0.0f, 1.0f)});
    m_sprMine.Draw();
  }
  for (const PlayLift& lift : m_Rules.GetLifts()) {
    if (lift.iRow < iFirstRow || lift.iRow > iLastRow || lift.grade == GRADE_PERFECT || lift.grade == GRADE_GREAT)
      continue;
    const ArrowPosition position = GetArrowPosition(lift.iRow, fSongBeat);
    const int iColumn = m_Rules.GetColumnOfBit(lift.iColumnBit);
    // One sprite serves the lifts of every column, so its angle must be set anew for each.
    m_sprLift.SetRotation(m_fColumnRotation[iColumn]);
    m_sprLift.SetXY(m_GrayArrows[iColumn].GetX(), position.fScreenY);
    m_sprLift.SetColor({1, 1, 1, std::clamp(position.fFade, 0.0f, 1.0f)});
    m_sprLift.Draw();
  }
}

// Player: one player's note field during play: the target arrows, the arrows and holds that
// scroll up to them (speed, BOOST and WAVE, the appearance fades, reverse scroll), the flashes
// over the targets and the glow of held holds, and the displays around them: the judgement word
// with the combo under it, the OK and NG labels over the columns, the life meter and the score;
// mines (and the burst and sound of one exploding), lifts, fakes and the striped body of rolls.
// All of it sits on top of the rules of play (PlayerRules), which judge the presses and keep
// the combo, life and score as numbers.
// Not for: the song clock or reading input (WindowDancing hands in the beat and the presses).
#pragma once

#include "actors/ActorGroup.h"
#include "actors/ColorArrow.h"
#include "actors/GrayArrow.h"
#include "actors/Sprite.h"
#include "actors/SpriteSequence.h"
#include "gameplay/GhostArrow.h"
#include "gameplay/HoldGhostArrow.h"
#include "gameplay/PlayerRules.h"
#include "gameplay/PressTiming.h"
#include "gameplay/ScrollSpeed.h"
#include "input/InputMapping.h"
#include "sound/SoundSet.h"

class Player : private PlayerRules::Listener {
 public:
  // Builds every arrow for the game mode, turned by its column, then places the field at x 320.
  // iPlayerNumber 0 or 1. The held buttons are read through pMapping (none held without one).
  Player(PlayerOptions options, int iPlayerNumber, GameMode mode = GAME_MODE_SINGLE,
         const InputMapping* pMapping = nullptr);

  // Copies the pattern in (see PlayerRules::Load). Call once, before the first Update.
  void Load(const Steps& steps, bool bKeepFirstPad, bool bTakeSecondPad);
  // The pattern's tempo map, which the C and M speeds read (without one they move as x1).
  void SetTiming(const TimingData* pTiming) { m_Scroll.Set(m_Options, pTiming); }
  // The song time on that map's clock the next Update's beat was read at (C speeds place the
  // arrows by it).
  void SetTimingSeconds(float fSeconds) { m_fTimingSeconds = fSeconds; }
  const ScrollSpeed& GetScrollSpeed() const { return m_Scroll; }
  // Centres the play area on x: columns 64 apart, targets at y 96 (384 reversed), the OK and NG
  // labels at 176 (304), life meter at (x truncated, 30), score at (x truncated, 440), the
  // judgement frame at (x, 240) with its tween stopped.
  void SetX(float fX);
  // Misses and holds at fSongBeat with a window of fMaxBeatDiff beats, then every actor, the
  // judgement timers (a judgement is made transparent once its 0.6 s have run out) and the
  // displays.
  void Update(float fDeltaTime, float fSongBeat, float fMaxBeatDiff);
  // Targets, taps and holds from two beats behind to seven ahead, flashes and glows, the OK and
  // NG labels still showing, the score, the life meter and the judgement frame.
  void Draw();
  // A press of a column bit of this player at fSongBeat (see PlayerRules::Step).
  void Step(float fSongBeat, int iColumnBit, float fMaxBeatDiff);
  // A release of a column bit of this player at fSongBeat (see PlayerRules::Lift).
  void Lift(float fSongBeat, int iColumnBit, float fMaxBeatDiff) { m_Rules.Lift(fSongBeat, iColumnBit, fMaxBeatDiff); }
  // The counts of the play so far, the max combo and the score.
  void GetResults(PlayerResults& results) const { m_Rules.GetResults(results); }

  // 0.5 at the start, 1 full, no lower limit (WindowDancing fails the song by it).
  float GetLife() const { return m_Rules.GetLife(); }
  // The centre x given to SetX.
  float GetFieldX() const { return m_fFieldX; }
  // The rules of play: combo, score, the pattern's rows and holds as they stand.
  const PlayerRules& GetRules() const { return m_Rules; }

  // The displays, for reading their state (positions, colours, frames, texts).
  const ActorGroup& GetJudgementFrame() const { return m_JudgementFrame; }
  const Sprite& GetJudgement() const { return m_sprJudgement; }
  const Sprite& GetComboLabel() const { return m_sprComboLabel; }
  const PressTiming& GetPressTiming() const { return m_PressTiming; }
  const SpriteSequence& GetComboNumber() const { return m_ComboNumber; }
  const Sprite& GetHoldJudgement(int iColumn) const { return m_sprHoldJudgements[iColumn]; }
  const Sprite& GetLifeMeterFrame() const { return m_sprLifeMeterFrame; }
  const SpriteSequence& GetScoreText() const { return m_ScoreText; }
  // The number of pills DrawLifeMeter draws for the life as it stands (0 when the life is 0 or
  // less).
  int GetNumLifePills() const;

 private:
  const InputMapping* m_pMapping;
  GameMode m_GameMode;
  struct ArrowPosition {
    float fY;        // distance below the target line after the effect, before mirroring
    float fScreenY;  // on the screen, mirrored with reverse scroll
    float fFade;
  };
  ArrowPosition GetArrowPosition(int iRow, float fSongBeat) const;
  float ScreenY(float fY) const;
  void DrawNotes(float fSongBeat);
  void DrawTaps(int iFirstRow, int iLastRow, float fSongBeat);
  void DrawHold(const HoldNote& hold, HoldResult state, int iFirstRow, int iLastRow, float fSongBeat,
                float fRollLife = 1.0f);
  // The colour of a hold's body piece on row j, fToTail of the way to the tail: green to yellow;
  // a roll's in stripes of an eighth, brighter, dimming as its life runs down.
  static ColorRGBA HoldBodyColor(const HoldNote& hold, int j, float fToTail, float fRollLife);
  // Mines, lifts and fakes in the rows drawn; the bursts of exploded mines over the targets.
  void LoadNoteKinds();
  void DrawNoteKinds(int iFirstRow, int iLastRow, float fSongBeat);
  void UpdateMineBursts(float fDeltaTime);
  void DrawMineBursts();
  void OnMineHit(int iColumn) override;

  void OnColumnStepped(int iColumn) override { m_GrayArrows[iColumn].Step(); }
  void OnColumnFlash(int iColumn, StepGrade grade) override { m_GhostArrows[iColumn].Flash(grade); }
  void OnHoldHeld(int iColumn) override { m_HoldGhostArrows[iColumn].SetHeld(); }
  bool IsColumnPressed(int iColumnBit) override;
  void OnJudgement(StepGrade grade) override { SetJudgement(grade); }
  void OnPressOffset(StepGrade grade, float fOffsetSeconds) override;
  void OnHoldJudgement(int iColumn, HoldResult result) override { SetHoldJudgement(iColumn, result); }
  void OnCombo(int n) override { SetCombo(n); }
  void OnScore(float fScore) override;
  void OnLife(float fLife) override;

  void BuildDisplays();
  void SetJudgement(StepGrade grade);
  void SetHoldJudgement(int iColumn, HoldResult result);
  void SetCombo(int n);
  void UpdateDisplays(float fDeltaTime);
  void DrawLifeMeter();

  PlayerOptions m_Options;
  int m_iPlayerNumber;
  PlayerRules m_Rules;
  float m_fFieldX = 0.0f;
  float m_fColumnRotation[MAX_COLUMNS] = {};
  ColorArrow m_ColorArrows[MAX_COLUMNS];
  GrayArrow m_GrayArrows[MAX_COLUMNS];
  GhostArrow m_GhostArrows[MAX_COLUMNS];
  HoldGhostArrow m_HoldGhostArrows[MAX_COLUMNS];

  ActorGroup m_JudgementFrame;  // the judgement, the combo label and the combo number
  Sprite m_sprJudgement;
  Sprite m_sprComboLabel;
  SpriteSequence m_ComboNumber;
  float m_fJudgementTimeLeft = 0.0f;
  PressTiming m_PressTiming;  // FAST / SLOW and the ms under the judgement
  ScrollSpeed m_Scroll;
  float m_fTimingSeconds = 0.0f;
  Sprite m_sprHoldJudgements[MAX_COLUMNS];
  float m_fHoldJudgementTimesLeft[MAX_COLUMNS] = {};
  Sprite m_sprLifeMeterFrame;
  Sprite m_sprLifeMeterPills;
  Sprite m_sprScoreFrame;
  SpriteSequence m_ScoreText;

  Sprite m_sprMine;  // loaded only for a pattern with mines, as are the bursts and the sound
  Sprite m_sprMineBursts[MAX_COLUMNS];
  float m_fMineBurstTimesLeft[MAX_COLUMNS] = {};
  SoundSet m_soundMine;
  Sprite m_sprLift;  // loaded only for a pattern with lifts
};

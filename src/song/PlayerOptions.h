// PlayerOptions: how one player's arrows look and move (speed, scroll effects, appearance, arrow
// turning, reverse scroll, hold notes on or off), set on the player options screen and read by
// the note field. Lives only for the run; never saved.
// Not for: what each option does to the arrows (the note field and the judging).
#pragma once

#include <cstdint>

enum EffectType : int32_t { EFFECT_OFF = 0, EFFECT_BOOST = 1, EFFECT_WAVE = 2 };
enum AppearType : int32_t {
  APPEAR_VISIBLE = 0,
  APPEAR_HIDDEN = 1,
  APPEAR_SUDDEN = 2,
  APPEAR_STEALTH = 3,
};
enum TurnType : int32_t {
  TURN_OFF = 0,
  TURN_MIRROR = 1,
  TURN_LEFT = 2,
  TURN_RIGHT = 3,
  TURN_SHUFFLE = 4,
};
// How m_fSpeed is read: a multiplier of the song's scroll, a constant tempo (C), or the tempo the
// pattern's highest tempo is made to move at (M).
enum SpeedKind : int32_t { SPEED_X = 0, SPEED_C = 1, SPEED_M = 2 };
enum ColorType : int32_t { COLOR_FLAT = 0, COLOR_ARCADE = 1, COLOR_NOTE = 2 };

struct PlayerOptions {
  SpeedKind m_SpeedKind = SPEED_X;
  float m_fSpeed = 1.0f;  // x: the multiplier; C and M: the tempo in beats per minute
  EffectType m_Effect = EFFECT_OFF;
  AppearType m_Appear = APPEAR_VISIBLE;
  TurnType m_Turn = TURN_OFF;
  bool m_bLittle = false;
  bool m_bReverseScroll = false;
  ColorType m_Color = COLOR_FLAT;
  bool m_bFreezes = true;  // hold notes are played
  bool m_bShowOffsets = false;  // each judged press's offset in ms under the judgement
};

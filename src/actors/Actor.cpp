/*
 * Holds an actor's placement and colours, moves them over time and turns them into a world
 * transform and draw colours. Update runs the effect clock and then writes the tween's progress
 * into the live fields; a drawing class brackets its output with BeginDraw and EndDraw and asks
 * GetDrawColors for the colours. Effects are worked out at draw time and leave the live fields
 * alone. The colour effects keep their two colours in the tween's start and target states, so
 * tween calls and effect calls can change each other's values.
 */
#include "actors/Actor.h"

#include <algorithm>
#include <cmath>

#include "base/Utils.h"
#include "graphics/TarnScreen.h"

namespace {

const ColorRGBA kOpaqueWhite = {1.0f, 1.0f, 1.0f, 1.0f};
const float kPi = 3.14159265358979f;

float Lerp(float from, float to, float p) { return from + p * (to - from); }

// Angles are blended as plain numbers, so a tween from 0 to 2 pi makes a full turn instead of
// standing still.
ActorTweenState LerpState(const ActorTweenState& from, const ActorTweenState& to, float p) {
  ActorTweenState result;
  result.m_fX = Lerp(from.m_fX, to.m_fX, p);
  result.m_fY = Lerp(from.m_fY, to.m_fY, p);
  result.m_fRotationX = Lerp(from.m_fRotationX, to.m_fRotationX, p);
  result.m_fRotationY = Lerp(from.m_fRotationY, to.m_fRotationY, p);
  result.m_fRotationZ = Lerp(from.m_fRotationZ, to.m_fRotationZ, p);
  result.m_fZoomX = Lerp(from.m_fZoomX, to.m_fZoomX, p);
  result.m_fZoomY = Lerp(from.m_fZoomY, to.m_fZoomY, p);
  for (int i = 0; i < 4; ++i) result.m_colorDiffuse[i] = LerpColor(from.m_colorDiffuse[i], to.m_colorDiffuse[i], p);
  result.m_colorGlow = LerpColor(from.m_colorGlow, to.m_colorGlow, p);
  return result;
}

}  // namespace

Actor::Actor() { Init(); }

void Actor::Init() {
  m_fWidth = m_fHeight = 0.0f;
  m_fX = m_fY = 0.0f;
  m_fRotationX = m_fRotationY = m_fRotationZ = 0.0f;
  m_fZoomX = m_fZoomY = 1.0f;
  for (ColorRGBA& color : m_colorDiffuse) color = kOpaqueWhite;
  m_colorGlow = ColorRGBA();
  // Has to follow the assignments above, because CurrentState copies the live fields.
  m_TweenStart = m_TweenTarget = CurrentState();
  m_iTweenType = TweenNone;
  m_fTweenDuration = m_fTweenElapsed = 0.0f;
  m_iEffect = EFFECT_NONE;
  m_fEffectPosition = 0.0f;
  m_bEffectRising = true;
  m_fEffectRate = 1.0f;
  m_fRockAmplitude = 0.2f;
  m_fRockPeriod = 2.0f;
  m_fRockElapsed = 0.0f;
  m_fShakeMagnitude = 5.0f;
}

void Actor::Draw() {}

// The effect position swings between 0 and 1 and is clamped at each end, dropping the overshoot.
// At rate 1, position 0.9 and a step of 0.2 give 1.0 and a change of direction; the next such step
// gives 0.8.
void Actor::Update(const float& fDeltaTime) {
  switch (m_iEffect) {
    case EFFECT_FLASH:
    case EFFECT_COLOR_CYCLE:
    case EFFECT_GLOW_PULSE: {
      const float fStep = fDeltaTime * m_fEffectRate;
      if (m_bEffectRising) {
        m_fEffectPosition += fStep;
        if (m_fEffectPosition > 1.0f) {
          m_fEffectPosition = 1.0f;
          m_bEffectRising = false;
        }
      } else {
        m_fEffectPosition -= fStep;
        if (m_fEffectPosition < 0.0f) {
          m_fEffectPosition = 0.0f;
          m_bEffectRising = true;
        }
      }
      break;
    }
    case EFFECT_ROCK:
      m_fRockElapsed += fDeltaTime;
      // Taking off one period keeps the remainder, so the swing goes on smoothly: with period 2, a
      // clock of 2.2 becomes 0.2, which has the same sine.
      if (m_fRockElapsed > m_fRockPeriod) m_fRockElapsed -= m_fRockPeriod;
      break;
    default: break;
  }

  if (m_iTweenType == TweenNone) return;
  float p = 0.0f;
  // When the step reaches the end, the exact target is applied once, and the cleared type makes
  // later updates return above.
  if (StepTween(m_iTweenType, m_fTweenDuration, m_fTweenElapsed, fDeltaTime, p))
    ApplyState(LerpState(m_TweenStart, m_TweenTarget, p));
  else
    ApplyState(m_TweenTarget);
}

// With duration 2, elapsed 0.5 and a step of 0.5, the fraction is 0.5: linear gives 0.5,
// decelerate about 0.71, accelerate 0.25. Landing exactly on the duration still counts as running;
// the next positive step ends the tween. On false, fElapsed and fProgress are not written.
bool StepTween(int32_t& iType, float fDuration, float& fElapsed, float fDeltaTime, float& fProgress) {
  if (iType == TweenNone) return false;
  if (fDeltaTime + fElapsed > fDuration) {
    iType = TweenNone;
    return false;
  }
  fElapsed += fDeltaTime;
  float p = fDuration > 0.0f ? fElapsed / fDuration : 0.0f;
  if (iType == TweenDecelerate) p = std::sqrt(p);
  if (iType == TweenAccelerate) p = p * p;
  fProgress = p;
  return true;
}

ActorTweenState Actor::CurrentState() const {
  ActorTweenState state;
  state.m_fX = m_fX;
  state.m_fY = m_fY;
  state.m_fRotationX = m_fRotationX;
  state.m_fRotationY = m_fRotationY;
  state.m_fRotationZ = m_fRotationZ;
  state.m_fZoomX = m_fZoomX;
  state.m_fZoomY = m_fZoomY;
  for (int i = 0; i < 4; ++i) state.m_colorDiffuse[i] = m_colorDiffuse[i];
  state.m_colorGlow = m_colorGlow;
  return state;
}

// Overwrites every tweened property, so a value set directly during a tween lasts only until the
// next Update. Width and height are not part of the state.
void Actor::ApplyState(const ActorTweenState& state) {
  m_fX = state.m_fX;
  m_fY = state.m_fY;
  m_fRotationX = state.m_fRotationX;
  m_fRotationY = state.m_fRotationY;
  m_fRotationZ = state.m_fRotationZ;
  m_fZoomX = state.m_fZoomX;
  m_fZoomY = state.m_fZoomY;
  for (int i = 0; i < 4; ++i) m_colorDiffuse[i] = state.m_colorDiffuse[i];
  m_colorGlow = state.m_colorGlow;
}

void Actor::SetColor(const ColorRGBA& color) {
  for (ColorRGBA& corner : m_colorDiffuse) corner = color;
}

void Actor::SetColorTopEdge(const ColorRGBA& color) { m_colorDiffuse[0] = m_colorDiffuse[1] = color; }
void Actor::SetColorRightEdge(const ColorRGBA& color) { m_colorDiffuse[1] = m_colorDiffuse[3] = color; }
void Actor::SetColorBottomEdge(const ColorRGBA& color) { m_colorDiffuse[2] = m_colorDiffuse[3] = color; }
void Actor::SetColorLeftEdge(const ColorRGBA& color) { m_colorDiffuse[0] = m_colorDiffuse[2] = color; }

void Actor::TweenTo(float fDuration, float fX, float fY, float fZoom, float fRotationZ, const ColorRGBA& color,
                    TweenType type) {
  // A glow pulse keeps its first colour in the start glow; saving it here lets the pulse carry on
  // through the new tween.
  const ColorRGBA glowStart = m_TweenStart.m_colorGlow;
  m_TweenStart = CurrentState();
  m_TweenStart.m_colorGlow = glowStart;
  m_TweenTarget.m_fX = fX;
  m_TweenTarget.m_fY = fY;
  m_TweenTarget.m_fZoomX = m_TweenTarget.m_fZoomY = fZoom;
  m_TweenTarget.m_fRotationZ = fRotationZ;
  for (ColorRGBA& corner : m_TweenTarget.m_colorDiffuse) corner = color;
  m_iTweenType = type;
  m_fTweenDuration = fDuration;
  m_fTweenElapsed = 0.0f;
}

void Actor::StartTween(float fDuration, TweenType type) {
  // This also replaces the colours a flash, colour cycle or glow pulse stored here, so such an
  // effect must be set after the tween is started to keep its own.
  m_TweenStart = m_TweenTarget = CurrentState();
  m_iTweenType = type;
  m_fTweenDuration = fDuration;
  m_fTweenElapsed = 0.0f;
}

// The start and target states stay in place, so a colour effect that reads them continues.
void Actor::StopTween() { m_iTweenType = TweenNone; }

// During a flash or colour cycle this changes the effect's second colour as well.
void Actor::SetTargetColor(const ColorRGBA& color) {
  for (ColorRGBA& corner : m_TweenTarget.m_colorDiffuse) corner = color;
}

void Actor::SetTargetColorTopEdge(const ColorRGBA& color) {
  m_TweenTarget.m_colorDiffuse[0] = m_TweenTarget.m_colorDiffuse[1] = color;
}
void Actor::SetTargetColorRightEdge(const ColorRGBA& color) {
  m_TweenTarget.m_colorDiffuse[1] = m_TweenTarget.m_colorDiffuse[3] = color;
}
void Actor::SetTargetColorBottomEdge(const ColorRGBA& color) {
  m_TweenTarget.m_colorDiffuse[2] = m_TweenTarget.m_colorDiffuse[3] = color;
}
void Actor::SetTargetColorLeftEdge(const ColorRGBA& color) {
  m_TweenTarget.m_colorDiffuse[0] = m_TweenTarget.m_colorDiffuse[2] = color;
}

// A tween running at the same time will also blend the live corner colours from colour 1 to colour
// 2.
void Actor::SetEffectFlash(float fRate, const ColorRGBA& color1, const ColorRGBA& color2) {
  m_iEffect = EFFECT_FLASH;
  for (int i = 0; i < 4; ++i) {
    m_TweenStart.m_colorDiffuse[i] = color1;
    m_TweenTarget.m_colorDiffuse[i] = color2;
  }
  m_fEffectRate = fRate;
}

void Actor::SetEffectColorCycle(float fRate, const ColorRGBA& color1, const ColorRGBA& color2) {
  // Called first for its storing of colours and rate; it selects the flash, so the effect type is
  // set again afterwards.
  SetEffectFlash(fRate, color1, color2);
  m_iEffect = EFFECT_COLOR_CYCLE;
}

// Leaves the corner colours of both tween states alone, so a colour tween can run beside the
// pulse.
void Actor::SetEffectGlowPulse(float fRate, const ColorRGBA& color1, const ColorRGBA& color2) {
  m_iEffect = EFFECT_GLOW_PULSE;
  m_TweenStart.m_colorGlow = color1;
  m_TweenTarget.m_colorGlow = color2;
  m_fEffectRate = fRate;
}

void Actor::SetEffectRock(float fAmplitude, float fPeriod) {
  m_iEffect = EFFECT_ROCK;
  m_fRockAmplitude = fAmplitude;
  m_fRockPeriod = fPeriod;
}

void Actor::SetEffectShake(float fMagnitude) {
  m_iEffect = EFFECT_SHAKE;
  m_fShakeMagnitude = fMagnitude;
}

// The sign of a reversed side goes into the rotation and the zoom stays positive: left 300 and
// right 100 give w = -200, centre 200 and, for a width of 50, zoom 4. A side in normal order
// leaves its rotation as it was.
void Actor::StretchToRect(const IntRect& rect) {
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  if (w < 0) m_fRotationY = kPi;
  if (h < 0) m_fRotationX = kPi;
  m_fX = static_cast<float>(rect.left + w / 2);
  m_fY = static_cast<float>(rect.top + h / 2);
  m_fZoomX = std::fabs(w / m_fWidth);
  m_fZoomY = std::fabs(h / m_fHeight);
}

// A 100 x 50 actor in a 300 x 100 rectangle has zooms 3 and 2: mode 0 takes 2, mode 1 takes 3. The
// centre keeps halves, unlike in StretchToRect: left 100 and right 201 give 150.5.
void Actor::ScaleToRect(const IntRect& rect, int iMode) {
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  if (w < 0) m_fRotationY = kPi;
  if (h < 0) m_fRotationX = kPi;
  m_fX = rect.left + w * 0.5f;
  m_fY = rect.top + h * 0.5f;
  const float zx = std::fabs(w / m_fWidth);
  const float zy = std::fabs(h / m_fHeight);
  float zoom = zy;
  if (iMode == 0) zoom = std::min(zx, zy);
  if (iMode == 1) zoom = std::max(zx, zy);
  m_fZoomX = m_fZoomY = zoom;
}

Matrix Actor::BeginDraw() {
  GraphicsDevice& device = SCREEN->GetDevice();
  const Matrix enclosing = device.GetTransform(TRANSFORM_WORLD);
  // The rock angle replaces the actor's own Z rotation and is not added to it. With amplitude 0.2
  // and period 2, a clock of 0.5 gives the full 0.2 radians.
  const float fRoll = m_iEffect == EFFECT_ROCK
                          ? m_fRockAmplitude * std::sin(m_fRockElapsed / m_fRockPeriod * 2.0f * kPi)
                          : m_fRotationZ;
  // Local copies take the shake offset, so the actor's real position does not drift from draw to
  // draw.
  float fX = m_fX, fY = m_fY;
  if (m_iEffect == EFFECT_SHAKE) {
    fX += m_fZoomX * m_fShakeMagnitude * RandomInRange(-1.0f, 1.0f);
    fY += m_fZoomX * m_fShakeMagnitude * RandomInRange(-1.0f, 1.0f);
  }
  // The order matters: rotation comes before the position, so the actor turns about its own
  // centre, and the half-pixel shift comes after the zoom, so it is not scaled. The enclosing
  // transform comes last and carries the whole result along.
  Matrix world = MatrixRotationYawPitchRoll(m_fRotationY, m_fRotationX, fRoll);
  world = MatrixMultiply(world, MatrixScaling(m_fZoomX, m_fZoomY, 1.0f));
  world = MatrixMultiply(world, MatrixTranslation(-0.5f, -0.5f, 0.0f));
  world = MatrixMultiply(world, MatrixTranslation(fX, fY, 0.0f));
  world = MatrixMultiply(world, enclosing);
  device.SetTransform(TRANSFORM_WORLD, world);
  return enclosing;
}

// Each BeginDraw needs this call with the matrix it returned, or whatever is drawn next would
// inherit this actor's transform.
void Actor::EndDraw(const Matrix& enclosing) { SCREEN->GetDevice().SetTransform(TRANSFORM_WORLD, enclosing); }

void Actor::GetDrawColors(ColorRGBA colors[4], ColorRGBA& glow) const {
  for (int i = 0; i < 4; ++i) colors[i] = m_colorDiffuse[i];
  glow = m_colorGlow;
  switch (m_iEffect) {
    case EFFECT_FLASH:
      for (int i = 0; i < 4; ++i)
        colors[i] = m_bEffectRising ? m_TweenStart.m_colorDiffuse[i] : m_TweenTarget.m_colorDiffuse[i];
      break;
    case EFFECT_COLOR_CYCLE:
      for (int i = 0; i < 4; ++i)
        colors[i] = LerpColor(m_TweenTarget.m_colorDiffuse[i], m_TweenStart.m_colorDiffuse[i], m_fEffectPosition);
      break;
    case EFFECT_GLOW_PULSE:
      glow = LerpColor(m_TweenTarget.m_colorGlow, m_TweenStart.m_colorGlow, m_fEffectPosition);
      break;
    default: break;
  }
}

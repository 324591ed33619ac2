// Actor: the base of everything drawn on the 640 x 480 logical screen. An actor has a centre
// position, a rotation about each axis (radians), a zoom per axis, an unscaled size, a colour
// per corner (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right) and a glow colour. One
// tween at a time moves it from its current state to a target state; one effect at a time
// (flash, colour cycle, glow pulse, rock, shake) changes how it is drawn. Drawing classes
// override Draw and use the protected helpers for the world transform and the draw colours.
// Not for: owning pictures (Sprite) or grouping actors (ActorGroup).
#pragma once

#include <cstdint>

#include "base/ColorRGBA.h"
#include "base/IntRect.h"
#include "base/Matrix.h"

enum TweenType : int32_t { TweenNone = 0, TweenLinear = 1, TweenDecelerate = 2, TweenAccelerate = 3 };

// One step of a tween of fDuration seconds that has run fElapsed: false when none runs or when
// this step reaches its end (iType becomes TweenNone; the caller applies the target), else true
// with fElapsed advanced and fProgress the eased fraction from start to target. A zero-length
// tween stays at its start until it ends (0 / 0 would make every property NaN). The actor's and
// the actor group's tweens both step through it.
bool StepTween(int32_t& iType, float fDuration, float& fElapsed, float fDeltaTime, float& fProgress);

enum ActorEffect : int32_t {
  EFFECT_NONE = 0,
  EFFECT_FLASH = 1,
  EFFECT_COLOR_CYCLE = 2,
  EFFECT_GLOW_PULSE = 3,
  EFFECT_ROCK = 4,
  EFFECT_SHAKE = 6,
};

// The properties a tween moves, as they stand at its start or are aimed at for its end. Flash
// and colour cycle keep their two colour sets in the start and target colours, glow pulse its
// two colours in the start and target glow.
struct ActorTweenState {
  float m_fX = 0.0f, m_fY = 0.0f;
  float m_fRotationX = 0.0f, m_fRotationY = 0.0f, m_fRotationZ = 0.0f;
  float m_fZoomX = 1.0f, m_fZoomY = 1.0f;
  ColorRGBA m_colorDiffuse[4];
  ColorRGBA m_colorGlow;
};

class Actor {
 public:
  Actor();
  virtual ~Actor() = default;

  // Draws the actor; the base actor has no picture and draws nothing.
  virtual void Draw();
  // Runs the effect clock, then the tween, by fDeltaTime seconds. Sprite hides it on purpose
  // (see Sprite::Update); g++ reports that hiding here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
  virtual void Update(const float& fDeltaTime);
#pragma GCC diagnostic pop

  // The centre's position in logical pixels.
  virtual float GetX() const { return m_fX; }
  virtual float GetY() const { return m_fY; }
  virtual void SetX(float fX) { m_fX = fX; }
  virtual void SetY(float fY) { m_fY = fY; }
  virtual void SetXY(float fX, float fY) {
    m_fX = fX;
    m_fY = fY;
  }

  // Width x zoom X.
  virtual float GetScaledWidth() const { return m_fWidth * m_fZoomX; }
  // Height x zoom Y.
  virtual float GetScaledHeight() const { return m_fHeight * m_fZoomY; }
  // The unscaled size; drawn actors set it from their picture or text.
  virtual void SetWidth(float fWidth) { m_fWidth = fWidth; }
  virtual void SetHeight(float fHeight) { m_fHeight = fHeight; }

  // Zoom X.
  virtual float GetZoom() const { return m_fZoomX; }
  // The zoom of one axis.
  virtual float GetZoomX() const { return m_fZoomX; }
  virtual float GetZoomY() const { return m_fZoomY; }
  // Both axes.
  virtual void SetZoom(float fZoom) { m_fZoomX = m_fZoomY = fZoom; }
  // One axis.
  virtual void SetZoomX(float fZoom) { m_fZoomX = fZoom; }
  virtual void SetZoomY(float fZoom) { m_fZoomY = fZoom; }

  // About Z.
  virtual float GetRotation() const { return m_fRotationZ; }
  // About Z.
  virtual void SetRotation(float fRotation) { m_fRotationZ = fRotation; }
  // About X and about Y, in radians.
  virtual float GetRotationX() const { return m_fRotationX; }
  virtual void SetRotationX(float fRotation) { m_fRotationX = fRotation; }
  virtual float GetRotationY() const { return m_fRotationY; }
  virtual void SetRotationY(float fRotation) { m_fRotationY = fRotation; }

  // All four corners.
  virtual void SetColor(const ColorRGBA& color);
  // iCorner 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
  virtual void SetCornerColor(int iCorner, const ColorRGBA& color) { m_colorDiffuse[iCorner] = color; }
  // One corner each.
  virtual void SetColorTopLeft(const ColorRGBA& color) { m_colorDiffuse[0] = color; }
  virtual void SetColorTopRight(const ColorRGBA& color) { m_colorDiffuse[1] = color; }
  virtual void SetColorBottomLeft(const ColorRGBA& color) { m_colorDiffuse[2] = color; }
  virtual void SetColorBottomRight(const ColorRGBA& color) { m_colorDiffuse[3] = color; }
  // Corners 0 and 1.
  virtual void SetColorTopEdge(const ColorRGBA& color);
  // Corners 1 and 3.
  virtual void SetColorRightEdge(const ColorRGBA& color);
  // Corners 2 and 3.
  virtual void SetColorBottomEdge(const ColorRGBA& color);
  // Corners 0 and 2.
  virtual void SetColorLeftEdge(const ColorRGBA& color);
  // The top-left corner's colour.
  virtual ColorRGBA GetColor() const { return m_colorDiffuse[0]; }
  // The colour of corner iCorner (0 to 3).
  virtual ColorRGBA GetCornerColor(int iCorner) const { return m_colorDiffuse[iCorner]; }

  // The colour of the flat overlay in the picture's shape; drawn when its alpha is not 0.
  virtual void SetGlowColor(const ColorRGBA& color) { m_colorGlow = color; }
  virtual ColorRGBA GetGlowColor() const { return m_colorGlow; }

  // Starts a tween from the current state to x, y, zoom (both axes), rotation Z and colour
  // (all corners). The glow endpoints and the X and Y rotation targets are kept as they are.
  virtual void TweenTo(float fDuration, float fX, float fY, float fZoom, float fRotationZ, const ColorRGBA& color,
                       TweenType type);
  // Starts a tween that changes nothing until target setters are called: the current state
  // becomes both the start and the target. Replaces any running tween.
  virtual void StartTween(float fDuration, TweenType type);
  // Ends the tween where it stands; the partly interpolated state is kept.
  virtual void StopTween();

  // Each writes only its own property of the tween target; the tween is not restarted.
  virtual void SetTargetX(float fX) { m_TweenTarget.m_fX = fX; }
  virtual void SetTargetY(float fY) { m_TweenTarget.m_fY = fY; }
  virtual void SetTargetXY(float fX, float fY) {
    m_TweenTarget.m_fX = fX;
    m_TweenTarget.m_fY = fY;
  }
  // Both axes.
  virtual void SetTargetZoom(float fZoom) { m_TweenTarget.m_fZoomX = m_TweenTarget.m_fZoomY = fZoom; }
  virtual void SetTargetZoomX(float fZoom) { m_TweenTarget.m_fZoomX = fZoom; }
  virtual void SetTargetZoomY(float fZoom) { m_TweenTarget.m_fZoomY = fZoom; }
  virtual void SetTargetRotationX(float fRotation) { m_TweenTarget.m_fRotationX = fRotation; }
  virtual void SetTargetRotationY(float fRotation) { m_TweenTarget.m_fRotationY = fRotation; }
  virtual void SetTargetRotationZ(float fRotation) { m_TweenTarget.m_fRotationZ = fRotation; }

  // All four target corners.
  virtual void SetTargetColor(const ColorRGBA& color);
  // One target corner each.
  virtual void SetTargetColorTopLeft(const ColorRGBA& color) { m_TweenTarget.m_colorDiffuse[0] = color; }
  virtual void SetTargetColorTopRight(const ColorRGBA& color) { m_TweenTarget.m_colorDiffuse[1] = color; }
  virtual void SetTargetColorBottomLeft(const ColorRGBA& color) { m_TweenTarget.m_colorDiffuse[2] = color; }
  virtual void SetTargetColorBottomRight(const ColorRGBA& color) { m_TweenTarget.m_colorDiffuse[3] = color; }
  // Target corners 0 and 1.
  virtual void SetTargetColorTopEdge(const ColorRGBA& color);
  // Target corners 1 and 3.
  virtual void SetTargetColorRightEdge(const ColorRGBA& color);
  // Target corners 2 and 3.
  virtual void SetTargetColorBottomEdge(const ColorRGBA& color);
  // Target corners 0 and 2.
  virtual void SetTargetColorLeftEdge(const ColorRGBA& color);

  // The glow colour at the end of the tween.
  virtual void SetTargetGlowColor(const ColorRGBA& color) { m_TweenTarget.m_colorGlow = color; }

  // Switches the effect off; the next draw shows the actor's own colours and rotation.
  void ClearEffect() { m_iEffect = EFFECT_NONE; }
  // Colour 1 on all corners while the effect position rises, colour 2 while it falls; rate is
  // the effect position's change per second. Colour 1 and 2 become the tween start and target
  // colours. None of the effect setters resets the effect position, direction or rock clock.
  void SetEffectFlash(float fRate, const ColorRGBA& color1, const ColorRGBA& color2);
  // Corner colours (1 - p) x colour 2 + p x colour 1 for the effect position p.
  void SetEffectColorCycle(float fRate, const ColorRGBA& color1, const ColorRGBA& color2);
  // Glow colour (1 - p) x colour 2 + p x colour 1; the colours become the tween start and
  // target glow.
  void SetEffectGlowPulse(float fRate, const ColorRGBA& color1, const ColorRGBA& color2);
  // Rotation Z becomes amplitude x sin(2 pi x rock clock / period) when drawn.
  void SetEffectRock(float fAmplitude, float fPeriod);
  // Each draw moves the actor by zoom X x magnitude x a random -1 to 1, for x and y separately.
  void SetEffectShake(float fMagnitude);

  // Places and zooms the actor to fill the rectangle exactly (integer halving for the centre);
  // a rectangle with left > right mirrors about Y (rotation Y = pi), top > bottom about X.
  // The actor's width and height must not be 0.
  void StretchToRect(const IntRect& rect);
  // Centres the actor in the rectangle with one zoom for both axes: iMode 0 fits inside (the
  // smaller zoom), 1 covers it (the larger), any other the vertical zoom. Mirrors like
  // StretchToRect. The actor's width and height must not be 0.
  void ScaleToRect(const IntRect& rect, int iMode);

  // The running effect and tween type (0: none).
  int32_t GetEffect() const { return m_iEffect; }
  int32_t GetTweenType() const { return m_iTweenType; }

 protected:
  // Every field back to its initial value, as after construction.
  void Init();
  // Sets the world transform for drawing this actor: rotation (the rock angle for Z while
  // rocking), zoom, the half-pixel texel shift, the position (plus a fresh shake offset while
  // shaking), then the enclosing transform. Returns the enclosing transform for EndDraw.
  Matrix BeginDraw();
  // Puts back the world transform BeginDraw replaced.
  void EndDraw(const Matrix& enclosing);
  // The corner colours and glow colour to draw with, flash, colour cycle or glow pulse applied.
  void GetDrawColors(ColorRGBA colors[4], ColorRGBA& glow) const;

  float m_fWidth, m_fHeight;
  float m_fX, m_fY;
  float m_fRotationX, m_fRotationY, m_fRotationZ;
  float m_fZoomX, m_fZoomY;
  ColorRGBA m_colorDiffuse[4];
  ColorRGBA m_colorGlow;

  ActorTweenState m_TweenStart;
  ActorTweenState m_TweenTarget;
  int32_t m_iTweenType;
  float m_fTweenDuration, m_fTweenElapsed;

  int32_t m_iEffect;
  float m_fEffectPosition;
  bool m_bEffectRising;
  float m_fEffectRate;
  float m_fRockAmplitude;
  float m_fRockPeriod;
  float m_fRockElapsed;
  float m_fShakeMagnitude;

 private:
  ActorTweenState CurrentState() const;
  void ApplyState(const ActorTweenState& state);
};

/*
 * The group's live position, rotations and zooms are what Draw turns into a matrix, and a tween
 * works by overwriting them. StartTween takes a snapshot of them, the SetTarget methods then edit
 * the snapshot's target, and each Update writes an interpolated placement back before the children
 * update.
 */
#include "actors/ActorGroup.h"

#include "graphics/TarnScreen.h"

void ActorGroup::Update(float fDeltaTime) {
  if (m_iTweenType != TweenNone) {
    float p = 0.0f;
    // On a false return the target itself is applied, so the group ends exactly on it and not on a
    // rounded interpolation.
    if (!StepTween(m_iTweenType, m_fTweenDuration, m_fTweenElapsed, fDeltaTime, p)) {
      Apply(m_Target);
    } else {
      auto lerp = [p](float from, float to) { return from + p * (to - from); };
      Placement now;
      now.fX = lerp(m_Start.fX, m_Target.fX);
      now.fY = lerp(m_Start.fY, m_Target.fY);
      now.fRotationX = lerp(m_Start.fRotationX, m_Target.fRotationX);
      now.fRotationY = lerp(m_Start.fRotationY, m_Target.fRotationY);
      now.fRotationZ = lerp(m_Start.fRotationZ, m_Target.fRotationZ);
      now.fZoomX = lerp(m_Start.fZoomX, m_Target.fZoomX);
      now.fZoomY = lerp(m_Start.fZoomY, m_Target.fZoomY);
      Apply(now);
    }
  }
  for (Actor* pActor : m_Children) pActor->Update(fDeltaTime);
}

void ActorGroup::Draw() {
  GraphicsDevice& device = SCREEN->GetDevice();
  const Matrix enclosing = device.GetTransform(TRANSFORM_WORLD);
  Matrix world = MatrixRotationYawPitchRoll(m_fRotationY, m_fRotationX, m_fRotationZ);
  // Zoom comes after rotation, so it stretches along the enclosing axes: with a quarter turn and
  // zoom X 2, the result still widens horizontally.
  world = MatrixMultiply(world, MatrixScaling(m_fZoomX, m_fZoomY, 1.0f));
  world = MatrixMultiply(world, MatrixTranslation(m_fX, m_fY, 0.0f));
  device.SetTransform(TRANSFORM_WORLD, MatrixMultiply(world, enclosing));
  for (Actor* pActor : m_Children) pActor->Draw();
  device.SetTransform(TRANSFORM_WORLD, enclosing);
}

void ActorGroup::StartTween(float fDuration, TweenType type) {
  // The target starts as a copy of the current state, so a property given no target stays put.
  // Targets set before this call are lost.
  m_Start = m_Target = Current();
  m_iTweenType = type;
  m_fTweenDuration = fDuration;
  m_fTweenElapsed = 0.0f;
}

ActorGroup::Placement ActorGroup::Current() const {
  return {m_fX, m_fY, m_fRotationX, m_fRotationY, m_fRotationZ, m_fZoomX, m_fZoomY};
}

void ActorGroup::Apply(const Placement& placement) {
  m_fX = placement.fX;
  m_fY = placement.fY;
  m_fRotationX = placement.fRotationX;
  m_fRotationY = placement.fRotationY;
  m_fRotationZ = placement.fRotationZ;
  m_fZoomX = placement.fZoomX;
  m_fZoomY = placement.fZoomY;
}

// ActorGroup: gives a set of actors a common position, rotation and zoom, with a tween of its
// own over those. Drawing puts the group's transform in front of the current world transform,
// so each child is rotated, zoomed and moved by the group after its own transform, and the
// children's own positions never change.
// Not for: owning the actors (the owner keeps them alive) or colours (each actor has its own).
#pragma once

#include <vector>

#include "actors/Actor.h"

class ActorGroup {
 public:
  // Appends a child, drawn after the ones already there. The group does not own it.
  void AddActor(Actor* pActor) { m_Children.push_back(pActor); }

  // Runs the group's tween, then every child's Update with the same time, in list order.
  void Update(float fDeltaTime);
  // Draws every child in list order under the group's transform, then restores the world
  // transform that was current.
  void Draw();

  // The group's own position, zoom and rotation, put in front of every child's transform.
  float GetX() const { return m_fX; }
  float GetY() const { return m_fY; }
  void SetXY(float fX, float fY) {
    m_fX = fX;
    m_fY = fY;
  }
  // Both axes.
  void SetZoom(float fZoom) { m_fZoomX = m_fZoomY = fZoom; }
  float GetZoomX() const { return m_fZoomX; }
  float GetZoomY() const { return m_fZoomY; }
  // Rotation about Z.
  void SetRotation(float fRotation) { m_fRotationZ = fRotation; }
  float GetRotation() const { return m_fRotationZ; }

  // The current position, rotations and zooms become both start and target of a new tween.
  void StartTween(float fDuration, TweenType type);
  // Each writes only its own property of the tween target.
  void SetTargetXY(float fX, float fY) {
    m_Target.fX = fX;
    m_Target.fY = fY;
  }
  // Both axes.
  void SetTargetZoom(float fZoom) { m_Target.fZoomX = m_Target.fZoomY = fZoom; }
  void SetTargetRotation(float fRotation) { m_Target.fRotationZ = fRotation; }

 private:
  struct Placement {
    float fX = 0.0f, fY = 0.0f;
    float fRotationX = 0.0f, fRotationY = 0.0f, fRotationZ = 0.0f;
    float fZoomX = 1.0f, fZoomY = 1.0f;
  };
  Placement Current() const;
  void Apply(const Placement& placement);

  std::vector<Actor*> m_Children;
  float m_fX = 0.0f, m_fY = 0.0f;
  float m_fRotationX = 0.0f, m_fRotationY = 0.0f, m_fRotationZ = 0.0f;
  float m_fZoomX = 1.0f, m_fZoomY = 1.0f;
  Placement m_Start, m_Target;
  int32_t m_iTweenType = TweenNone;
  float m_fTweenDuration = 0.0f, m_fTweenElapsed = 0.0f;
};

#include "menus/WindowLoading.h"

WindowLoading::WindowLoading() {
  m_sprLogo.LoadFromTexture("Textures\\Logo dots.png");
  m_sprLogo.SetXY(320, 240);
}

WindowLoading::~WindowLoading() = default;

void WindowLoading::Update(float fDeltaTime) { m_sprLogo.Update(fDeltaTime); }

void WindowLoading::Draw() { m_sprLogo.Draw(); }

/*
 * Runs opening and closing as a small state machine. The Open and Close calls set state, message
 * and progress through Start(), then Update() advances progress and tells the top window when it
 * ends. Each close sound is a handle with an on flag, and the flag gates playing because AUDIO
 * treats an unknown handle as fatal.
 */
#include "ui/Transition.h"

#include "ui/WindowManager.h"

Transition::Transition() {
  m_hCloseRightSound = AUDIO->LoadSound("Sounds\\next.mp3");
  m_hCloseLeftSound = AUDIO->LoadSound("Sounds\\back.mp3");
}

Transition::~Transition() {
  if (m_hCloseRightSound != 0) AUDIO->UnloadSound(m_hCloseRightSound);
  if (m_hCloseLeftSound != 0) AUDIO->UnloadSound(m_hCloseLeftSound);
}

void Transition::SetOpened() { m_State = TRANSITION_OPENED; }

void Transition::SetClosed() { m_State = TRANSITION_CLOSED; }

void Transition::Start(TransitionState state, int iMessage) {
  m_State = state;
  m_iMessage = iMessage;
  m_fProgress = 0.0f;
}

void Transition::OpenWipingRight(int iMessage) { Start(TRANSITION_OPENING_RIGHT, iMessage); }

void Transition::OpenWipingLeft(int iMessage) { Start(TRANSITION_OPENING_LEFT, iMessage); }

void Transition::CloseWipingRight(int iMessage) {
  Start(TRANSITION_CLOSING_RIGHT, iMessage);
  if (m_bCloseRightSoundOn) AUDIO->PlaySound(m_hCloseRightSound);
}

void Transition::CloseWipingLeft(int iMessage) {
  Start(TRANSITION_CLOSING_LEFT, iMessage);
  if (m_bCloseLeftSoundOn) AUDIO->PlaySound(m_hCloseLeftSound);
}

void Transition::Update(float fDeltaTime) {
  if (!IsOpening() && !IsClosing()) return;
  m_fProgress += fDeltaTime / m_fDuration;
  // Progress must pass 1, not just reach it: with a 0.5 s duration, steps of 0.25 s give 0.5, 1.0,
  // then 1.5, so the third call finishes.
  if (m_fProgress <= 1.0f) return;
  m_fProgress = 0.0f;
  // Settled before the message goes out, so a transition started during the send is not
  // overwritten.
  m_State = IsOpening() ? TRANSITION_OPENED : TRANSITION_CLOSED;
  WINDOWMGR->SendMessageToTopWindow(m_iMessage, 0.0f);
}

void Transition::ReplaceSound(const std::string& sSoundPath, HSAMPLE& hSound, bool& bOn) {
  if (hSound != 0) AUDIO->UnloadSound(hSound);
  // Cleared before loading, so an empty path leaves 0, which the destructor skips.
  hSound = 0;
  bOn = false;
  if (!sSoundPath.empty()) hSound = AUDIO->LoadSound(sSoundPath);
  bOn = hSound != 0;
}

void Transition::SetCloseWipingRightSound(const std::string& sSoundPath) {
  ReplaceSound(sSoundPath, m_hCloseRightSound, m_bCloseRightSoundOn);
}

void Transition::SetCloseWipingLeftSound(const std::string& sSoundPath) {
  ReplaceSound(sSoundPath, m_hCloseLeftSound, m_bCloseLeftSoundOn);
}

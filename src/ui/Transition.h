// Transition: what a screen covers and uncovers itself with. A transition is opened (draws
// nothing), closed (covers the screen), or opening or closing for its duration, wiping right
// or left; when an opening or closing ends it sends the message it was started with to the
// top window, which is how a screen waits for its covering animation. Closing wiping right
// plays "Sounds\next.mp3" and closing wiping left "Sounds\back.mp3" unless silenced. The
// kinds differ only in how they draw (TransitionFade, TransitionLogoDots, TransitionStarburst,
// TransitionStarWipe). A new transition is closed.
// Not for: the screen's own animations (actors tween themselves).
#pragma once

#include <string>

#include "base/ColorRGBA.h"
#include "sound/TarnSound.h"

enum TransitionState {
  TRANSITION_OPENED = 0,
  TRANSITION_CLOSED = 1,
  TRANSITION_OPENING_RIGHT = 2,
  TRANSITION_OPENING_LEFT = 3,
  TRANSITION_CLOSING_RIGHT = 4,
  TRANSITION_CLOSING_LEFT = 5,
};

class Transition {
 public:
  // Closed, 0.5 s, opaque black; loads both close sounds through AUDIO (a missing file is fatal).
  Transition();
  // Releases the close sounds still loaded.
  virtual ~Transition();
  Transition(const Transition&) = delete;
  Transition& operator=(const Transition&) = delete;

  // Draws the transition over everything else on the screen.
  virtual void Draw() = 0;
  // Opened at once; no message.
  virtual void SetOpened();
  // Closed at once; no message.
  virtual void SetClosed();
  // Starts opening from progress 0; iMessage goes to the top window when it has opened.
  virtual void OpenWipingRight(int iMessage);
  virtual void OpenWipingLeft(int iMessage);
  // Starts closing from progress 0 and plays the close-right (or close-left) sound if it is on;
  // iMessage goes to the top window when it has closed.
  virtual void CloseWipingRight(int iMessage);
  virtual void CloseWipingLeft(int iMessage);

  // While opening or closing: progress += fDeltaTime / duration; once it is above 1, progress
  // is 0, the state becomes opened (or closed) and the message is sent with delay 0, once.
  void Update(float fDeltaTime);

  TransitionState GetState() const { return m_State; }
  bool IsOpened() const { return m_State == TRANSITION_OPENED; }
  bool IsClosed() const { return m_State == TRANSITION_CLOSED; }
  bool IsOpening() const { return m_State == TRANSITION_OPENING_RIGHT || m_State == TRANSITION_OPENING_LEFT; }
  bool IsClosing() const { return m_State == TRANSITION_CLOSING_RIGHT || m_State == TRANSITION_CLOSING_LEFT; }

  // Seconds an opening or closing takes.
  void SetDuration(float fSeconds) { m_fDuration = fSeconds; }
  float GetDuration() const { return m_fDuration; }
  // The fade's colour (the other kinds ignore it).
  void SetColor(const ColorRGBA& color) { m_Color = color; }

  // Releases the close-right sound; an empty name leaves it off, any other name loads that file
  // as the new close-right sound and turns it on (a missing file is fatal).
  void SetCloseWipingRightSound(const std::string& sSoundPath);
  // The same for the close-left sound.
  void SetCloseWipingLeftSound(const std::string& sSoundPath);

 protected:
  // The covered fraction: progress while closing, 1 - progress while opening.
  float CoveredFraction() const { return IsClosing() ? m_fProgress : 1.0f - m_fProgress; }

  TransitionState m_State = TRANSITION_CLOSED;
  float m_fDuration = 0.5f;
  float m_fProgress = 0.0f;
  int m_iMessage = 0;
  bool m_bCloseRightSoundOn = true, m_bCloseLeftSoundOn = true;
  HSAMPLE m_hCloseRightSound = 0, m_hCloseLeftSound = 0;
  ColorRGBA m_Color = {0, 0, 0, 1};

 private:
  void Start(TransitionState state, int iMessage);
  static void ReplaceSound(const std::string& sSoundPath, HSAMPLE& hSound, bool& bOn);
};

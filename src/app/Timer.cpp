/*
 * Measures elapsed time as the difference between two clock readings; a stopped timer reads a
 * frozen time instead.
 */
#include "app/Timer.h"

#include "platform/Clock.h"

Timer::Timer(ClockFunction clock) : m_pClock(clock != nullptr ? clock : &ClockSeconds) {}

double Timer::Now() const { return m_bStopped ? m_fStopTime : m_pClock(); }

void Timer::Start() {
  m_fStopTime = 0;
  m_bStopped = false;
  m_fLastElapsed = m_pClock();
}

void Timer::Stop() {
  m_fStopTime = m_pClock();
  // The same reading goes into both fields, so their difference is exactly 0 until Start.
  m_fLastElapsed = m_fStopTime;
  m_bStopped = true;
}

float Timer::GetElapsedTime() {
  const double now = Now();
  const float elapsed = static_cast<float>(now - m_fLastElapsed);
  m_fLastElapsed = now;
  return elapsed;
}

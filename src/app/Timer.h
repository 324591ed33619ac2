// Timer: the program's stopwatch. GetElapsedTime gives the seconds since its previous call,
// which is each frame's fDeltaTime. The clock is the high-resolution clock unless a test sets
// its own.
#pragma once

class Timer {
 public:
  using ClockFunction = double (*)();

  // clock: the time source in seconds; nullptr uses the high-resolution clock.
  explicit Timer(ClockFunction clock = nullptr);

  // Runs the timer from now: the next GetElapsedTime measures from here.
  void Start();
  // Freezes the timer: GetElapsedTime gives 0 until Start.
  void Stop();
  // Seconds since the previous GetElapsedTime, Start or Stop; 0 while stopped.
  float GetElapsedTime();

 private:
  double Now() const;

  ClockFunction m_pClock;
  bool m_bStopped = true;
  double m_fStopTime = 0;
  double m_fLastElapsed = 0;
};

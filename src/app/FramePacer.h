// FramePacer: when the frame loop begins its next frame, so that frames follow the display's
// refresh while the loop reads input in between. With the display's sync the swap returns at a
// refresh: the next frame begins one refresh later less the time a frame's work takes (with a
// margin), so it is ready for that refresh and the input read until then is as fresh as can be.
// Without sync (the swap returns at once) frames begin one refresh period apart by the clock and
// each is presented a fixed time after it began (the work budget), so that frames that take
// longer or shorter to draw still show at even intervals. A frame that runs late moves the cadence
// on: the next one begins at once and the ones after it follow from there, never in a burst to
// catch up.
// Not for: reading the clock or sleeping (the frame loop does both, for as long as it says).
#pragma once

#include <deque>

class FramePacer {
 public:
  // fPeriod: seconds per refresh of the display.
  explicit FramePacer(double fPeriod);

  // A refresh rate in Hz as the display reports it; 0 (unknown) or anything unusable gives 60.
  static double PeriodOfRefreshRate(int iHz);
  // Whether iSwaps swaps taking fSeconds in all waited for the display: half a period each or more.
  static bool SwapsWaited(double fSeconds, int iSwaps, double fPeriod);

  void SetSynced(bool bSynced) { m_bSynced = bSynced; }
  bool IsSynced() const { return m_bSynced; }
  double GetPeriod() const { return m_fPeriod; }

  // The frame began at fStart, was drawn at fDrawn and its swap returned at fPresented.
  void FrameDone(double fStart, double fDrawn, double fPresented);
  // When a frame that began at fStart is to be presented: a work budget later without sync, at
  // once (the swap waits for the display) with it.
  double GetPresentTime(double fStart) const;
  // When the next frame is due (at once before the first).
  double GetNextFrameTime() const { return m_fNext; }
  // How long to sleep at fNow before reading input again: up to the next frame, at most
  // fMaxSleep, never negative.
  double GetSleep(double fNow, double fMaxSleep) const { return SleepUntil(m_fNext, fNow, fMaxSleep); }
  // How long to sleep at fNow before reading input again while waiting for fTime (the next
  // frame, or a frame's present time): up to fTime, at most fMaxSleep, never negative.
  static double SleepUntil(double fTime, double fNow, double fMaxSleep);
  // The time a frame is given for its work: the second longest of the recent frames (one freak
  // frame does not count), plus a margin; at most three quarters of a period.
  double GetWorkBudget() const;

 private:
  double m_fPeriod;
  bool m_bSynced = false;
  bool m_bStarted = false;
  double m_fNext = 0;
  std::deque<double> m_RecentWork;  // seconds from a frame's start to its drawing done, latest last
};

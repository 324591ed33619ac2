#include "app/FramePacer.h"

#include <algorithm>

namespace {

constexpr double kDefaultPeriod = 1.0 / 60;
constexpr size_t kRecentFrames = 60;  // the work budget looks back a second or so
constexpr double kWorkMargin = 0.001;

}  // namespace

FramePacer::FramePacer(double fPeriod) : m_fPeriod(fPeriod > 0 ? fPeriod : kDefaultPeriod) {}

double FramePacer::PeriodOfRefreshRate(int iHz) {
  // Below 20 Hz or above 1000 Hz is no display's refresh but a driver's placeholder.
  if (iHz < 20 || iHz > 1000) return kDefaultPeriod;
  return 1.0 / iHz;
}

bool FramePacer::SwapsWaited(double fSeconds, int iSwaps, double fPeriod) {
  return iSwaps > 0 && fSeconds >= 0.5 * fPeriod * iSwaps;
}

double FramePacer::GetWorkBudget() const {
  double fLongest = 0, fSecond = 0;
  for (double f : m_RecentWork) {
    if (f > fLongest) {
      fSecond = fLongest;
      fLongest = f;
    } else {
      fSecond = std::max(fSecond, f);
    }
  }
  return std::min(0.75 * m_fPeriod, (m_RecentWork.size() > 1 ? fSecond : fLongest) + kWorkMargin);
}

double FramePacer::GetPresentTime(double fStart) const { return m_bSynced ? fStart : fStart + GetWorkBudget(); }

void FramePacer::FrameDone(double fStart, double fDrawn, double fPresented) {
  m_RecentWork.push_back(std::max(0.0, fDrawn - fStart));
  if (m_RecentWork.size() > kRecentFrames) m_RecentWork.pop_front();
  if (m_bSynced) {
    // The swap returned at a refresh: the next one is a period on.
    m_fNext = fPresented + m_fPeriod - GetWorkBudget();
  } else {
    m_fNext = (m_bStarted ? m_fNext : fStart) + m_fPeriod;
  }
  // Late: begin at once and keep the cadence from here.
  m_fNext = std::max(m_fNext, fPresented);
  m_bStarted = true;
}

double FramePacer::SleepUntil(double fTime, double fNow, double fMaxSleep) {
  return std::clamp(fTime - fNow, 0.0, std::max(0.0, fMaxSleep));
}

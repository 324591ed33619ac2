#include "song/TimingData.h"

#include <algorithm>
#include <cmath>

#include "base/Utils.h"

namespace {

// Beats per second of a tempo: BPM times this 32-bit constant.
constexpr float kMinutesPerSecond = 1.0f / 60.0f;

template <typename Segment>
void AppendAndSort(std::vector<Segment>& list, const Segment& segment) {
  list.emplace_back();
  list.back() = segment;
  std::sort(list.begin(), list.end(),
            [](const Segment& a, const Segment& b) { return a.m_fStartBeat < b.m_fStartBeat; });
}

}  // namespace

bool IsUsableBPM(float fBPM) { return std::isfinite(fBPM) && fBPM > 0.0f; }

void TimingData::AddBPMSegment(const BPMSegment& segment) {
  if (!IsUsableBPM(segment.m_fBPM)) {
    Log("Ignoring a tempo of %f BPM at beat %f", segment.m_fBPM, segment.m_fStartBeat);
    return;
  }
  AppendAndSort(m_BPMSegments, segment);
}

void TimingData::AddFreezeSegment(const FreezeSegment& segment) {
  if (!std::isfinite(segment.m_fFreezeSeconds)) {
    Log("Ignoring a stop of %f seconds at beat %f", segment.m_fFreezeSeconds, segment.m_fStartBeat);
    return;
  }
  AppendAndSort(m_FreezeSegments, segment);
}

void TimingData::AddDelaySegment(const DelaySegment& segment) {
  if (!std::isfinite(segment.m_fStartBeat) || !std::isfinite(segment.m_fDelaySeconds) ||
      !(segment.m_fDelaySeconds > 0.0f))
    return;
  AppendAndSort(m_DelaySegments, segment);
}

void TimingData::AddWarpSegment(const WarpSegment& segment) {
  if (!std::isfinite(segment.m_fStartBeat) || !std::isfinite(segment.m_fLengthBeats) ||
      !(segment.m_fLengthBeats > 0.0f))
    return;
  AppendAndSort(m_WarpSegments, segment);
}

bool TimingData::IsWarped(float fBeat) const {
  for (const WarpSegment& warp : m_WarpSegments)
    if (warp.m_fStartBeat <= fBeat && fBeat < warp.m_fStartBeat + warp.m_fLengthBeats) return true;
  return false;
}

void TimingData::GetTempoRange(float& fLowOut, float& fHighOut) const {
  fLowOut = fHighOut = 0.0f;
  for (size_t i = 0; i < m_BPMSegments.size(); ++i) {
    const float fBPM = m_BPMSegments[i].m_fBPM;
    fLowOut = i == 0 ? fBPM : std::min(fLowOut, fBPM);
    fHighOut = i == 0 ? fBPM : std::max(fHighOut, fBPM);
  }
}

// A stop exactly on the start beat of a later segment belongs to that later segment only, so the
// scroll is never held twice for it.
bool TimingData::SegmentOwnsBeat(size_t iSegment, float fBeat) const {
  const float fStart = m_BPMSegments[iSegment].m_fStartBeat;
  if (iSegment + 1 == m_BPMSegments.size()) return fStart <= fBeat && fBeat <= SONG_END_BEAT;
  return fStart <= fBeat && fBeat < m_BPMSegments[iSegment + 1].m_fStartBeat;
}

// Both lists are sorted, so the stops a segment owns are one run of the stop list, and the runs
// of later segments follow it: one pass over each list.
void TimingData::GetBeatAndBPSAtTime(float fElapsedSeconds, float& fBeatOut, float& fBPSOut) const {
  float fTime = fElapsedSeconds + m_fOffsetSeconds;
  if (!m_BPMSegments.empty() && (!m_DelaySegments.empty() || !m_WarpSegments.empty())) {
    GetBeatAndBPSWithDelaysAndWarps(fTime, fBeatOut, fBPSOut);
    return;
  }
  size_t iFirstFreeze = 0;
  for (size_t i = 0; i < m_BPMSegments.size(); ++i) {
    const float fStart = m_BPMSegments[i].m_fStartBeat;
    const float fEnd = i + 1 < m_BPMSegments.size() ? m_BPMSegments[i + 1].m_fStartBeat : SONG_END_BEAT;
    const float fBPS = m_BPMSegments[i].m_fBPM * kMinutesPerSecond;
    while (iFirstFreeze < m_FreezeSegments.size() && m_FreezeSegments[iFirstFreeze].m_fStartBeat < fStart)
      ++iFirstFreeze;  // before this segment: owned by none from here on
    size_t iEndFreeze = iFirstFreeze;
    float fDuration = (fEnd - fStart) / fBPS;
    while (iEndFreeze < m_FreezeSegments.size() && SegmentOwnsBeat(i, m_FreezeSegments[iEndFreeze].m_fStartBeat))
      fDuration += m_FreezeSegments[iEndFreeze++].m_fFreezeSeconds;
    if (fTime > fDuration) {
      fTime -= fDuration;
      iFirstFreeze = iEndFreeze;
      continue;
    }

    float fBeat = fStart + fTime * fBPS;
    for (size_t f = iFirstFreeze; f < iEndFreeze; ++f) {
      const FreezeSegment& freeze = m_FreezeSegments[f];
      if (freeze.m_fStartBeat > fBeat) break;
      fTime -= freeze.m_fFreezeSeconds;
      fBeat = fStart + fTime * fBPS;
      if (fBeat < freeze.m_fStartBeat) {
        fBeatOut = freeze.m_fStartBeat;
        fBPSOut = fBPS;
        return;
      }
    }
    fBeatOut = fBeat;
    fBPSOut = fBPS;
    return;
  }
}

// One walk from event beat to event beat (tempo changes, pauses, warp starts and ends). On each
// beat the tempo changes first, then the beat's stops and delays hold the scroll for their sum
// (unless a warp covers the beat), then the time runs on to the next event beat; inside a warp
// no time passes. Past the end of the last segment the last tempo goes on.
void TimingData::GetBeatAndBPSWithDelaysAndWarps(float fTime, float& fBeatOut, float& fBPSOut) const {
  const size_t nTempos = m_BPMSegments.size(), nStops = m_FreezeSegments.size();
  const size_t nDelays = m_DelaySegments.size(), nWarps = m_WarpSegments.size();
  float fBeat = m_BPMSegments[0].m_fStartBeat;
  float fBPS = m_BPMSegments[0].m_fBPM * kMinutesPerSecond;
  if (fTime < 0.0f) {
    fBeatOut = fBeat + fTime * fBPS;
    fBPSOut = fBPS;
    return;
  }
  size_t iTempo = 1, iStop = 0, iDelay = 0, iWarp = 0;
  // What lies before the first segment belongs to none.
  while (iStop < nStops && m_FreezeSegments[iStop].m_fStartBeat < fBeat) ++iStop;
  while (iDelay < nDelays && m_DelaySegments[iDelay].m_fStartBeat < fBeat) ++iDelay;
  while (iWarp < nWarps && m_WarpSegments[iWarp].m_fStartBeat < fBeat) ++iWarp;
  float fWarpEnd = fBeat;  // the beats below it are jumped over
  for (;;) {
    while (iTempo < nTempos && m_BPMSegments[iTempo].m_fStartBeat <= fBeat)
      fBPS = m_BPMSegments[iTempo++].m_fBPM * kMinutesPerSecond;
    while (iWarp < nWarps && m_WarpSegments[iWarp].m_fStartBeat <= fBeat) {
      fWarpEnd = std::max(fWarpEnd, m_WarpSegments[iWarp].m_fStartBeat + m_WarpSegments[iWarp].m_fLengthBeats);
      ++iWarp;
    }
    const bool bWarped = fBeat < fWarpEnd;
    float fPause = 0.0f;
    for (; iStop < nStops && m_FreezeSegments[iStop].m_fStartBeat <= fBeat; ++iStop)
      if (!bWarped) fPause += m_FreezeSegments[iStop].m_fFreezeSeconds;
    for (; iDelay < nDelays && m_DelaySegments[iDelay].m_fStartBeat <= fBeat; ++iDelay)
      if (!bWarped) fPause += m_DelaySegments[iDelay].m_fDelaySeconds;
    if (fPause != 0.0f) {
      if (fTime < fPause) {
        fBeatOut = fBeat;
        fBPSOut = fBPS;
        return;
      }
      fTime -= fPause;
    }

    float fNext = SONG_END_BEAT;
    if (iTempo < nTempos) fNext = std::min(fNext, m_BPMSegments[iTempo].m_fStartBeat);
    if (iStop < nStops) fNext = std::min(fNext, m_FreezeSegments[iStop].m_fStartBeat);
    if (iDelay < nDelays) fNext = std::min(fNext, m_DelaySegments[iDelay].m_fStartBeat);
    if (iWarp < nWarps) fNext = std::min(fNext, m_WarpSegments[iWarp].m_fStartBeat);
    if (bWarped) {
      fNext = std::min(fNext, fWarpEnd);
      fBeat = fNext > fBeat ? fNext : fWarpEnd;  // no time passes
      continue;
    }
    if (!(fNext > fBeat)) break;  // the end of the last segment: the tempo goes on
    const float fDuration = (fNext - fBeat) / fBPS;
    if (fTime <= fDuration) break;
    fTime -= fDuration;
    fBeat = fNext;
  }
  fBeatOut = fBeat + fTime * fBPS;
  fBPSOut = fBPS;
}

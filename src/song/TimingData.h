// TimingData: the tempo map that turns music time into beats: tempo segments, stops, delays,
// warps and the offset. A song carries one; an SSC pattern may carry its own.
// Not for: reading files (the song readers) or the notes (Steps).
#pragma once

#include <cstddef>
#include <vector>

// The last tempo segment runs up to this beat.
constexpr float SONG_END_BEAT = 40000.0f;

// True for a tempo a song can be played at: a finite number of beats per minute above 0.
bool IsUsableBPM(float fBPM);

struct BPMSegment {
  float m_fStartBeat = -1.0f;
  float m_fBPM = -1.0f;
};

// The scroll reaches the beat, then holds there for the seconds.
struct FreezeSegment {
  float m_fStartBeat = -1.0f;
  float m_fFreezeSeconds = -1.0f;
};

// The scroll holds on the beat for the seconds before it passes it. Judged by beats, a delay
// and a stop on the same beat hold it for their sum.
struct DelaySegment {
  float m_fStartBeat = -1.0f;
  float m_fDelaySeconds = -1.0f;
};

// The beats [start, start + length) take no time: the scroll jumps over them, and what lies on
// them (notes, stops, delays) is left out of play.
struct WarpSegment {
  float m_fStartBeat = -1.0f;
  float m_fLengthBeats = 0.0f;
};

class TimingData {
 public:
  // The beat and beats per second at fElapsedSeconds of music time (offset added). Negative
  // before the first segment starts; held on a stop's or delay's beat while it lasts; jumps
  // over warps. Writes neither output when there is no tempo. Allocates nothing.
  void GetBeatAndBPSAtTime(float fElapsedSeconds, float& fBeatOut, float& fBPSOut) const;

  // Appends the segment and sorts the tempo list by start beat (equal beats in no fixed order).
  // A segment whose tempo is not a finite number above 0 (NaN, infinite, 0, negative) is no
  // tempo: it is left out, and a song left without any segment is refused by FillInDefaults.
  void AddBPMSegment(const BPMSegment& segment);
  // Appends the segment and sorts the stop list by beat (equal beats in no fixed order). A stop
  // whose length is not a finite number of seconds (NaN, infinite) is no stop: it is left out,
  // as it would make every later beat NaN or hold the song for ever.
  void AddFreezeSegment(const FreezeSegment& segment);
  // As stops: sorted by beat; one at a beat that is not finite or not a finite number of
  // seconds above 0 is left out.
  void AddDelaySegment(const DelaySegment& segment);
  // Sorted by beat; one at a beat that is not finite or without a finite length above 0 beats
  // is left out.
  void AddWarpSegment(const WarpSegment& segment);

  // True when the beat lies inside a warp (on its start beat or after, before its end).
  bool IsWarped(float fBeat) const;
  // The lowest and highest tempo; both 0 without one.
  void GetTempoRange(float& fLowOut, float& fHighOut) const;

  float m_fOffsetSeconds = 0.0f;  // added to the music time
  std::vector<BPMSegment> m_BPMSegments;
  std::vector<FreezeSegment> m_FreezeSegments;
  std::vector<DelaySegment> m_DelaySegments;
  std::vector<WarpSegment> m_WarpSegments;

 private:
  // The stop beats a tempo segment owns: [start, end), the last one also its end.
  bool SegmentOwnsBeat(size_t iSegment, float fBeat) const;
  // GetBeatAndBPSAtTime with delays or warps, on the time with the offset added.
  void GetBeatAndBPSWithDelaysAndWarps(float fTime, float& fBeatOut, float& fBPSOut) const;
};

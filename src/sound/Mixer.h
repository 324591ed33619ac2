// Mixer: adds up the playing samples and streams into the device's buffer, and keeps each
// stream's play position. TarnSound calls Mix from the device callback and everything else from
// the main thread, holding the device lock around every call, so the mixer itself is plain
// single-threaded code; tests drive it by hand with their own clock.
// The play position comes from a model of the device: each Mix is a sighting of it (the frames
// handed before it, less the output latency, are at the speaker at that instant). Sightings come
// late but never early, so the model follows their upper edge: it runs at the nominal rate and
// leans its slope towards each new sighting (quickly up, slowly down; after the first second,
// while the sightings stay within 3 ms, by no more than 10 parts per million), which keeps it
// smooth, monotonic and free of steps at callbacks, and without drift against the clock. It never runs
// more than one callback's frames past the last sighting, so a stalled device holds it.
// A sound server that reports its latency at each callback (MixMeasured) gives sightings that
// are neither late nor early: the model then starts on the first of them and follows them both
// ways within a fraction of a second, whatever rate the device runs at.
// Mix never allocates, never touches a file and never waits: streams arrive through their
// RingBuffer, filled by the decoder thread; a stream whose buffer runs dry plays silence.
// Not for: decoding, file access, or calls without the caller's serialisation.
#pragma once

#include <cstdint>
#include <vector>

#include "sound/FrameSource.h"

class RingBuffer;

class Mixer {
 public:
  using ClockFunction = double (*)();
  static constexpr int kMaxVoices = 64;

  // deviceBufferFrames: the frames of one device callback. clock: seconds of a monotonic clock.
  // latencyFrames: how far behind the frames handed before a callback the speaker is when the
  // callback comes; below 0 (the default) one device buffer.
  Mixer(int deviceBufferFrames, ClockFunction clock, int latencyFrames = -1);

  // Writes frames interleaved stereo frames into out: the sum of every playing voice and stream,
  // each sample clipped to -1..1. Streams that are playing advance by what their buffer held.
  void Mix(float* out, int frames);
  // The same for a device that knows how far behind it is: fUnheardFrames of the frames handed
  // before this call are not yet heard at this instant (the sound server's latency; below 0
  // after an underrun, when the speaker has played past them).
  void MixMeasured(float* out, int frames, double fUnheardFrames);

  // Starts one more voice of a sample (interleaved stereo, count frames) from its start. The
  // frames must stay valid until StopSample for that id. With every voice busy, the voice that
  // started first makes way.
  void PlaySample(uint32_t sampleId, const float* frames, int64_t count);
  // Silences every voice of the sample at once.
  void StopSample(uint32_t sampleId);
  // Voices still sounding.
  int GetActiveVoices() const;

  // Registers a paused stream at position 0 reading from ring; the ring must outlive the stream's
  // registration (RemoveStream). rate: seconds of music each frame of the ring stands for, in
  // frames (1.5 when the music is played 1.5 times as fast), which the position is counted in.
  void AddStream(uint32_t streamId, RingBuffer* ring, double rate = 1.0);
  // Forgets the stream; an unknown id does nothing.
  void RemoveStream(uint32_t streamId);
  // Starts or resumes the stream where it stopped. False when the id is unknown.
  bool PlayStream(uint32_t streamId);
  // Holds the stream and freezes its position. False when the id is unknown.
  bool PauseStream(uint32_t streamId);
  // The audible position in seconds of music at the clock's instant fClockSeconds: the stream's
  // frame that the device model puts at the speaker then, times the stream's rate. Before the
  // first frame of a (resumed) stream reaches the speaker it is where the stream was; during a
  // gap of the decoder it holds; it is never past what was handed. Frozen while paused. If the
  // id is not known, 0 is returned.
  double GetStreamPositionSecondsAt(uint32_t streamId, double fClockSeconds) const;
  // The same now; never backwards from one call to the next.
  double GetStreamPositionSeconds(uint32_t streamId);
  // The device frame at the speaker at the clock's instant (negative before the first frame
  // plays; 0 before the first Mix), for checks of the clock. At most one and a half callbacks'
  // frames past the frames handed before the last callback, less the latency.
  double GetDeviceFramesAt(double fClockSeconds) const;
  // Moves the stream's volume (1 as registered, 0 silent) in a straight line to fVolume over
  // fSeconds of frames played (at once for 0 or less); a paused stream's fade waits with it.
  // False when the id is unknown.
  bool FadeStream(uint32_t streamId, float fVolume, double fSeconds);

 private:
  struct Voice {
    uint32_t iSampleId = 0;
    const float* pFrames = nullptr;  // null: the voice is free
    int64_t iCount = 0;
    int64_t iNext = 0;
    uint64_t iStartOrder = 0;
  };
  // A run of a stream's frames handed to the device without a gap: stream frame iStreamStart
  // went out as device frame iDeviceStart.
  struct Run {
    int64_t iDeviceStart = 0;
    int64_t iStreamStart = 0;
    int64_t iCount = 0;
  };
  static constexpr int kMaxRuns = 8;  // far more callbacks than the latency spans
  struct Stream {
    uint32_t iId = 0;
    RingBuffer* pRing = nullptr;
    double fRate = 1.0;
    bool bPlaying = false;
    int64_t iHanded = 0;  // frames given to the device
    Run runs[kMaxRuns];   // the latest runs since the last Play, oldest first
    int iNumRuns = 0;
    double fHeld = 0;      // frames: the position while paused, or before the runs reach the speaker
    double fReported = 0;  // the latest position given out now, in frames
    float fVolume = 1.0f;
    float fTargetVolume = 1.0f;
    float fVolumeStep = 0.0f;  // added per frame until the target is reached
  };

  Stream* FindStream(uint32_t streamId);
  const Stream* FindStream(uint32_t streamId) const;
  double StreamFramesAt(const Stream& stream, double fClockSeconds) const;
  void MixVoices(float* out, int frames);
  void MixStreams(float* out, int frames, int64_t iDeviceStart);
  void MixAt(float* out, int frames, double now, double sighted, bool bMeasured);
  void SightDevice(double now, double sighted, bool bStalled);
  void FollowMeasured(double now, double sighted);
  double ModelFramesAt(double fClockSeconds) const;
  static void AddFaded(Stream& stream, float* out, const float* frames, int n);

  ClockFunction m_Clock;
  int m_iLatencyFrames;
  // The device model: frame fBaseFrames at the speaker at fBaseTime, fSlope frames a second
  // from there, never past m_fCapFrames.
  bool m_bDeviceSighted = false;
  int64_t m_iDeviceFrames = 0;  // every frame handed to the device
  double m_fBaseFrames = 0;
  double m_fBaseTime = 0;
  double m_fSlope = kDeviceRate;
  double m_fCapFrames = 0;
  double m_fSettledTime = 0;
  bool m_bFloor = false;      // since the last stall: from m_fFloorTime on, never less than
  double m_fFloorFrames = 0;  // the frame the model held at
  double m_fFloorTime = 0;
  double m_fLastMixTime = 0;
  int m_iLastMixFrames = 0;  // from then on the slope stays within a crystal's error of kDeviceRate
  Voice m_Voices[kMaxVoices];
  uint64_t m_iNextStartOrder = 0;
  std::vector<Stream> m_Streams;  // changed only by the main thread's calls
  std::vector<float> m_Scratch;   // one stream's frames of one Mix slice
};

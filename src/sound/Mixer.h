// Mixer: adds up the playing samples and streams into the device's buffer, and keeps each
// stream's play position. TarnSound calls Mix from the device callback and everything else from
// the main thread, holding the device lock around every call, so the mixer itself is plain
// single-threaded code; tests drive it by hand with their own clock.
// Mix never allocates, never touches a file and never waits: streams arrive through their
// RingBuffer, filled by the decoder thread; a stream whose buffer runs dry plays silence.
// Not for: decoding, file access, or calls without the caller's serialisation.
#pragma once

#include <cstdint>
#include <vector>

class RingBuffer;

class Mixer {
 public:
  using ClockFunction = double (*)();
  static constexpr int kRate = 44100;
  static constexpr int kMaxVoices = 64;

  // deviceBufferFrames: the frames queued in front of the speaker (one device buffer), taken off
  // the handed-out frames for the position. clock: seconds of a monotonic clock.
  Mixer(int deviceBufferFrames, ClockFunction clock);

  // Writes frames interleaved stereo frames into out: the sum of every playing voice and stream,
  // each sample clipped to -1..1. Streams that are playing advance by what their buffer held.
  void Mix(float* out, int frames);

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
  // The audible position in seconds of music: frames handed to the device less one device
  // buffer, advanced by the clock since the last Mix, never past what was handed and never
  // backwards, times the stream's rate. Frozen while paused. If the id is not known, 0 is
  // returned.
  double GetStreamPositionSeconds(uint32_t streamId);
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
  struct Stream {
    uint32_t iId = 0;
    RingBuffer* pRing = nullptr;
    double fRate = 1.0;
    bool bPlaying = false;
    bool bAnchored = false;    // a Mix has happened since the last Play
    int64_t iHanded = 0;       // frames given to the device
    double fAnchorFrames = 0;  // audible frame at fAnchorTime
    double fAnchorTime = 0;
    double fReported = 0;  // the latest position given out, in frames
    float fVolume = 1.0f;
    float fTargetVolume = 1.0f;
    float fVolumeStep = 0.0f;  // added per frame until the target is reached
  };

  Stream* FindStream(uint32_t streamId);
  double EstimateFrames(Stream& stream);
  void MixVoices(float* out, int frames);
  void MixStreams(float* out, int frames, double now);
  static void AddFaded(Stream& stream, float* out, const float* frames, int n);

  int m_iDeviceBufferFrames;
  ClockFunction m_Clock;
  Voice m_Voices[kMaxVoices];
  uint64_t m_iNextStartOrder = 0;
  std::vector<Stream> m_Streams;  // changed only by the main thread's calls
  std::vector<float> m_Scratch;   // one stream's frames of one Mix slice
};

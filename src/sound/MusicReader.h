// MusicReader: the frames a music stream plays: its file decoded to the device's format and, when
// the stream is played at another rate or pitch, stretched on the way. At 100% and +0 no
// stretcher is made and the frames are exactly the decoder's. The stream's decoder thread reads
// it; the main thread opens it.
// Not for: samples (decoded whole by TarnSound), seeking while playing, or the device callback.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sound/SoundDecoder.h"
#include "sound/TimeStretcher.h"

class MusicReader {
 public:
  MusicReader() = default;

  // Opens a game path to be played fRate times as fast (above 0) and fPitchSemitones higher.
  // False when the file cannot be opened; GetErrorCode tells why (SoundDecoder::Open).
  bool Open(const std::string& path, double fRate, double fPitchSemitones);
  int GetErrorCode() const { return m_Decoder.GetErrorCode(); }
  std::string GetErrorText() const { return m_Decoder.GetErrorText(); }
  // Before the first Read: the frames start fStartSeconds into the file (SoundDecoder::
  // SeekSeconds). False when the file cannot seek.
  bool SeekSeconds(double fStartSeconds) { return m_Decoder.SeekSeconds(fStartSeconds); }

  // The file's length in seconds of music from its header, and once the end has been read, the
  // true length; both 0 before Open.
  double GetHeaderSeconds() const;
  double GetSecondsRead() const;
  // True when the frames pass through a stretcher.
  bool IsStretched() const { return m_pStretcher != nullptr; }

  // Fills out with up to count frames (2 x count floats) as they are to be played. Returns the
  // number written, less than count only at the end (0 once everything has been delivered).
  // At rate r the whole file gives floor(its device frames / r) frames.
  int Read(float* out, int count);

 private:
  SoundDecoder m_Decoder;
  std::unique_ptr<TimeStretcher> m_pStretcher;
};

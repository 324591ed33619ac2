// SoundDecoder: reads one MP3, OGG or WAV file and delivers it in the device's format
// (44100 Hz, interleaved stereo float). Mono files come out on both channels; files at another
// rate are resampled. Samples use it to decode a whole file at load, streams on the decoder
// thread a piece at a time.
// Not for: writing files, or use from the device callback (it reads the disk).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sound/FrameSource.h"

class SoundDecoder : public FrameSource {
 public:
  // Error code when the file opened but its channel layout or rate cannot be converted.
  static constexpr int kErrorUnconvertible = 100;

  // Nothing open: Read gives nothing.
  SoundDecoder();
  // Closes the file.
  ~SoundDecoder() override;
  SoundDecoder(const SoundDecoder&) = delete;
  SoundDecoder& operator=(const SoundDecoder&) = delete;

  // Opens a game path. False on failure; GetErrorCode then tells why (libsndfile's error number:
  // 1 unrecognised format, 2 missing or unreadable file, 3 malformed; or kErrorUnconvertible).
  bool Open(const std::string& path);
  // The reason of the last failed Open; 0 after a successful one.
  int GetErrorCode() const;
  // The same with words: "error code 1: ..." (libsndfile's text for its codes).
  std::string GetErrorText() const;

  // Whether the file can be played: it opens and its first frames decode. False with the
  // reason in words otherwise. For any thread (each call has a decoder of its own).
  static bool CanDecode(const std::string& path, std::string& sReason);

  // The file's own frame count and rate as its header gives them; 0 before Open.
  int64_t GetSourceFrames() const;
  int GetSourceRate() const;
  // Source frames actually read so far (after the end: the true length of the file).
  int64_t GetSourceFramesRead() const;

  // Fills out with up to count device frames (2 x count floats). Returns the number written,
  // less than count only at the end of the file (0 once everything has been delivered).
  int Read(float* out, int count) override;

  // Moves the reading to fSeconds from the file's start (a start beyond the end: the end), so the
  // next Read gives the frames from there. The frames read count from the file's start as
  // before. False, and the reading where it was, when nothing is open or the file cannot seek.
  bool SeekSeconds(double fSeconds);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_pImpl;
};

// MovieEncoder: writes a silent movie with FFmpeg's own encoders, deterministically (bitexact
// flags, one thread): MPEG-4 part 2 video in an AVI file, MPEG-1 video in an MPEG program
// stream (".mpg"), or black-and-white PNG frames in an AVI file (any size, and small both on
// disk and decoded: for tests of huge movies); for the tests of the other containers packs
// use, MPEG-4 part 2 in MP4 and Matroska, VP8 in WebM, Theora in Ogg, WMV 8 in ASF and
// Sorenson H.263 in FLV (the last three of these encoders are optional in an FFmpeg build:
// Open says "no encoder" without them). Frames come in as cairo's ARGB32 pixels (B G R A
// in memory).
// Used by the asset generator and by the tests that need small movies of known content.
// Not for: the game (it only plays movies) or sound.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

enum MovieCodec {
  MOVIE_MPEG4_AVI,
  MOVIE_MPEG1_MPG,
  MOVIE_MONO_PNG_AVI,
  MOVIE_MPEG4_MP4,
  MOVIE_MPEG4_MKV,
  MOVIE_VP8_WEBM,
  MOVIE_THEORA_OGV,
  MOVIE_WMV2_WMV,
  MOVIE_FLV1_FLV,
};

class MovieEncoder {
 public:
  // Nothing is open until Open.
  MovieEncoder() = default;
  // Finishes the file if it is still open.
  ~MovieEncoder();
  MovieEncoder(const MovieEncoder&) = delete;
  MovieEncoder& operator=(const MovieEncoder&) = delete;

  // True when this FFmpeg build has the codec's encoder and muxer.
  static bool CanEncode(MovieCodec codec);
  // Creates the file for width x height frames (even sizes, except for PNG) at iFramesPerSecond
  // (MPEG-1 needs a standard rate: 24, 25, 30, 50 or 60). iQuality is the quantiser, 2 (best)
  // to 31 (PNG is lossless and ignores it). False
  // with FFmpeg's reason in sError when the file or the encoder cannot be set up.
  bool Open(const std::filesystem::path& path, int width, int height, int iFramesPerSecond, MovieCodec codec,
            int iQuality, std::string& sError);
  // Encodes the next frame from pixels with iStride bytes a row. False when encoding fails.
  bool WriteFrame(const uint8_t* pixels, int iStride);
  // Flushes the encoder and closes the file. False when that fails.
  bool Finish();

 private:
  struct Impl;
  Impl* m_pImpl = nullptr;
};

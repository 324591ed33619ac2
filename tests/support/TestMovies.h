// TestMovies: the small movie of known content that the movie tests play, written with the
// asset generator's encoder. 320 x 240 at 25 fps, 8 segments of 10 frames (0.4 s each, 3.2 s in
// all). The left half is red above the middle row and blue below it; the right half is grey,
// its level telling the segment: 20 + 30 x segment.
// Not for: the game's own movies (the asset generator makes those).
#pragma once

#include <cstdint>
#include <filesystem>

#include "MovieEncoder.h"

inline constexpr int kTestMovieWidth = 320, kTestMovieHeight = 240;
inline constexpr int kTestMovieSegments = 8;
inline constexpr int kTestMovieFramesPerSecond = 25, kTestMovieFramesPerSegment = 10;

// Writes the movie; false when it cannot be encoded.
bool WriteTestMovie(const std::filesystem::path& path, MovieCodec codec);
// The segment a grey level shows (nearest of 20 + 30 x segment).
int TestMovieSegment(int grey);

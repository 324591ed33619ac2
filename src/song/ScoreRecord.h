// ScoreRecord: one play as the scores file keeps it, the letter grades, and the fingerprint
// that knows a pattern by its notes and its song's title and artist.
// Not for: the file (ScoreFormat, ScoreBook) or judging a play (gameplay).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "song/SongOptions.h"

class Song;
class Steps;

// The most bytes a record keeps of its title, its artist and its steps each (cut, never inside
// a UTF-8 character), so every line the game writes reads back.
constexpr size_t kLongestScoreText = 8192;

// Letter grades as the results screen numbers them (the frames of "Textures\Letters 1x7.png").
constexpr int NUM_LETTER_GRADES = 7;
// "AAA", "AA", "A", "B", "C", "D", "E" for grades 0 to 6.
const char* LetterGradeName(int iGrade);

// 64 bits over the pattern's kind, every row with notes at its place in the beat, every hold
// and the song's title and artist (as written). Equal notes in two songs give two fingerprints;
// the folder, the file and the difficulty words play no part. About 25 microseconds a pattern.
uint64_t FingerprintPattern(const Song& song, const Steps& steps);

struct ScoreRecord {
  uint64_t m_uPattern = 0;  // FingerprintPattern
  std::string m_sDate;      // local time of the play, "YYYY-MM-DD HH:MM:SS"
  int m_iPlayer = 1;        // 1 or 2
  std::string m_sTitle;     // the song and the pattern, for a person reading the file
  std::string m_sArtist;
  std::string m_sSteps;    // the pattern's kind, description and meter: "SINGLE BASIC 3"
  bool m_bCleared = true;  // false when the player's life ran out during the play
  FailType m_FailType = FAIL_ARCADE;
  int m_iGrade = 0;  // 0 AAA to 6 E
  int64_t m_iScore = 0;
  int32_t m_iPerfect = 0, m_iGreat = 0, m_iGood = 0, m_iBad = 0, m_iMiss = 0;
  int32_t m_iMaxCombo = 0;
  int32_t m_iHoldOK = 0, m_iHoldNG = 0;
  int32_t m_iRatePercent = 100;  // the music's speed
  float m_fPitch = 0.0f;         // the music's shift in semitones

  // The song options of the play: the fail rule, the rate and the pitch.
  void TakeSongOptions(const SongOptions& options);
  // Song, artist and pattern description from the song and pattern, and the fingerprint.
  void TakePattern(const Song& song, const Steps& steps);

  // A play the fail rule failed (the life ran out under the arcade or end-of-song rule): kept,
  // never a best.
  bool IsFailed() const { return !m_bCleared && m_FailType != FAIL_OFF; }
  // Failing was switched off (in the song options or by a key during the play): a best only
  // among such plays.
  bool IsFailOff() const { return m_FailType == FAIL_OFF; }

  bool operator==(const ScoreRecord&) const = default;
};

// The best of a pattern's records at one rate, either of the plays that could fail or of those
// with failing off: the highest score and, apart from it, the best grade.
struct PatternBest {
  int64_t m_iScore = 0;
  int m_iGrade = NUM_LETTER_GRADES - 1;
  int m_iPlays = 0;
};

// The local time now as ScoreRecord's m_sDate writes it.
std::string CurrentLocalDate();
// The local time now in strftime's format.
std::string CurrentLocalTime(const char* sFormat);

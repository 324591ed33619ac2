// The generated BMS demo song reads as the game's own content should.
#include <gtest/gtest.h>

#include "song/Song.h"
#include "support/TestSupport.h"

namespace {

TEST(BmsDemoSong, LoadsWithItsPatternsTimingAndPictures) {
  // The song paths below are relative to the game folder, so it has to be the current directory
  // before the song is loaded and while HasMusicFile looks for the music.
  ScopedCurrentDirectory directory(KOBALTRIX_GAME_DIR);
  Song song;
  song.LoadSongInfoFromBMSDir("BMSs\\kobaltrix demo\\neon circuit panels");
  EXPECT_EQ(song.m_sTitle, "Neon Circuit Panels");
  EXPECT_EQ(song.m_sGroupName, "kobaltrix demo");
  EXPECT_EQ(song.m_sBannerPath, "BMSs\\kobaltrix demo\\neon circuit panels\\banner.png");
  EXPECT_EQ(song.m_sBackgroundPath, "BMSs\\kobaltrix demo\\neon circuit panels\\background.png");
  EXPECT_EQ(song.m_sMusicPath, "BMSs\\kobaltrix demo\\neon circuit panels\\Neon Circuit.ogg");
  EXPECT_TRUE(song.HasMusicFile());

  ASSERT_EQ(song.m_BPMSegments.size(), 2u);
  EXPECT_EQ(song.m_BPMSegments[1].m_fStartBeat, 4);
  EXPECT_EQ(song.m_BPMSegments[1].m_fBPM, 128);
  float beat = 0, bps = 0;
  song.GetBeatAndBPSAtTime(0.25f, beat, bps);  // the music's first beat
  EXPECT_NEAR(beat, 4, 1e-4);
  // A hundred beats at 128 BPM last 60 / 128 * 100 = 46.875 s, so beat 4 at 0.25 s leads to beat
  // 104 at 47.125 s. The wider tolerance leaves room for float rounding.
  song.GetBeatAndBPSAtTime(0.25f + 60.0f / 128 * 100, beat, bps);
  EXPECT_NEAR(beat, 104, 1e-3);

  ASSERT_EQ(song.m_arraySteps.size(), 3u);  // "6panels", "basic", "maniac" in listing order
  const NotesType types[] = {NOTES_TYPE_6PANELS, NOTES_TYPE_SINGLE, NOTES_TYPE_SINGLE};
  const DifficultyClass classes[] = {DIFFICULTY_ANOTHER, DIFFICULTY_BASIC, DIFFICULTY_MANIAC};
  // The size check above stops the test first if there are fewer than three patterns, so the
  // indexes are valid.
  for (size_t i = 0; i < 3; ++i) {
    const Steps& steps = song.m_arraySteps[i];
    EXPECT_EQ(steps.m_NotesType, types[i]) << i;
    EXPECT_EQ(steps.m_DifficultyClass, classes[i]) << i;
    EXPECT_EQ(steps.m_HoldNotes.size(), 4u) << i;  // one per bar of the break, nothing merged
    EXPECT_GT(steps.GetNumTapRows(), 100) << i;
    ASSERT_FALSE(steps.m_TapRows.empty()) << i;
    EXPECT_GE((*steps.m_TapRows.begin()).row, BeatToRow(4.0f)) << "before the music";
  }
  // Bits 2 and 16 are the up-left and up-right panels. Collected over the six-panel pattern's tap
  // rows, both must turn up somewhere, though not in the same row.
  uint32_t diagonals = 0;
  for (const auto [row, bits] : song.m_arraySteps[0].m_TapRows) diagonals |= bits & (2 | 16);
  EXPECT_EQ(diagonals, 2u | 16u);
}

}  // namespace

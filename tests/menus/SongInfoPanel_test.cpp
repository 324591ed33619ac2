// The preview panel: the background picture cropped to 320 x 120, the meters of the game mode
// on the tab.
#include "menus/SongInfoPanel.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <fstream>

#include "graphics/TarnTexture.h"
#include "menus/MenuFixtures.h"
#include "song/ScoreBook.h"
#include "support/PictureFiles.h"
#include "support/ScreenHarness.h"

namespace {

// Each case writes a one-colour PNG, makes it the song's background, draws the panel into the
// recording device and reads the crop back from the texture coordinates of the first strip.
TEST(SongInfoPanel, CoversThePanelTrimmingTheOverhangingSides) {
  ScreenHarness harness(false);
  // The picture is taken as strip 0 below, so no shadow strip may be recorded ahead of it.
  Sprite::SetShadowsOn(false);
  struct Case {
    int width, height;
    float uLeft, uRight, vTop, vBottom;
  };
  // The zoom is the larger of 320 / width and 120 / height, so the picture covers the panel both
  // ways. For 640 x 120 that is max(0.5, 1) = 1: 160 of the 640 pixels go on each side, leaving u
  // from 0.25 to 0.75.
  const Case cases[] = {
      {640, 120, 0.25f, 0.75f, 0, 1},  // zoom 1, half the width trimmed
      {160, 120, 0, 1, 0.25f, 0.75f},  // zoom 2: 320 x 240, half the height trimmed
      {320, 120, 0, 1, 0, 1},          // exactly the panel
  };
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // panel loads it. The width in the name gives each case a file of its own.
    std::ofstream(harness.ProgramFolder() / ("test " + std::to_string(c.width) + ".png"), std::ios::binary)
        << MakeSolidPng(c.width, c.height, 10, 20, 30, 255);
    Song* pSong = AddSong("G", "T");
    pSong->m_sBackgroundPath = "test " + std::to_string(c.width) + ".png";
    SongInfoPanel panel(TestState().selection, TestState().scores);
    panel.LoadFromSong(pSong);
    panel.SetXY(320, 120);
    EXPECT_FLOAT_EQ(panel.GetScaledWidth(), 320);
    EXPECT_FLOAT_EQ(panel.GetScaledHeight(), 120);
    harness.Device().ClearStrips();
    panel.Draw();
    const RecordedStrip& picture = harness.Device().GetStrips().at(0);
    EXPECT_EQ(picture.texture, panel.GetTexture()->GetD3DTexture());
    // Each minimum starts at 1 and each maximum at 0, the opposite ends of the texture range, so
    // the vertices alone decide the result.
    float uMin = 1, uMax = 0, vMin = 1, vMax = 0;
    for (const Vertex& v : picture.vertices) {
      uMin = std::min(uMin, v.u), uMax = std::max(uMax, v.u);
      vMin = std::min(vMin, v.v), vMax = std::max(vMax, v.v);
    }
    EXPECT_FLOAT_EQ(uMin, c.uLeft) << c.width;
    EXPECT_FLOAT_EQ(uMax, c.uRight) << c.width;
    EXPECT_FLOAT_EQ(vMin, c.vTop) << c.width;
    EXPECT_FLOAT_EQ(vMax, c.vBottom) << c.width;
  }
}

TEST(SongInfoPanel, WritesOnlyTheMetersTheGameModeHas) {
  ScreenHarness harness(false);
  Song* pSong = AddSong("G", "T", {120},
                        {{NOTES_TYPE_SINGLE, 3, "basic", DIFFICULTY_BASIC},
                         {NOTES_TYPE_SINGLE, 8, "maniac", DIFFICULTY_MANIAC},
                         {NOTES_TYPE_DOUBLE, 5, "another", DIFFICULTY_ANOTHER}});
  SongInfoPanel panel(TestState().selection, TestState().scores);
  panel.LoadFromSong(pSong);
  EXPECT_GT(panel.GetMeterText(0).GetWidestLineWidth(), 0);  // "3"
  // The song's one "another" pattern is a double, so the single mode's middle meter stays empty
  // and has no width.
  EXPECT_EQ(panel.GetMeterText(1).GetWidestLineWidth(), 0);  // no single "another"
  EXPECT_GT(panel.GetMeterText(2).GetWidestLineWidth(), 0);  // "8"
  panel.SetXY(320, 120);
  panel.Draw();
  // Text positions are screen coordinates: with the panel's centre at (320, 120), the easy meter
  // lies 28 left of it, the hard one 46 right and both 70 below.
  EXPECT_FLOAT_EQ(panel.GetMeterText(0).GetX(), 292);
  EXPECT_FLOAT_EQ(panel.GetMeterText(2).GetX(), 366);
  EXPECT_FLOAT_EQ(panel.GetMeterText(2).GetY(), 190);
}

// Each meter shows the best grade of the pattern it comes from, in the game mode's patterns:
// the easy single pattern's grade, nothing for a meter without records or without a pattern.
TEST(SongInfoPanel, ShowsTheBestGradeOfEachMetersPattern) {
  ScreenHarness harness(false);
  Song* pSong = AddSong("G", "T", {120},
                        {{NOTES_TYPE_SINGLE, 3, "basic", DIFFICULTY_BASIC},
                         {NOTES_TYPE_DOUBLE, 3, "basic", DIFFICULTY_BASIC},
                         {NOTES_TYPE_SINGLE, 5, "another", DIFFICULTY_ANOTHER},
                         {NOTES_TYPE_SINGLE, 8, "maniac", DIFFICULTY_MANIAC}});
  // A tap on a different row makes each pattern's notes distinct, so a record can be matched to
  // one pattern only.
  for (int i = 0; i < 4; ++i) pSong->m_arraySteps[i].m_TapRows.Add(i, 1);
  const auto record = [&](int iPattern, int iGrade) {
    ScoreRecord r;
    r.TakePattern(*pSong, pSong->m_arraySteps[iPattern]);
    r.m_sDate = "2025-03-01 21:04:17";
    r.m_iGrade = iGrade;
    return r;
  };
  // A lower grade number is better: the easy single pattern has 4 and 2, so 2 is shown. Pattern 2
  // gets no record, which leaves the medium single meter at -1.
  TestState().scores.Add({record(0, 4), record(0, 2), record(1, 0), record(3, 5)});
  const struct {
    GameMode mode;
    int grades[3];  // easy, medium, hard; -1 none
  } cases[] = {
      {GAME_MODE_SINGLE, {2, -1, 5}},
      {GAME_MODE_DOUBLE, {0, -1, -1}},
      {GAME_MODE_6PANELS, {-1, -1, -1}},
  };
  for (const auto& c : cases) {
    // The mode is set before a new panel loads the song, so no grade from the previous mode
    // carries over.
    TestState().selection.m_GameMode = c.mode;
    SongInfoPanel panel(TestState().selection, TestState().scores);
    panel.LoadFromSong(pSong);
    panel.SetXY(320, 120);
    panel.Draw();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(panel.GetBestGrade(i), c.grades[i]) << c.mode << " meter " << i;
  }
}

}  // namespace

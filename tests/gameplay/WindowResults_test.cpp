// The results screen: the letter grade rules, the columns it fills by game mode, and Next.
#include "gameplay/WindowResults.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <memory>

#include <string>

#include "app/Kobaltrix.h"
#include "gameplay/DrawnText.h"
#include "menus/WindowSelectSong.h"
#include "state/GameState.h"
#include "song/ScoreBook.h"
#include "song/Song.h"
#include "song/Steps.h"
#include "graphics/TarnScreen.h"
#include "graphics/UnicodeFont.h"
#include "support/ScreenHarness.h"
#include "ui/WindowManager.h"

namespace {

// Checks the results screen from two sides: the static grading rule on its own, then the screen
// built from prepared state and judged mostly by what it draws. A fixture's Show puts game mode,
// patterns and play results into TestState(), opens the window, lets it run for a second and
// captures one clean frame. Helpers then read text back from that frame by font texture and screen
// area. The later fixture also follows the score book, because opening the screen records the
// play. State must therefore be complete before Show is called.
TEST(WindowResultsLetterGrade, FirstMatchingRuleInSinglePrecision) {
  const struct {
    int iPerfect, iGreat, iRows, iFrame;
  } cases[] = {
      {10, 0, 10, 0},                     // all perfect
      {7, 3, 10, 1},                      // perfect and great
      {9, 0, 10, 3},                      // 0.9f is a hair below 0.9
      {8, 0, 10, 3},                      // 0.8f is a hair above 0.8
      {91, 0, 100, 2}, {60, 31, 100, 2},  // greats count as much as perfects
      {55, 0, 100, 4},                    // 0.55f is a hair above 0.55
      {50, 0, 100, 5}, {30, 0, 100, 5},   // 0.3f is a hair above 0.3
      {29, 0, 100, 6}, {0, 0, 0, 0},      // a pattern without rows: p equals n
  };
  for (const auto& c : cases) {
    PlayerResults results;
    results.m_iPerfectCount = c.iPerfect;
    results.m_iGreatCount = c.iGreat;
    // Misses take whatever is left, so the judgements add up to iRows: 60 and 31 of 100 leave 9
    // misses.
    results.m_iMissCount = c.iRows - c.iPerfect - c.iGreat;
    EXPECT_EQ(WindowResults::LetterGrade(results, c.iRows), c.iFrame)
        << c.iPerfect << "+" << c.iGreat << " of " << c.iRows;
  }
}

// Common ground for the display tests: ten tap rows and a play of them. A test may change m_Steps
// or m_Results first, but the change reaches the screen only through the next Show.
class WindowResultsTest : public testing::Test {
 protected:
  WindowResultsTest() {
    // Ten rows, one beat apart, make one judgement worth exactly 10% of the share column.
    for (int r = 0; r < 10; ++r) m_Steps.m_TapRows.Add(r * ROWS_PER_BEAT, 1);
    // 8 + 1 + 1 covers the ten rows, so the expected shares are 80%, 10% and 10%. The combo of 8
    // is shown against the same ten rows, as 80%.
    m_Results.m_iPerfectCount = 8;
    m_Results.m_iGreatCount = 1;
    m_Results.m_iMissCount = 1;
    m_Results.m_iMaxCombo = 8;
    m_Results.m_fScore = 12345;
  }
  void Show(GameMode mode, float fRate = 1, float fPitch = 0) {
    TestState().selection.m_GameMode = mode;
    TestState().selection.m_SongOptions.m_fRate = fRate;
    TestState().selection.m_SongOptions.m_fPitch = fPitch;
    // Both players get a pattern and results in every mode, so an empty right column in single
    // mode comes from the mode and not from absent data.
    TestState().selection.m_pCurrentSteps[0] = TestState().selection.m_pCurrentSteps[1] = &m_Steps;
    TestState().results[0] = TestState().results[1] = m_Results;
    WINDOWMGR->SetNewWindow(MakeScreenOf<WindowResults>(ScreenName::Results));
    // A second is enough for the opening transition to finish, which the Next test relies on when
    // it expects IsOpened().
    m_Harness.RunFor(1.0f);
    // Strips pile up over the frames. Clearing them just before one more frame keeps each text
    // from being read many times over.
    m_Harness.Device().ClearStrips();
    m_Harness.RunFrames(1);
  }
  // The share and the count texts of a row and column as drawn in the last frame.
  std::string Share(int iRow, int iPlayer) {
    // Rows are 36 pixels apart and the box reaches 10 up and down, so neighbouring rows stay out
    // of it. Row 5 is centred on 185 + 36 * 5 = 365.
    const float x = iPlayer == 0 ? 200.0f : 520.0f, y = 185.0f + 36.0f * static_cast<float>(iRow);
    return DrawnText(m_Harness.Device(), "Fonts/Arial Bold 16x16.png", 16, 16, x - 30, y - 10, x + 40, y + 10);
  }
  std::string Count(int iRow, int iPlayer) {
    const float x = iPlayer == 0 ? 130.0f : 450.0f, y = 180.0f + 36.0f * static_cast<float>(iRow);
    // The last argument names the eleven cells of the sheet in order. The first is a blank, so
    // padded numbers read back with leading spaces.
    return DrawnText(m_Harness.Device(), "Textures\\Bold Numbers 11x1.png", 11, 1, x - 45, y - 10, x + 40, y + 10,
                     " 0123456789");
  }
  std::string Score(int iPlayer) {
    const float x = iPlayer == 0 ? 160.0f : 480.0f;
    return DrawnText(m_Harness.Device(), "Textures\\Bold Numbers 11x1.png", 11, 1, x - 150, 380, x + 150, 420,
                     " 0123456789");
  }
  // The text drawn between the two letter grades.
  std::string RateAndPitch() {
    return DrawnText(m_Harness.Device(), "Fonts/Arial Bold 16x16.png", 16, 16, 230, 105, 410, 135);
  }
  size_t NumLettersDrawn() {
    // The seven letter cells are read as the digits 0 to 6 over the whole 640 x 480 screen, one
    // character per grade, so the length of the text is the number of grades drawn.
    return DrawnText(m_Harness.Device(), "Textures\\Letters 1x7.png", 1, 7, 0, 0, 640, 480, "0123456").size();
  }

  ScreenHarness m_Harness{false};
  // Show stores the address of this pattern in the selection, whereas m_Results is assigned to the
  // players' results by value.
  Steps m_Steps;
  PlayerResults m_Results;
};

TEST_F(WindowResultsTest, SingleModeFillsTheLeftColumnOnly) {
  Show(GAME_MODE_SINGLE);
  // From top to bottom: PERFECT, GREAT, good, bad, miss and max combo, each as a share of the ten
  // rows.
  const char* shares[] = {" 80%", " 10%", "  0%", "  0%", " 10%", " 80%"};
  const char* counts[] = {"   8", "   1", "   0", "   0", "   1", "   8"};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(Share(k, 0), shares[k]) << k;
    EXPECT_EQ(Count(k, 0), counts[k]) << k;
    // The unused column still shows 0% shares, but its counts read as four blanks, not as a zero.
    EXPECT_EQ(Share(k, 1), "  0%") << k;
    EXPECT_EQ(Count(k, 1), "    ") << k;
  }
  EXPECT_EQ(Score(0), "    12345");
  EXPECT_EQ(Score(1), "         ");
  EXPECT_EQ(NumLettersDrawn(), 1u);
  const WindowResults* pScreen = static_cast<WindowResults*>(WINDOWMGR->GetTopWindow());
  EXPECT_EQ(pScreen->GetLetterGrade(0).GetState(), 2u);  // 0.1f + 0.8f is a hair above 0.9
  // The unused player's grade object still exists; zero alpha is what hides it.
  EXPECT_EQ(pScreen->GetLetterGrade(1).GetColor().a, 0.0f);
}

// The song's title, a player's text in any script, between the letter grades.
TEST_F(WindowResultsTest, ShowsTheSongTitleInItsOwnLettersBetweenTheGrades) {
  Song song;
  song.m_sTitle = "リア充爆発しろ！";
  song.m_sSubtitle = "(Extended Dance Mix of the Very Long Name)";
  // The selection keeps a plain pointer to this local song, so it has to be reset before the test
  // returns.
  TestState().selection.m_pCurrentSong = &song;
  Show(GAME_MODE_VERSUS);
  const auto* pScreen = static_cast<const WindowResults*>(WINDOWMGR->GetTopWindow());
  EXPECT_EQ(pScreen->GetTitleText().GetText(), song.GetDisplayTitle());
  EXPECT_EQ(pScreen->GetTitleText().GetMissingLetters(), 0);
  // Glyphs of this font come from one atlas texture, which tells the title's strips apart from the
  // rest of the frame.
  const TextureHandle atlas = SCREEN->GetUnicodeFont("Arial Bold").GetAtlas().GetTexture();
  int iStrips = 0;
  for (const RecordedStrip& strip : m_Harness.Device().GetStrips()) {
    if (strip.texture != atlas) continue;
    ++iStrips;
    for (const Vertex& vertex : strip.vertices) {
      EXPECT_GE(vertex.x, 215.0f) << "clear of player 1's grade";
      EXPECT_LE(vertex.x, 425.0f) << "clear of player 2's grade";
    }
  }
  // Without a minimum number of strips, the bounds checks above would pass even if no title were
  // drawn.
  EXPECT_GT(iStrips, 20);
  TestState().selection.m_pCurrentSong = nullptr;
}

TEST_F(WindowResultsTest, ShowsTheRateAndPitchOnlyWhenTheyAreNotNormalAndScoresAlike) {
  const struct {
    float fRate, fPitch;
    const char* text;
  } cases[] = {
      {1.0f, 0.0f, ""},         {1.5f, 0.0f, "RATE 150%"},   {0.75f, 0.0f, "RATE 75%"},
      {1.0f, 1.0f, "PITCH +1"}, {1.0f, -0.5f, "PITCH -0.5"}, {2.0f, -1.5f, "RATE 200%  PITCH -1.5"},
  };
  for (const auto& c : cases) {
    // Each case opens a new screen, since rate and pitch are put into the selection before the
    // window is made.
    Show(GAME_MODE_SINGLE, c.fRate, c.fPitch);
    EXPECT_EQ(RateAndPitch(), c.text) << c.fRate << " " << c.fPitch;
    EXPECT_EQ(Score(0), "    12345") << "the score is the players' own at every rate";
    // The static function must give the same words as the frame, including the two spaces between
    // the rate and pitch parts and no text at all for normal play.
    EXPECT_EQ(WindowResults::RateAndPitchText(c.fRate, c.fPitch), c.text);
  }
}

TEST_F(WindowResultsTest, VersusFillsBothColumns) {
  Show(GAME_MODE_VERSUS);
  for (int p = 0; p < 2; ++p) {
    // Player 2 has the same results as player 1, so one set of expected texts serves both columns.
    EXPECT_EQ(Share(0, p), " 80%") << p;
    EXPECT_EQ(Count(5, p), "   8") << p;
    EXPECT_EQ(Score(p), "    12345") << p;
  }
  EXPECT_EQ(NumLettersDrawn(), 2u);
}

// "MINES hit / all" under a player's counts for a pattern with mines only; lifts are rows of the
// shares like taps, mines none.
TEST_F(WindowResultsTest, MinesShowHitOfAllAndLiftsCountAsRows) {
  // Reads the narrow band from y = 370 to 382, just above the area where Score looks for the big
  // digits.
  const auto mines = [this](int iPlayer) {
    const float x = iPlayer == 0 ? 160.0f : 480.0f;
    return DrawnText(m_Harness.Device(), "Fonts/Arial Bold 16x16.png", 16, 16, x - 80, 370, x + 80, 382);
  };
  Show(GAME_MODE_VERSUS);
  EXPECT_EQ(mines(0), "");
  for (int r = 0; r < 10; ++r) m_Steps.m_TapRows.Set(r * ROWS_PER_BEAT, r < 5 ? 1 : 0);
  m_Steps.m_LiftRows.Add(6 * ROWS_PER_BEAT, 1 | 32);  // two lifts and three more taps: ten again
  m_Steps.m_LiftRows.Add(7 * ROWS_PER_BEAT, 4);
  m_Steps.m_MineRows.Add(8 * ROWS_PER_BEAT, 8);
  m_Results.m_iMinesHit = 1;
  // The total shown is this number and not a count of the pattern's mines, which has a single mine
  // row here.
  m_Results.m_iMineCount = 3;
  Show(GAME_MODE_SINGLE);
  EXPECT_EQ(mines(0), "MINES 1 / 3");
  EXPECT_EQ(mines(1), "");
  EXPECT_EQ(Share(0, 0), "100%") << "8 PERFECT of 8 rows";
}

TEST_F(WindowResultsTest, PatternWithoutRowsKeepsEveryShareAtZero) {
  // An empty pattern would make each share a division by zero rows; the screen has to show 0%
  // instead.
  m_Steps = Steps();
  m_Results = PlayerResults();
  Show(GAME_MODE_SINGLE);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Share(k, 0), "  0%") << k;
  // The player is taking part, so the count is a real zero, unlike the blanks of an unused column.
  EXPECT_EQ(Count(0, 0), "   0");
  EXPECT_EQ(static_cast<WindowResults*>(WINDOWMGR->GetTopWindow())->GetLetterGrade(0).GetState(), 0u);
}

TEST_F(WindowResultsTest, NextClosesTheTransitionThenLeavesAndOtherButtonsDoNothing) {
  Show(GAME_MODE_SINGLE);
  // The window manager owns the screen, so this pointer is good only until another window takes
  // its place.
  const WindowResults* pScreen = static_cast<WindowResults*>(WINDOWMGR->GetTopWindow());
  EXPECT_TRUE(pScreen->GetTransition().IsOpened());
  // Neither key may start the transition, and the second that follows gives a wrongly started one
  // time to show.
  m_Harness.TapKey(SDL_SCANCODE_ESCAPE);
  m_Harness.TapKey(SDL_SCANCODE_LEFT);
  m_Harness.RunFor(1.0f);
  EXPECT_TRUE(pScreen->GetTransition().IsOpened());
  m_Harness.TapKey(SDL_SCANCODE_RETURN);
  m_Harness.RunFrames(1);
  EXPECT_TRUE(pScreen->GetTransition().IsClosing());
  // Closing has begun but the screen must stay on top until the transition has run.
  EXPECT_EQ(WINDOWMGR->GetTopWindow(), pScreen);
  m_Harness.RunFor(1.0f);
  // The results screen has been replaced by now, so the check asks the manager for its top window
  // and leaves pScreen alone.
  EXPECT_NE(dynamic_cast<WindowSelectSong*>(WINDOWMGR->GetTopWindow()), nullptr);
}

// ---- score records ----

class WindowResultsRecordsTest : public testing::Test {
 protected:
  // Builds one song with two patterns of ten rows: the first described as BASIC with meter 3, the
  // second a double with no description or meter, which later yields the label "DOUBLE  0".
  WindowResultsRecordsTest() {
    m_Song.m_sTitle = "Cobalt Rush";
    m_Song.m_sArtist = "Kobaltrix Sound Lab";
    m_Song.m_arraySteps.resize(2);
    m_Song.m_arraySteps[0].m_sDescription = "BASIC";
    m_Song.m_arraySteps[0].m_iMeter = 3;
    m_Song.m_arraySteps[1].m_NotesType = NOTES_TYPE_DOUBLE;
    for (Steps& steps : m_Song.m_arraySteps)
      for (int r = 0; r < 10; ++r) steps.m_TapRows.Add(r * ROWS_PER_BEAT, 1);
    TestState().selection.m_pCurrentSong = &m_Song;
  }
  // An earlier play of the pattern with this score.
  void AddEarlier(const Steps& steps, int64_t iScore) {
    ScoreRecord record;
    // Takes the song and pattern identity from the same objects the screen uses, so the earlier
    // score counts as one for the same pattern.
    record.TakePattern(m_Song, steps);
    record.m_sDate = "2025-03-01 21:04:17";
    record.m_iScore = iScore;
    ASSERT_TRUE(TestState().scores.Add({record}));
  }
  // A fresh book with no file behind it.
  void ForgetEveryRecord() {
    // The file has to go before Load, or the records saved by the previous case would be read
    // straight back. Removing a file that does not exist is not an error.
    std::filesystem::remove(m_Harness.ProgramFolder() / SCORES_FILE);
    TestState().scores.Load();
  }
  // Opens the screen, which also records the play, so results, fail type and earlier scores must
  // be set beforehand. The returned pointer is not owned by the caller and goes stale at the next
  // Show.
  WindowResults* Show(GameMode mode, const Steps& steps1, const Steps& steps2) {
    TestState().selection.m_GameMode = mode;
    TestState().selection.m_pCurrentSteps[0] = const_cast<Steps*>(&steps1);
    TestState().selection.m_pCurrentSteps[1] = const_cast<Steps*>(&steps2);
    // Released and wrapped again only to keep a pointer of the exact type for the caller while
    // ownership passes to the manager.
    auto* pScreen = MakeScreenOf<WindowResults>(ScreenName::Results).release();
    WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(pScreen));
    m_Harness.RunFor(1.0f);
    m_Harness.Device().ClearStrips();
    m_Harness.RunFrames(1);
    return pScreen;
  }
  // The words drawn in the outlined font under a player's score.
  std::string UnderScore(int iPlayer) {
    const float x = iPlayer == 0 ? 160.0f : 480.0f;
    return DrawnText(m_Harness.Device(), "Fonts/Arial Black with Outline 16x16.png", 16, 16, x - 100, 420, x + 100,
                     446);
  }

  ScreenHarness m_Harness{false};
  Song m_Song;
};

TEST_F(WindowResultsRecordsTest, NewRecordOnlyWhenTheScoreIsBeaten) {
  const struct {
    std::vector<int64_t> earlier;
    bool bNewRecord;
  } cases[] = {
      {{}, true},                          // the pattern's first clear
      {{12344}, true},  {{12345}, false},  // equalled is not beaten
      {{20000}, false}, {{100, 12346, 50}, false}, {{100, 5000}, true},
  };
  const Steps& steps = m_Song.m_arraySteps[0];
  for (const auto& c : cases) {
    ForgetEveryRecord();
    for (int64_t iScore : c.earlier) AddEarlier(steps, iScore);
    TestState().results[0] = {10, 0, 0, 0, 0, 10, 12345.4f};
    const WindowResults* pScreen = Show(GAME_MODE_SINGLE, steps, steps);
    EXPECT_EQ(pScreen->IsNewRecord(0), c.bNewRecord) << c.earlier.size();
    EXPECT_EQ(UnderScore(0), c.bNewRecord ? "NEW RECORD" : "") << c.earlier.size();
    // The play is added whether or not it beats the best, hence one record more than the earlier
    // ones.
    EXPECT_EQ(TestState().scores.GetRecords().size(), c.earlier.size() + 1);
  }
}

// A play whose life ran out under the arcade rule is kept but is no NEW RECORD, even the first;
// a play in which a key switched failing off is kept as a fail-off play, a best among those
// only, and announced when its life held.
TEST_F(WindowResultsRecordsTest, AFailedPlayIsKeptButNoRecordAndAFailOffPlayIsMarked) {
  const Steps& steps = m_Song.m_arraySteps[0];
  const struct {
    const char* name;
    bool bLifeEmptied, bFailOff;
    bool bNewRecord;
    FailType recorded;
  } cases[] = {
      {"failed", true, false, false, FAIL_ARCADE},
      {"failing switched off in play, its life emptied", true, true, false, FAIL_OFF},
      {"failing switched off in play, its life held", false, true, true, FAIL_OFF},
  };
  for (const auto& c : cases) {
    ForgetEveryRecord();
    // The rule chosen in the options is arcade in each case; a recorded FAIL_OFF can therefore
    // come only from the play's own m_bFailOff.
    TestState().selection.m_SongOptions.m_FailType = FAIL_ARCADE;
    TestState().results[0] = {10, 0, 0, 0, 0, 10, 12345.4f};
    TestState().results[0].m_bLifeEmptied = c.bLifeEmptied;
    TestState().results[0].m_bFailOff = c.bFailOff;
    const WindowResults* pScreen = Show(GAME_MODE_SINGLE, steps, steps);
    EXPECT_EQ(pScreen->IsNewRecord(0), c.bNewRecord) << c.name;
    ASSERT_EQ(TestState().scores.GetRecords().size(), 1u) << c.name;
    EXPECT_EQ(TestState().scores.GetRecords()[0].m_FailType, c.recorded) << c.name;
    // Neither is the best the wheel shows.
    EXPECT_EQ(TestState().scores.FindBest(TestState().scores.GetRecords()[0].m_uPattern), nullptr) << c.name;
  }
  TestState().results[0] = {};
}

// Under each player's score: the early and late counts, the mean offset and its spread, drawn.
TEST_F(WindowResultsRecordsTest, TheTimingLineShowsFastSlowMeanAndSpread) {
  const Steps& steps = m_Song.m_arraySteps[0];
  ForgetEveryRecord();
  TestState().results[0] = {10, 0, 0, 0, 0, 10, 12345.4f};
  // 3 + 12 is more than the ten rows judged, so the line must print these fields as given. The
  // mean of 11.6 rounds to a signed +12, the spread of 20.2 to 20.
  TestState().results[0].m_iFastCount = 3;
  TestState().results[0].m_iSlowCount = 12;
  TestState().results[0].m_fMeanOffsetMs = 11.6f;
  TestState().results[0].m_fOffsetSpreadMs = 20.2f;
  const WindowResults* pScreen = Show(GAME_MODE_SINGLE, steps, steps);
  EXPECT_EQ(pScreen->GetTimingText(0).GetText(), "FAST 3  SLOW 12  mean +12 ms, spread 20 ms");
  EXPECT_EQ(DrawnText(m_Harness.Device(), "Fonts/Arial Bold 16x16.png", 16, 16, 0, 452, 320, 472),
            "FAST 3  SLOW 12  mean +12 ms, spread 20 ms");
  TestState().results[0] = {};
}

// Both players of a versus play are measured against the best that stood before the play.
TEST_F(WindowResultsRecordsTest, BothVersusPlayersCanBeatTheStandingBest) {
  const Steps& steps = m_Song.m_arraySteps[0];
  AddEarlier(steps, 1000);
  TestState().results[0] = {10, 0, 0, 0, 0, 10, 3000};
  // 2000 beats the standing 1000 but not player 1's 3000. If player 1's record were added before
  // player 2 was compared, player 2 would lose the announcement.
  TestState().results[1] = {9, 1, 0, 0, 0, 10, 2000};
  const WindowResults* pScreen = Show(GAME_MODE_VERSUS, steps, steps);
  EXPECT_TRUE(pScreen->IsNewRecord(0));
  EXPECT_TRUE(pScreen->IsNewRecord(1));
  EXPECT_EQ(UnderScore(1), "NEW RECORD");
  EXPECT_EQ(TestState().scores.FindBest(FingerprintPattern(m_Song, steps))->m_iScore, 3000);
}

// Every player the screen shows is recorded with everything the play gave, on the player's
// own pattern; player 2 only in versus.
TEST_F(WindowResultsRecordsTest, EachPlayerShownGetsARecordOfThePlay) {
  const Steps& single = m_Song.m_arraySteps[0];
  const Steps& doubles = m_Song.m_arraySteps[1];
  // The two plays differ in nearly every field, so a record filled from the wrong player shows up.
  // The score of 4321.6 is expected as 4322.
  PlayerResults first = {7, 2, 1, 0, 0, 6, 4321.6f, 3, 1, false};
  PlayerResults second = {1, 1, 1, 1, 6, 2, 250.0f, 0, 4, true};
  const struct {
    GameMode mode;
    const Steps* pSteps[2];
    // Expected player numbers in record order. The position in this list also picks the pattern
    // and the results to compare with.
    std::vector<int> players;
  } cases[] = {
      {GAME_MODE_SINGLE, {&single, &doubles}, {1}},
      {GAME_MODE_VERSUS, {&single, &doubles}, {1, 2}},
      {GAME_MODE_DOUBLE, {&doubles, &single}, {1}},
  };
  for (const auto& c : cases) {
    ForgetEveryRecord();
    TestState().results[0] = first;
    TestState().results[1] = second;
    TestState().selection.m_SongOptions.m_FailType = FAIL_OFF;
    Show(c.mode, *c.pSteps[0], *c.pSteps[1]);
    // A second book loaded from disk proves that the records were written to the file, not just
    // held in memory.
    ScoreBook reread;
    reread.Load();
    ASSERT_EQ(reread.GetRecords().size(), c.players.size()) << c.mode;
    for (size_t i = 0; i < c.players.size(); ++i) {
      const ScoreRecord& record = reread.GetRecords()[i];
      const PlayerResults& results = i == 0 ? first : second;
      EXPECT_EQ(record.m_iPlayer, c.players[i]);
      EXPECT_EQ(record.m_uPattern, FingerprintPattern(m_Song, *c.pSteps[i]));
      EXPECT_EQ(record.m_sTitle, "Cobalt Rush");
      EXPECT_EQ(record.m_sArtist, "Kobaltrix Sound Lab");
      // Only the first player outside double mode plays the single pattern. The two spaces in
      // "DOUBLE  0" surround the empty description.
      EXPECT_EQ(record.m_sSteps, i == 0 && c.mode != GAME_MODE_DOUBLE ? "SINGLE BASIC 3" : "DOUBLE  0");
      EXPECT_EQ(record.m_iScore, i == 0 ? 4322 : 250);
      EXPECT_EQ(record.m_iGrade, WindowResults::LetterGrade(results, 10));
      EXPECT_EQ(record.m_iPerfect, results.m_iPerfectCount);
      EXPECT_EQ(record.m_iGreat, results.m_iGreatCount);
      EXPECT_EQ(record.m_iGood, results.m_iGoodCount);
      EXPECT_EQ(record.m_iBad, results.m_iBadCount);
      EXPECT_EQ(record.m_iMiss, results.m_iMissCount);
      EXPECT_EQ(record.m_iMaxCombo, results.m_iMaxCombo);
      EXPECT_EQ(record.m_iHoldOK, results.m_iHoldOKCount);
      EXPECT_EQ(record.m_iHoldNG, results.m_iHoldNGCount);
      // An emptied life leaves the record uncleared even though failing is off, as for player 2
      // here.
      EXPECT_EQ(record.m_bCleared, !results.m_bLifeEmptied);
      EXPECT_EQ(record.m_FailType, FAIL_OFF);
      EXPECT_EQ(record.m_iRatePercent, 100);
      EXPECT_EQ(record.m_fPitch, 0.0f);
      // Nineteen characters is the length of a date and time such as "2025-03-01 21:04:17".
      EXPECT_EQ(record.m_sDate.size(), 19u) << record.m_sDate;
    }
  }
}

TEST_F(WindowResultsRecordsTest, ARecordThatCannotBeSavedIsSaidSoInRed) {
  // The folder is missing, so saving fails. The message names the file without its folder and
  // gives the system's reason.
  TestState().scores = ScoreBook("No such folder\\Scores.txt");
  TestState().results[0] = {10, 0, 0, 0, 0, 10, 1000};
  const WindowResults* pScreen = Show(GAME_MODE_SINGLE, m_Song.m_arraySteps[0], m_Song.m_arraySteps[0]);
  ASSERT_TRUE(pScreen->IsSaveErrorShown());
  EXPECT_EQ(pScreen->GetSaveErrorText().GetText(),
            "Not saved in Scores.txt (No such file or directory): kept until the game ends");
  // A failed save must not drop the play: the record stays in the book in memory.
  EXPECT_EQ(TestState().scores.GetRecords().size(), 1u);
}

}  // namespace

// The steps selection: which patterns are listed and in what order, the players' cursors and
// their sounds, the badges and feet colours, NEXT and BACK, and the two error prompts.
#include "menus/WindowSelectSteps.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/WindowDancing.h"
#include "menus/MenuFixtures.h"
#include "menus/WindowPlayerOptions.h"
#include "menus/WindowPrompt.h"
#include "song/ScoreBook.h"
#include "support/ScreenHarness.h"
#include "ui/WindowManager.h"

namespace {

class WheelStandIn : public Window {
 public:
  void Update(float) override {}
  void Draw() override {}
  void HandleMessage(int message) override {
    if (message == MSG_UNCOVERED) ++m_iUncovered;
  }
  int m_iUncovered = 0;
};

class WindowSelectStepsTest : public ::testing::Test {
 protected:
  WindowSelectStepsTest() : harness(false) { WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(pBelow)); }

  // Puts mode and song into the selection before the screen is made. release() leaves a raw
  // pointer for the test to look through, while the unique_ptr handed to AddWindow carries the
  // ownership; pSteps must not be used once the stack has dropped the screen.
  WindowSelectSteps* Open(GameMode mode, const std::vector<PatternInfo>& patterns, bool bMusic = true) {
    TestState().selection.m_GameMode = mode;
    TestState().selection.m_pCurrentSong = AddSong("G", "Title Of Song", {120}, patterns, bMusic);
    pSteps = MakeScreenOf<WindowSelectSteps>(ScreenName::SelectSteps).release();
    WINDOWMGR->AddWindow(std::unique_ptr<Window>(pSteps));
    harness.RunFrames(1);
    return pSteps;
  }
  // The frame after the tap lets the key take effect, so a check may follow directly.
  void Press(int sdlScancode) {
    harness.TapKey(sdlScancode);
    harness.RunFrames(1);
  }
  // Null when the top window is of another type, so it also tells whether a prompt is open.
  WindowPrompt* TopPrompt() const { return dynamic_cast<WindowPrompt*>(WINDOWMGR->GetTopWindow()); }
  // A player's cursor has no picture of its own to ask for: the glow on that player's badge marks
  // the row.
  bool Glows(int iRow, int iPlayer) const { return pSteps->GetBadge(iRow, iPlayer).GetEffect() == EFFECT_GLOW_PULSE; }

  ScreenHarness harness;
  // Not deleted here, as the window manager owns it.
  WheelStandIn* pBelow = new WheelStandIn;
  WindowSelectSteps* pSteps = nullptr;
};

TEST_F(WindowSelectStepsTest, ListsTheModesPatternsByMeterWithTwoPlayerKindsLast) {
  struct Case {
    GameMode mode;
    std::vector<int> meters;  // of the rows, top to bottom
  };
  // Given out of order, with the two-player patterns holding the lowest meters: versus must list
  // the singles 3 and 5 first and only then battle 1 and couple 2, which sorting by meter alone
  // would put on top.
  const std::vector<PatternInfo> patterns = {{NOTES_TYPE_SINGLE, 5, "a"},  {NOTES_TYPE_COUPLE, 2, "b"},
                                             {NOTES_TYPE_SINGLE, 3, "c"},  {NOTES_TYPE_BATTLE, 1, "d"},
                                             {NOTES_TYPE_6PANELS, 4, "e"}, {NOTES_TYPE_DOUBLE, 7, "f"}};
  const Case cases[] = {
      {GAME_MODE_VERSUS, {3, 5, 1, 2}}, {GAME_MODE_SINGLE, {3, 5}}, {GAME_MODE_6PANELS, {4}}, {GAME_MODE_DOUBLE, {7}}};
  for (const Case& c : cases) {
    Open(c.mode, patterns);
    std::vector<int> meters;
    for (int i = 0; i < pSteps->GetNumRows(); ++i) meters.push_back(pSteps->GetPattern(i)->m_iMeter);
    EXPECT_EQ(meters, c.meters) << "mode " << c.mode;
    EXPECT_TRUE(pSteps->IsPlayerActive(0));
    EXPECT_EQ(pSteps->IsPlayerActive(1), c.mode == GAME_MODE_VERSUS);
    pSteps->MenuBack();
    harness.RunFrames(2);
  }
}

TEST_F(WindowSelectStepsTest, OnlyTheFirstTwelvePatternsAreListed) {
  std::vector<PatternInfo> patterns;
  // Hardest first, so the test can tell sorting before the cut from cutting first: the twelve rows
  // must be meters 1 to 12, whereas the first twelve as given would be 14 down to 3.
  for (int meter = 14; meter >= 1; --meter) patterns.push_back({NOTES_TYPE_SINGLE, meter, "x"});
  Open(GAME_MODE_SINGLE, patterns);
  ASSERT_EQ(pSteps->GetNumRows(), 12);
  EXPECT_EQ(pSteps->GetPattern(11)->m_iMeter, 12);
  // Eleven presses go from row 0 to row 11; the other four find no row below and add no sound.
  for (int i = 0; i < 15; ++i) Press(SDL_SCANCODE_DOWN);
  EXPECT_EQ(pSteps->GetChoice(0), 11);
  EXPECT_EQ(pSteps->GetChangeSoundsPlayed(), 11);
}

TEST_F(WindowSelectStepsTest, CursorMovesWithoutWrappingEachWithTheChangeSound) {
  Open(GAME_MODE_SINGLE, {{NOTES_TYPE_SINGLE, 1, "x"}, {NOTES_TYPE_SINGLE, 2, "x"}});
  EXPECT_TRUE(Glows(0, 0));
  // Already at the first row: no wrap to the last one, and no sound for a move that did not
  // happen.
  Press(SDL_SCANCODE_UP);
  EXPECT_EQ(pSteps->GetChoice(0), 0);
  EXPECT_EQ(pSteps->GetChangeSoundsPlayed(), 0);
  Press(SDL_SCANCODE_DOWN);
  EXPECT_EQ(pSteps->GetChoice(0), 1);
  EXPECT_TRUE(Glows(1, 0));
  EXPECT_FALSE(Glows(0, 0));
  Press(SDL_SCANCODE_DOWN);
  EXPECT_EQ(pSteps->GetChoice(0), 1);
  EXPECT_EQ(pSteps->GetChangeSoundsPlayed(), 1);
  // Player 2 is not active in single play, yet its callbacks move its cursor.
  EXPECT_EQ(pSteps->GetBadge(0, 1).GetColor().r, 0.5f);
  // Called directly, without a key. The sound count is shared by both players, so it goes from 1
  // to 2.
  pSteps->MenuDownP2();
  EXPECT_EQ(pSteps->GetChoice(1), 1);
  EXPECT_EQ(pSteps->GetChangeSoundsPlayed(), 2);
}

// The only row is first and last at once, so both directions are blocked.
TEST_F(WindowSelectStepsTest, OnePatternMakesUpAndDownSilent) {
  Open(GAME_MODE_SINGLE, {{NOTES_TYPE_SINGLE, 4, "x"}});
  Press(SDL_SCANCODE_UP);
  Press(SDL_SCANCODE_DOWN);
  EXPECT_EQ(pSteps->GetChoice(0), 0);
  EXPECT_EQ(pSteps->GetChangeSoundsPlayed(), 0);
}

TEST_F(WindowSelectStepsTest, VersusCoupleRowPullsTheOtherPlayerWithASecondSound) {
  // Versus lists these as single 3, single 5, couple 2, so the couple pattern is row 2 although it
  // is given second.
  Open(GAME_MODE_VERSUS, {{NOTES_TYPE_SINGLE, 3, "x"}, {NOTES_TYPE_COUPLE, 2, "couple"}, {NOTES_TYPE_SINGLE, 5, "x"}});
  Press(SDL_SCANCODE_DOWN);  // player 1 onto the single 5
  EXPECT_EQ(pSteps->GetChoice(1), 0);
  EXPECT_EQ(pSteps->GetChangeSoundsPlayed(), 1);
  Press(SDL_SCANCODE_DOWN);  // onto the couple pattern, row 2
  EXPECT_EQ(pSteps->GetChoice(0), 2);
  EXPECT_EQ(pSteps->GetChoice(1), 2);
  // One sound for player 1's own step and one for player 2 being pulled from row 0 to row 2: 1 + 2
  // = 3.
  EXPECT_EQ(pSteps->GetChangeSoundsPlayed(), 3);
  EXPECT_TRUE(Glows(2, 1));
  EXPECT_FALSE(Glows(0, 1));
  // The pull works only onto a two-player row. Leaving it moves one cursor and adds one sound, 3 +
  // 1 = 4.
  pSteps->MenuUpP2();  // back onto a single pattern: player 1 stays
  EXPECT_EQ(pSteps->GetChoice(1), 1);
  EXPECT_EQ(pSteps->GetChoice(0), 2);
  EXPECT_EQ(pSteps->GetChangeSoundsPlayed(), 4);
}

TEST_F(WindowSelectStepsTest, DescriptionsChooseBadgeAndFeetColour) {
  struct Case {
    const char* description;
    int frame;
    ColorRGBA feet;
  };
  // Letter case does not count, and the word may stand anywhere in the description. With both
  // "basic" and "trick" present, basic wins with frame 0; a description with no known word falls
  // to frame 7 and grey feet.
  const Case cases[] = {
      {"HEAVY MANIAC", 3, {0, 1, 0, 1}}, {"basic and trick", 0, {1, 1, 0, 1}},
      {"Trick", 1, {1, 0, 0, 1}},        {"ANOTHER", 2, {1, 0, 0, 1}},
      {"SSR", 4, {0, 1, 0, 1}},          {"Light", 7, {0.8f, 0.8f, 0.8f, 1}},
  };
  std::vector<PatternInfo> patterns;
  // Meters 1 to 6 follow the table, so sorting keeps row i equal to case i.
  for (int i = 0; i < 6; ++i) patterns.push_back({NOTES_TYPE_SINGLE, i + 1, cases[i].description});
  Open(GAME_MODE_SINGLE, patterns);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(pSteps->GetBadge(i, 0).GetState(), static_cast<unsigned>(cases[i].frame)) << cases[i].description;
    EXPECT_EQ(pSteps->GetBadge(i, 1).GetState(), static_cast<unsigned>(cases[i].frame)) << cases[i].description;
    const ColorRGBA feet = pSteps->GetMeter(i).GetColor();
    EXPECT_EQ(feet.r, cases[i].feet.r) << cases[i].description;
    EXPECT_EQ(feet.g, cases[i].feet.g) << cases[i].description;
    EXPECT_EQ(feet.b, cases[i].feet.b) << cases[i].description;
  }
  // The two remaining frames are asked of the static function directly, with no row on screen.
  EXPECT_EQ(WindowSelectSteps::DescriptionToFrame("Battle"), 5);
  EXPECT_EQ(WindowSelectSteps::DescriptionToFrame("COUPLE"), 6);
}

TEST_F(WindowSelectStepsTest, NamedDifficultiesShowTheirOwnBadgeFeetColourAndHighMetersAsNumbers) {
  struct Case {
    StepsDifficulty named;
    int meter;
    ColorRGBA feet;
  };
  // Listed by meter; the equal meters 4 in difficulty order whatever the file's order.
  const Case cases[] = {
      {STEPS_DIFFICULTY_BEGINNER, 1, {0.3f, 0.95f, 0.9f, 1}},
      {STEPS_DIFFICULTY_EASY, 4, {1, 1, 0, 1}},
      {STEPS_DIFFICULTY_MEDIUM, 4, {1, 0, 0, 1}},
      {STEPS_DIFFICULTY_HARD, 9, {0, 1, 0, 1}},
      {STEPS_DIFFICULTY_CHALLENGE, 13, {0.85f, 0.3f, 1, 1}},
      {STEPS_DIFFICULTY_EDIT, 14, {0.8f, 0.8f, 0.8f, 1}},
  };
  std::vector<PatternInfo> patterns;
  // Case 2 (medium) is added before case 1 (easy), both of meter 4, so only a tie-break by
  // difficulty can put easy first.
  for (int i : {5, 2, 1, 3, 0, 4})  // descriptions that would pick other description badges
    patterns.push_back({NOTES_TYPE_SINGLE, cases[i].meter, "Maniac", DIFFICULTY_BASIC, cases[i].named});
  patterns.push_back({NOTES_TYPE_SINGLE, 12, "Maniac"});  // a DWI pattern between them looks as ever
  Open(GAME_MODE_SINGLE, patterns);
  ASSERT_EQ(pSteps->GetNumRows(), 7);
  for (int row = 0; row < 7; ++row) {
    const Steps* pPattern = pSteps->GetPattern(row);
    const Sprite& badge = pSteps->GetBadge(row, 0);
    const ColorRGBA feet = pSteps->GetMeter(row).GetColor();
    // The pattern without a named difficulty keeps the eight-frame description badge, where
    // "Maniac" is frame 3. Its meter 12 gets no number, though a named pattern of that meter
    // would.
    if (pPattern->m_Difficulty == STEPS_DIFFICULTY_NONE) {
      EXPECT_EQ(badge.GetNumStates(), 8u);
      EXPECT_EQ(badge.GetState(), 3u);
      EXPECT_EQ(feet.g, 1.0f);
      EXPECT_FALSE(pSteps->HasMeterNumber(row)) << "DWI meters stay feet only";
      continue;
    }
    // The meters sort to 1, 4, 4, 9, 12, 13, 14, so the unnamed pattern is row 4 and has already
    // been skipped. Rows 0 to 3 match their case directly; rows 5 and 6 are cases 4 and 5.
    const Case& c = cases[row < 5 ? row : row - 1];
    EXPECT_EQ(pPattern->m_Difficulty, c.named) << row;
    EXPECT_EQ(badge.GetNumStates(), 6u) << row;
    // The frame in the six-state badge is the value of the difficulty itself, so reordering the
    // enum would change the pictures shown.
    EXPECT_EQ(badge.GetState(), static_cast<unsigned>(c.named)) << row;
    EXPECT_EQ(pSteps->GetBadge(row, 1).GetState(), static_cast<unsigned>(c.named)) << row;
    EXPECT_EQ(feet.r, c.feet.r) << row;
    EXPECT_EQ(feet.g, c.feet.g) << row;
    EXPECT_EQ(feet.b, c.feet.b) << row;
    // A number appears from meter 11 on: here for 13 and 14, not for 9.
    EXPECT_EQ(pSteps->HasMeterNumber(row), c.meter > 10) << row;
    if (c.meter > 10) {
      EXPECT_EQ(pSteps->GetMeterNumber(row).GetText(), std::to_string(c.meter));
    }
  }
}

TEST_F(WindowSelectStepsTest, NextStoresBothPatternsAndIgnoresInputWhileFading) {
  Open(GAME_MODE_VERSUS, {{NOTES_TYPE_SINGLE, 3, "x"}, {NOTES_TYPE_SINGLE, 5, "x"}});
  pSteps->MenuDownP2();
  Press(SDL_SCANCODE_RETURN);
  EXPECT_EQ(TestState().selection.m_pCurrentSteps[0], pSteps->GetPattern(0));
  EXPECT_EQ(TestState().selection.m_pCurrentSteps[1], pSteps->GetPattern(1));
  // The fade from NEXT is still running, so neither the move nor BACK may have an effect.
  Press(SDL_SCANCODE_DOWN);
  Press(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(pSteps->GetChoice(0), 0);
  EXPECT_EQ(WINDOWMGR->GetTopWindow(), pSteps);
}

TEST_F(WindowSelectStepsTest, NextReleasedStartsPlayAndHeldLeadsToThePlayerOptionsInPlaceOfTheWholeStack) {
  for (bool bHeld : {false, true}) {
    WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(pBelow = new WheelStandIn));
    harness.RunFrames(1);
    Open(GAME_MODE_SINGLE, {{NOTES_TYPE_SINGLE, 3, "x"}});
    // Down and up are sent apart, not as a tap, because whether the key is still held when the
    // fade ends decides the next screen.
    harness.KeyDown(SDL_SCANCODE_RETURN);
    if (!bHeld) harness.KeyUp(SDL_SCANCODE_RETURN);
    harness.RunFrames(4);
    EXPECT_EQ(WINDOWMGR->GetTopWindow(), pSteps) << bHeld;  // the fade ends in the fifth update
    harness.RunFrames(1);
    if (bHeld) {
      ASSERT_NE(dynamic_cast<WindowPlayerOptions*>(WINDOWMGR->GetTopWindow()), nullptr);
    } else {
      ASSERT_NE(dynamic_cast<WindowDancing*>(WINDOWMGR->GetTopWindow()), nullptr);
    }
    // One window means that the wheel below went as well as the selection.
    EXPECT_EQ(WINDOWMGR->GetNumWindows(), 1);
    // The stored pointer leads into the song's own array, so it stays valid after the selection
    // screen is gone.
    EXPECT_EQ(TestState().selection.m_pCurrentSteps[0], &TestState().selection.m_pCurrentSong->m_arraySteps[0]);
    // Otherwise the key would still be down after the round that held it.
    if (bHeld) harness.KeyUp(SDL_SCANCODE_RETURN);
    harness.RunFrames(1);
  }
}

TEST_F(WindowSelectStepsTest, BackReturnsToTheWheel) {
  Open(GAME_MODE_SINGLE, {{NOTES_TYPE_SINGLE, 3, "x"}});
  Press(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(WINDOWMGR->GetTopWindow(), pBelow);
  EXPECT_EQ(pBelow->m_iUncovered, 1);
}

TEST_F(WindowSelectStepsTest, MissingMusicPromptsOnEveryNextAndStoresNothing) {
  Open(GAME_MODE_SINGLE, {{NOTES_TYPE_SINGLE, 3, "x"}}, false);
  Press(SDL_SCANCODE_RETURN);
  ASSERT_NE(TopPrompt(), nullptr);
  // The line count tells the prompts apart: eight lines for missing music, six for no pattern.
  EXPECT_EQ(TopPrompt()->GetNumLines(), 8);
  // The music is checked before anything is stored, so a refused NEXT leaves the selection empty.
  EXPECT_EQ(TestState().selection.m_pCurrentSteps[0], nullptr);
  harness.RunFor(0.5f);
  Press(SDL_SCANCODE_RETURN);
  harness.RunFor(0.75f);
  ASSERT_EQ(WINDOWMGR->GetTopWindow(), pSteps);
  // Unlike the no-pattern prompt, this one comes again with each NEXT.
  Press(SDL_SCANCODE_RETURN);
  EXPECT_NE(TopPrompt(), nullptr);
}

TEST_F(WindowSelectStepsTest, NoPatternPromptsOnceThenNextDoesNothingOrReportsMissingMusic) {
  for (bool bMusic : {true, false}) {
    // A double pattern is not listed in single play, so the song has patterns but the screen has
    // no rows, and even player 1 stays inactive.
    Open(GAME_MODE_SINGLE, {{NOTES_TYPE_DOUBLE, 3, "x"}}, bMusic);
    ASSERT_NE(TopPrompt(), nullptr);
    EXPECT_EQ(TopPrompt()->GetNumLines(), 6);
    EXPECT_FALSE(pSteps->IsPlayerActive(0));
    harness.RunFor(0.5f);
    Press(SDL_SCANCODE_RETURN);
    harness.RunFor(0.75f);
    ASSERT_EQ(WINDOWMGR->GetTopWindow(), pSteps);
    harness.RunFor(0.5f);
    EXPECT_EQ(WINDOWMGR->GetTopWindow(), pSteps) << "the no-pattern prompt comes once";
    Press(SDL_SCANCODE_RETURN);
    // With no rows, NEXT has nothing to store and stays put; the missing music is still reported,
    // so that check does not depend on there being a pattern.
    if (bMusic) {
      EXPECT_EQ(WINDOWMGR->GetTopWindow(), pSteps);
    } else {
      ASSERT_NE(TopPrompt(), nullptr);
      EXPECT_EQ(TopPrompt()->GetNumLines(), 8);
      // The prompt must go first, so that the selection is on top when MenuBack closes it.
      WINDOWMGR->PopTopWindow();
    }
    pSteps->MenuBack();
    harness.RunFrames(2);
  }
}

// Beside each pattern with records, its best grade and best score; nothing beside the others.
TEST_F(WindowSelectStepsTest, EachPatternShowsItsBestGradeAndScore) {
  // Built without Open, because the records need the song's patterns and must be in the score book
  // before the screen is made.
  Song* pSong =
      AddSong("G", "Title Of Song", {120},
              {{NOTES_TYPE_SINGLE, 7, "MANIAC"}, {NOTES_TYPE_SINGLE, 2, "BASIC"}, {NOTES_TYPE_SINGLE, 4, "ANOTHER"}});
  // One tap row each, on beats 0, 1 and 2, so the notes of the three patterns differ.
  for (int i = 0; i < 3; ++i) pSong->m_arraySteps[i].m_TapRows.Add(i * ROWS_PER_BEAT, 1);
  const auto record = [&](int iPattern, int iGrade, int64_t iScore) {
    ScoreRecord r;
    r.TakePattern(*pSong, pSong->m_arraySteps[iPattern]);
    r.m_sDate = "2025-03-01 21:04:17";
    r.m_iGrade = iGrade;
    r.m_iScore = iScore;
    return r;
  };
  // Best grade and best score are taken separately: pattern 0 shows grade 1 from one record and
  // 98765 from the other, a lower grade number being better. Pattern 1 has a score of 0, which
  // must still count as a record.
  TestState().scores.Add({record(0, 3, 98765), record(0, 1, 1200), record(1, 6, 0)});
  TestState().selection.m_GameMode = GAME_MODE_SINGLE;
  TestState().selection.m_pCurrentSong = pSong;
  pSteps = MakeScreenOf<WindowSelectSteps>(ScreenName::SelectSteps).release();
  WINDOWMGR->AddWindow(std::unique_ptr<Window>(pSteps));
  harness.RunFrames(1);
  // Rows by meter: BASIC 2, ANOTHER 4, MANIAC 7.
  const struct {
    bool bHasBest;
    unsigned grade;
    const char* sScore;
  } rows[] = {{true, 6, "0"}, {false, 0, ""}, {true, 1, "98765"}};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(pSteps->HasBest(i), rows[i].bHasBest) << i;
    if (!rows[i].bHasBest) continue;
    EXPECT_EQ(pSteps->GetBestGrade(i).GetState(), rows[i].grade) << i;
    EXPECT_EQ(pSteps->GetBestScore(i).GetText(), rows[i].sScore) << i;
    // Rows stand 32 pixels apart from y 270, so row 2 is at 334.
    EXPECT_FLOAT_EQ(pSteps->GetBestGrade(i).GetY(), 270.0f + 32 * static_cast<float>(i));
    const BitmapText& score = pSteps->GetBestScore(i);
    // GetX is the middle of the text, so adding half the zoomed width gives its right end, the
    // same 636 for "0" and for "98765".
    EXPECT_NEAR(score.GetX() + score.GetWidestLineWidth() * score.GetZoom() / 2, 636, 0.01) << "ends at the edge";
  }
}

}  // namespace

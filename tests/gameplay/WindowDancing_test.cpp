// The gameplay screen on the demo songs through the screen harness: the intro timeline, presses
// judged at the song beat, the fail rules and their endings, Back, the offset keys and versus.
// The songs are copied without their music, so that the song time is the screen's own clock and
// every frame is exact; the tests of the music's start, pause and seek keys play the real music.
#include "gameplay/WindowDancing.h"

#include <SDL_events.h>
#include <SDL_mouse.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Kobaltrix.h"
#include "gameplay/DrawnText.h"
#include "gameplay/WindowResults.h"
#include "input/KeyNames.h"
#include "menus/WindowSelectSong.h"
#include "platform/Clock.h"
#include "platform/UserFolders.h"
#include "state/GameState.h"
#include "song/Song.h"
#include "graphics/TarnTexture.h"
#include "base/Utils.h"
#include "support/FakeSoundDevice.h"
#include "graphics/TarnScreen.h"
#include "graphics/UnicodeFont.h"
#include "support/PictureFiles.h"
#include "support/ScreenHarness.h"
#include "support/TestMovies.h"
#include "ui/WindowManager.h"

namespace {

constexpr float DT = 0.125f;
constexpr float FINE_DT = 0.015625f;  // 1/64 s, for presses on the beat

Song* FindDemoSong(const std::string& sTitle) {
  for (const auto& pSong : TestState().library.m_pSongs)
    if (pSong->GetTitle() == sTitle) return pSong.get();
  return nullptr;
}

Steps* FindSteps(Song& song, NotesType type, DifficultyClass difficulty) {
  for (Steps& steps : song.m_arraySteps)
    if (steps.m_NotesType == type && steps.m_DifficultyClass == difficulty) return &steps;
  return nullptr;
}

int KeyOfBit(uint32_t bit) {
  switch (bit) {
    case 1: return SDL_SCANCODE_LEFT;
    case 4: return SDL_SCANCODE_DOWN;
    case 8: return SDL_SCANCODE_UP;
    default: return SDL_SCANCODE_RIGHT;
  }
}

// The gameplay screen counting its Back calls: both the key and the pad button reach MenuBack,
// so a second Back shows even where its effects look the same as one.
class BackCountingWindowDancing : public WindowDancing {
 public:
  explicit BackCountingWindowDancing(GameState& state)
      : WindowDancing(state.selection, state.results, state.offsets, state.settings) {}
  void MenuBack() override {
    ++m_iBacks;
    WindowDancing::MenuBack();
  }
  int GetBacks() const { return m_iBacks; }

 private:
  int m_iBacks = 0;
};

class WindowDancingTest : public testing::Test {
 protected:
  explicit WindowDancingTest(HarnessSound sound = HARNESS_REAL_SOUND) : m_Harness(true, HARNESS_RECORDING, sound) {}
  // Cobalt Sunrise (96 BPM) without its music, BASIC for player 1 (and player 2).
  void Start(GameMode mode = GAME_MODE_SINGLE, FailType failType = FAIL_ARCADE, bool bWithMusic = false) {
    Song* pDemo = FindDemoSong("Cobalt Sunrise");
    ASSERT_NE(pDemo, nullptr);
    m_Song = *pDemo;
    if (!bWithMusic) m_Song.m_sMusicPath.clear();
    Steps* pBasic = FindSteps(m_Song, NOTES_TYPE_SINGLE, DIFFICULTY_BASIC);
    ASSERT_NE(pBasic, nullptr);
    if (m_pPatternTiming) pBasic->m_pTiming = m_pPatternTiming;
    if (m_pEditPattern) m_pEditPattern(*pBasic);
    TestState().selection.m_GameMode = mode;
    TestState().selection.m_SongOptions.m_FailType = failType;
    TestState().selection.m_SongOptions.m_fRate = m_fRate;
    TestState().selection.m_SongOptions.m_fPitch = m_fPitch;
    TestState().selection.m_pCurrentSong = &m_Song;
    TestState().selection.m_pCurrentSteps[0] = pBasic;
    TestState().selection.m_pCurrentSteps[1] = mode == GAME_MODE_VERSUS ? (m_pSteps2 ? m_pSteps2 : pBasic) : nullptr;
    // A screen of an earlier round goes with its messages; the frame that destroys it runs no
    // update.
    const bool bReplacing = WINDOWMGR->GetNumWindows() > 0;
    WINDOWMGR->ClearMessageQueue();
    m_pScreen = new BackCountingWindowDancing(TestState());
    WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(m_pScreen));
    if (bReplacing) m_Harness.RunFrames(1, 0.0f);
    m_fTime = 0;
    m_iFailedEndings = m_iClearedEndings = 0;
    m_bFailedWasEntering = m_bClearedWasEntering = false;
  }
  // Runs frames until the screen's clock reaches fTime.
  void RunTo(float fTime, float fDeltaTime = DT) {
    while (m_fTime + fDeltaTime <= fTime) {
      m_Harness.RunFrames(1, fDeltaTime);
      m_fTime += fDeltaTime;
      Watch();
    }
  }
  // The song beat at fTime real seconds into the screen (fTime x the rate of music).
  float BeatAt(float fTime) const {
    float fBeat = 0, fBPS = 0;
    m_Song.GetBeatAndBPSAtTime(fTime * m_fRate, fBeat, fBPS);
    return fBeat;
  }
  // Presses the keys in the frame whose song beat is the last one not past fBeat (within 1/64 s).
  void PressAtBeat(float fBeat, const std::vector<int>& keys) {
    while (BeatAt(m_fTime + 2 * FINE_DT) <= fBeat) RunTo(m_fTime + FINE_DT, FINE_DT);
    for (int key : keys) m_Harness.TapKey(key);
    RunTo(m_fTime + FINE_DT, FINE_DT);
  }
  // The first rows with notes of player 1's pattern, as (row, column bits).
  std::vector<std::pair<int, uint32_t>> FirstRows(int iCount) const {
    std::vector<std::pair<int, uint32_t>> rows;
    for (const PlayRow& row : m_pScreen->GetPlayer(0).GetRules().GetRows())
      if (static_cast<int>(rows.size()) < iCount) rows.push_back({row.iRow, row.taps});
    return rows;
  }
  std::vector<int> KeysOf(uint32_t bits) const {
    std::vector<int> keys;
    for (uint32_t bit : {1u, 4u, 8u, 32u})
      if (bits & bit) keys.push_back(KeyOfBit(bit));
    return keys;
  }
  // Escape pauses; Down to the choice and Return take it, all in the next frame.
  void ChooseFromPause(int iChoice, bool bPause = false) {
    if (bPause) m_Harness.TapKey(SDL_SCANCODE_ESCAPE);
    for (int i = 0; i < iChoice; ++i) m_Harness.TapKey(SDL_SCANCODE_DOWN);
    m_Harness.TapKey(SDL_SCANCODE_RETURN);
  }
  void LeaveSong() { ChooseFromPause(WindowDancing::PAUSE_LEAVE, true); }
  // Counts how often each ending word starts entering, frame by frame.
  void Watch() {
    if (WINDOWMGR->GetTopWindow() != m_pScreen) return;
    const bool bFailedEntering = m_pScreen->GetFailedWord().GetState() == ConvergingSprite::STATE_ENTERING;
    const bool bClearedEntering = m_pScreen->GetCleared().GetState() == ConvergingSprite::STATE_ENTERING;
    if (bFailedEntering && !m_bFailedWasEntering) ++m_iFailedEndings;
    if (bClearedEntering && !m_bClearedWasEntering) ++m_iClearedEndings;
    m_bFailedWasEntering = bFailedEntering;
    m_bClearedWasEntering = bClearedEntering;
  }
  bool OnResults() const { return dynamic_cast<WindowResults*>(WINDOWMGR->GetTopWindow()) != nullptr; }
  bool OnSongSelection() const { return dynamic_cast<WindowSelectSong*>(WINDOWMGR->GetTopWindow()) != nullptr; }

  ScreenHarness m_Harness;
  float m_fRate = 1, m_fPitch = 0;  // the song options of the next Start
  Song m_Song;
  Steps* m_pSteps2 = nullptr;
  std::shared_ptr<const TimingData> m_pPatternTiming;  // player 1's pattern's own, in the next Start
  void (*m_pEditPattern)(Steps&) = nullptr;            // changes player 1's pattern in the next Start
  BackCountingWindowDancing* m_pScreen = nullptr;
  float m_fTime = 0;
  int m_iFailedEndings = 0, m_iClearedEndings = 0;
  bool m_bFailedWasEntering = false, m_bClearedWasEntering = false;
};

TEST_F(WindowDancingTest, IntroWordsAndTransitionsFollowTheTimeline) {
  using CS = ConvergingSprite;
  const struct {
    float fTime;
    bool bFrontOpening, bBackClosed;
    CS::State ready, hereWeGo;
  } steps[] = {
      {0.125f, true, true, CS::STATE_HIDDEN, CS::STATE_HIDDEN},
      {0.5f, true, true, CS::STATE_HIDDEN, CS::STATE_HIDDEN},
      {0.875f, true, true, CS::STATE_HIDDEN, CS::STATE_HIDDEN},
      {1.0f, false, true, CS::STATE_ENTERING, CS::STATE_HIDDEN},
      {1.5f, false, true, CS::STATE_SHOWN, CS::STATE_HIDDEN},
      {1.875f, false, true, CS::STATE_SHOWN, CS::STATE_HIDDEN},
      {2.0f, false, false, CS::STATE_LEAVING, CS::STATE_HIDDEN},
      {2.5f, false, false, CS::STATE_HIDDEN, CS::STATE_ENTERING},
      {3.875f, false, false, CS::STATE_HIDDEN, CS::STATE_SHOWN},
      {4.0f, false, false, CS::STATE_HIDDEN, CS::STATE_LEAVING},
      {4.5f, false, false, CS::STATE_HIDDEN, CS::STATE_HIDDEN},
  };
  Start();
  for (const auto& step : steps) {
    RunTo(step.fTime);
    EXPECT_EQ(m_pScreen->GetFrontTransition().IsOpening(), step.bFrontOpening) << step.fTime;
    EXPECT_EQ(m_pScreen->GetBackTransition().IsClosed(), step.bBackClosed) << step.fTime;
    EXPECT_EQ(m_pScreen->GetReady().GetState(), step.ready) << step.fTime;
    EXPECT_EQ(m_pScreen->GetHereWeGo().GetState(), step.hereWeGo) << step.fTime;
  }
  EXPECT_TRUE(m_pScreen->GetFrontTransition().IsOpened());
  EXPECT_EQ(m_pScreen->GetPlayer(0).GetFieldX(), 160.0f);
}

TEST_F(WindowDancingTest, PressesAreJudgedAtTheSongBeatOfTheMoment) {
  // A window of a quarter second is 0.4 beats at 96 BPM.
  const std::pair<float, StepGrade> presses[] = {
      {0.0f, GRADE_PERFECT}, {0.15f, GRADE_GREAT}, {0.25f, GRADE_GOOD}, {0.35f, GRADE_BAD}, {-0.15f, GRADE_GREAT},
  };
  Start(GAME_MODE_SINGLE, FAIL_OFF);
  const auto rows = FirstRows(5);
  ASSERT_EQ(rows.size(), 5u);
  for (size_t i = 0; i < rows.size(); ++i)
    PressAtBeat(RowToBeat(rows[i].first) + presses[i].first, KeysOf(rows[i].second));
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(m_pScreen->GetPlayer(0).GetRules().GetRowGrade(rows[i].first), presses[i].second) << i;
}

// A press that arrives between two frames an eighth of a second either side of its row is
// judged at its own moment: PERFECT, where either frame's song time would make it GREAT or GOOD.
TEST_F(WindowDancingTest, APressIsJudgedAtTheSongTimeOfItsStamp) {
  Start(GAME_MODE_SINGLE, FAIL_OFF);
  const auto rows = FirstRows(1);
  ASSERT_EQ(rows.size(), 1u);
  float fRowTime = 0;
  while (BeatAt(fRowTime) < RowToBeat(rows[0].first)) fRowTime += 1.0f / 1024;
  RunTo(fRowTime - 0.12f, FINE_DT);
  const float fBeforeRow = fRowTime - m_fTime;  // real seconds from the last frame to the row
  ASSERT_GT(fBeforeRow, 0.1f);
  const double fLastFrame = ClockSeconds();  // the harness runs its frames at once
  for (int iColumnBit : {1, 4, 8, 32}) {
    if ((rows[0].second & static_cast<uint32_t>(iColumnBit)) == 0) continue;
    const int iScanCode = iColumnBit == 1 ? 203 : iColumnBit == 4 ? 208 : iColumnBit == 8 ? 200 : 205;
    const DeviceInput deviceInput{DEVICE_KEYBOARD, iScanCode, fLastFrame + fBeforeRow};
    PadInput padInput;
    TestState().settings.DeviceToPad(deviceInput, padInput);
    StepInput stepInput;
    InputMapping::PadToStep(TestState().selection.m_GameMode, padInput, stepInput);
    ASSERT_EQ(stepInput.columnBits, iColumnBit);
    m_pScreen->Input(deviceInput, padInput, stepInput);
  }
  RunTo(m_fTime + 0.25f, 0.25f);
  EXPECT_EQ(m_pScreen->GetPlayer(0).GetRules().GetRowGrade(rows[0].first), GRADE_PERFECT);
  EXPECT_NEAR(m_pScreen->GetSongTimeAt(fLastFrame + 0.05), fRowTime - fBeforeRow + 0.25f + 0.05f, 0.03f);
}

// A release arriving between two frames is judged at its stamp's song time: the first row made a
// lift is PERFECT when let go on its time, though the frames either side are 0.12 s off it; the
// press before it takes nothing.
TEST_F(WindowDancingTest, AReleaseIsJudgedAtTheSongTimeOfItsStamp) {
  m_pEditPattern = [](Steps& steps) {
    const NoteRows::Row first = *steps.m_TapRows.begin();
    steps.m_TapRows.Set(first.row, 0);
    steps.m_LiftRows.Add(first.row, first.bits);
  };
  Start(GAME_MODE_SINGLE, FAIL_OFF);
  const std::vector<PlayLift>& lifts = m_pScreen->GetPlayer(0).GetRules().GetLifts();
  ASSERT_FALSE(lifts.empty());
  const int iRow = lifts[0].iRow;
  float fRowTime = 0;
  while (BeatAt(fRowTime) < RowToBeat(iRow)) fRowTime += 1.0f / 1024;
  RunTo(fRowTime - 0.12f, FINE_DT);
  const float fBeforeRow = fRowTime - m_fTime;
  ASSERT_GT(fBeforeRow, 0.1f);
  const double fLastFrame = ClockSeconds();
  for (const PlayLift& lift : lifts) {
    if (lift.iRow != iRow) continue;
    const int iScanCode = lift.iColumnBit == 1 ? 203 : lift.iColumnBit == 4 ? 208 : lift.iColumnBit == 8 ? 200 : 205;
    PadInput padInput;
    StepInput stepInput;
    const DeviceInput press{DEVICE_KEYBOARD, iScanCode, fLastFrame + fBeforeRow - 0.1};
    TestState().settings.DeviceToPad(press, padInput);
    InputMapping::PadToStep(TestState().selection.m_GameMode, padInput, stepInput);
    m_pScreen->Input(press, padInput, stepInput);
    EXPECT_EQ(lift.grade, GRADE_NONE) << "a press takes no lift";
    m_pScreen->Release({DEVICE_KEYBOARD, iScanCode, fLastFrame + fBeforeRow}, padInput, stepInput);
  }
  RunTo(m_fTime + 0.25f, 0.25f);
  for (const PlayLift& lift : lifts) {
    if (lift.iRow == iRow) {
      EXPECT_EQ(lift.grade, GRADE_PERFECT);
    }
  }
}

// The window is a quarter of a real second at every rate: presses as far off in real time as
// those above get the same grades, however many beats that is.
TEST_F(WindowDancingTest, PressesAreGradedByRealTimeAtEveryRate) {
  const std::pair<float, StepGrade> presses[] = {
      {0.0f, GRADE_PERFECT}, {0.15f, GRADE_GREAT}, {0.25f, GRADE_GOOD}, {0.35f, GRADE_BAD}, {-0.15f, GRADE_GREAT},
  };
  for (float fRate : {0.5f, 0.75f, 1.5f, 2.0f}) {
    m_fRate = fRate;
    Start(GAME_MODE_SINGLE, FAIL_OFF);
    const auto rows = FirstRows(5);
    ASSERT_EQ(rows.size(), 5u);
    for (size_t i = 0; i < rows.size(); ++i)
      PressAtBeat(RowToBeat(rows[i].first) + presses[i].first * fRate, KeysOf(rows[i].second));
    for (size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(m_pScreen->GetPlayer(0).GetRules().GetRowGrade(rows[i].first), presses[i].second)
          << "rate " << fRate << " press " << i;
  }
}

// The song's clock runs r seconds of music a real second, so the 100 s song ends after 100 / r
// real seconds.
TEST_F(WindowDancingTest, AtARateTheSongTimeRunsThatManyTimesAsFastAndTheSongEndsSooner) {
  const struct { float fRate, fEnd; } cases[] = {{1.5f, 100.0f / 1.5f}, {0.5f, 200.0f}, {2.0f, 50.0f}};
  for (const auto& c : cases) {
    m_fRate = c.fRate;
    Start(GAME_MODE_SINGLE, FAIL_OFF);
    RunTo(10.0f);
    EXPECT_FLOAT_EQ(m_pScreen->GetSongTime(), 10.0f * c.fRate);
    EXPECT_FLOAT_EQ(m_pScreen->GetPlayer(0).GetRules().GetSongBeat(), BeatAt(10.0f));
    RunTo(c.fEnd - 0.25f);
    EXPECT_FALSE(m_pScreen->GetFrontTransition().IsClosing()) << c.fRate;
    RunTo(c.fEnd + 0.25f);
    EXPECT_TRUE(m_pScreen->GetFrontTransition().IsClosing()) << c.fRate;
  }
}

TEST_F(WindowDancingTest, ArcadeFailureStopsAtOnceAndPlaysTheFailedEndingOnce) {
  Start(GAME_MODE_SINGLE, FAIL_ARCADE);
  while (!m_pScreen->IsFailed() && m_fTime < 60) RunTo(m_fTime + DT);
  ASSERT_TRUE(m_pScreen->IsFailed());
  EXPECT_LE(m_pScreen->GetPlayer(0).GetLife(), 0.0f);
  RunTo(m_fTime + DT);
  EXPECT_TRUE(m_pScreen->GetFrontTransition().IsClosing());
  EXPECT_FALSE(OnSongSelection());
  RunTo(m_fTime + 4.0f);  // close 0.75 s, the word 1.5 s, leaving 1 s
  EXPECT_TRUE(OnSongSelection());
  EXPECT_EQ(m_iFailedEndings, 1);
  EXPECT_EQ(m_iClearedEndings, 0);
}

// The song end (100 s without music) falls into the failed ending: it must not start another.
TEST_F(WindowDancingTest, ArcadeFailureJustBeforeTheSongEndStillEndsOnce) {
  Start(GAME_MODE_SINGLE, FAIL_OFF);
  RunTo(97.0f);
  // Switching the rule back on lets the next frame fail the long-empty life.
  TestState().selection.m_SongOptions.m_FailType = FAIL_ARCADE;
  RunTo(98.5f);
  ASSERT_TRUE(m_pScreen->IsFailed());
  RunTo(106.0f);
  EXPECT_EQ(m_iFailedEndings, 1);
  EXPECT_EQ(m_iClearedEndings, 0);
  EXPECT_TRUE(OnSongSelection());
  EXPECT_FALSE(OnResults());
}

TEST_F(WindowDancingTest, EndOfSongRuleGreysTheBackgroundPlaysOnAndFailsAtTheEnd) {
  Start(GAME_MODE_SINGLE, FAIL_END_OF_SONG);
  while (!m_pScreen->IsFailed() && m_fTime < 60) RunTo(m_fTime + DT);
  ASSERT_TRUE(m_pScreen->IsFailed());
  RunTo(m_fTime + DT);
  EXPECT_EQ(m_pScreen->GetBackground().GetColor(), (ColorRGBA{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(m_pScreen->GetBackground().GetEffect(), EFFECT_NONE);
  const float fLife = m_pScreen->GetPlayer(0).GetLife();
  RunTo(m_fTime + 10);
  EXPECT_TRUE(m_pScreen->GetFrontTransition().IsOpened());
  EXPECT_LT(m_pScreen->GetPlayer(0).GetLife(), fLife);  // still judging: more misses
  RunTo(99.875f);
  EXPECT_EQ(m_iFailedEndings, 0);
  RunTo(105.0f);
  EXPECT_EQ(m_iFailedEndings, 1);
  EXPECT_TRUE(OnSongSelection());
}

TEST_F(WindowDancingTest, DangerGlowsTheBackgroundRedOnceTheLifeIsAQuarterOrLess) {
  Start(GAME_MODE_SINGLE, FAIL_ARCADE);
  while (m_pScreen->GetPlayer(0).GetLife() > 0.25f && m_fTime < 60) RunTo(m_fTime + DT);
  EXPECT_EQ(m_pScreen->GetBackground().GetEffect(), EFFECT_GLOW_PULSE);
  EXPECT_FALSE(m_pScreen->IsFailed());
}

TEST_F(WindowDancingTest, ClearedSongStoresTheResultsAndShowsTheResultsScreen) {
  Start(GAME_MODE_SINGLE, FAIL_OFF);
  const auto rows = FirstRows(4);
  for (const auto& [row, bits] : rows) PressAtBeat(RowToBeat(row), KeysOf(bits));
  RunTo(99.875f);
  EXPECT_FALSE(m_pScreen->GetFrontTransition().IsClosing());
  int iRowsPlayed = 0, iRowsBy106 = 0;
  for (const PlayRow& row : m_pScreen->GetPlayer(0).GetRules().GetRows()) {
    if (row.grade != GRADE_NONE) ++iRowsPlayed;
    if (RowToBeat(row.iRow) < BeatAt(106.0f)) ++iRowsBy106;
  }
  RunTo(100.125f);
  EXPECT_TRUE(m_pScreen->GetFrontTransition().IsClosing());
  RunTo(106.0f);
  ASSERT_TRUE(OnResults());
  EXPECT_EQ(m_iClearedEndings, 1);
  const PlayerResults& results = TestState().results[0];
  EXPECT_EQ(results.m_iPerfectCount, 4);
  EXPECT_GE(results.m_iMissCount, iRowsPlayed - 4);  // the rows judged by the song end
  EXPECT_LE(results.m_iMissCount, iRowsBy106 - 4);
  EXPECT_EQ(results.m_iMaxCombo, 4);
  EXPECT_EQ(TestState().results[1].m_iPerfectCount + TestState().results[1].m_iMissCount, 0);
  EXPECT_FALSE(OnSongSelection());
}

// Escape is both a key of the screen's own and pad 1's Back: one press must pause once, and
// LEAVE SONG go back once. A second Escape and the step presses while the screen closes are
// ignored.
TEST_F(WindowDancingTest, EscapeGoesBackOnceAndPressesWhileClosingAreIgnored) {
  Start(GAME_MODE_SINGLE, FAIL_OFF);
  const auto rows = FirstRows(1);
  RunTo(5.0f);
  m_Harness.TapKey(SDL_SCANCODE_ESCAPE);
  RunTo(m_fTime + DT);
  EXPECT_TRUE(m_pScreen->IsPaused());
  EXPECT_EQ(m_pScreen->GetBacks(), 0);
  ChooseFromPause(WindowDancing::PAUSE_LEAVE);
  RunTo(m_fTime + DT);
  EXPECT_EQ(m_pScreen->GetBacks(), 1);
  EXPECT_EQ(m_pScreen->GetFrontTransition().GetState(), TRANSITION_CLOSING_LEFT);
  m_Harness.TapKey(SDL_SCANCODE_ESCAPE);
  PressAtBeat(RowToBeat(rows[0].first), KeysOf(rows[0].second));
  EXPECT_EQ(m_pScreen->GetBacks(), 1);
  EXPECT_EQ(m_pScreen->GetPlayer(0).GetRules().GetRowGrade(rows[0].first), GRADE_NONE);
  RunTo(m_fTime + 1.0f);
  EXPECT_TRUE(OnSongSelection());  // sent by the front transition once it has closed
}

// No mouse pointer over the play: hidden while the screen lives, shown again on the wheel.
TEST_F(WindowDancingTest, ThePointerIsHiddenWhilePlayingAndShownAfter) {
  SDL_ShowCursor(SDL_ENABLE);  // as on the menus (no display here shows one to begin with)
  Start(GAME_MODE_SINGLE, FAIL_OFF);
  RunTo(1.0f);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  LeaveSong();
  RunTo(m_fTime + 1.5f);
  ASSERT_TRUE(OnSongSelection());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

// Without the guard the song end would restart the closing towards the cleared ending.
TEST_F(WindowDancingTest, EscapeJustBeforeTheSongEndLeadsToTheSongSelectionNotTheResults) {
  Start(GAME_MODE_SINGLE, FAIL_OFF);
  RunTo(99.75f);
  LeaveSong();
  RunTo(106.0f);
  EXPECT_TRUE(OnSongSelection());
  EXPECT_FALSE(OnResults());
  EXPECT_EQ(m_iClearedEndings, 0);
}

// How an ending begins, for the tests of what follows it.
enum EndingKind { ENDING_BACK, ENDING_ARCADE_FAILURE, ENDING_CLEARED, ENDING_FAILED_AT_SONG_END };

struct EndingCase {
  const char* name;
  EndingKind kind;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class WindowDancingEnding : public WindowDancingTest, public ::testing::WithParamInterface<EndingCase> {
 protected:
  // Plays until the ending of the case has begun: the front transition has started closing.
  void PlayIntoTheEnding() {
    switch (GetParam().kind) {
      case ENDING_BACK:
        Start(GAME_MODE_SINGLE, FAIL_OFF);
        RunTo(20.0f);
        LeaveSong();
        break;
      case ENDING_ARCADE_FAILURE: Start(GAME_MODE_SINGLE, FAIL_ARCADE); break;
      case ENDING_CLEARED: Start(GAME_MODE_SINGLE, FAIL_OFF); break;
      case ENDING_FAILED_AT_SONG_END: Start(GAME_MODE_SINGLE, FAIL_END_OF_SONG); break;
    }
    RunTo(m_fTime + DT);
    while (!m_pScreen->GetFrontTransition().IsClosing() && m_fTime < 101) RunTo(m_fTime + DT);
    ASSERT_TRUE(m_pScreen->GetFrontTransition().IsClosing());
  }
};

// From the moment an ending begins the song time and the note field stand still (without music
// the clock stops; with it, the stopped music would read 0) and a cheer falling due is silent.
TEST_P(WindowDancingEnding, HoldsTheSongTimeAndPlaysNoCheer) {
  PlayIntoTheEnding();
  const float fSongTime = m_pScreen->GetSongTime();
  const float fBeat = m_pScreen->GetPlayer(0).GetRules().GetSongBeat();
  EXPECT_GT(fSongTime, 5.0f);
  const int iCheer = m_pScreen->GetCheer().GetLastPlayed();
  m_pScreen->HandleMessage(WindowDancing::MSG_CHEER);
  EXPECT_EQ(m_pScreen->GetCheer().GetLastPlayed(), iCheer);
  for (int i = 0; i < 4 && WINDOWMGR->GetTopWindow() == m_pScreen; ++i) {
    RunTo(m_fTime + DT);
    if (WINDOWMGR->GetTopWindow() != m_pScreen) break;
    EXPECT_EQ(m_pScreen->GetSongTime(), fSongTime) << i;
    EXPECT_EQ(m_pScreen->GetPlayer(0).GetRules().GetSongBeat(), fBeat) << i;
  }
}

// Back and an empty life change nothing once an ending has begun: the ending plays out as it
// began, and Escape during the cleared word no longer skips the results.
TEST_P(WindowDancingEnding, BackAndAnEmptyLifeDoNothingMore) {
  PlayIntoTheEnding();
  const EndingKind kind = GetParam().kind;
  if (kind != ENDING_BACK) RunTo(m_fTime + 1.0f);  // the front transition has closed: the word shows
  const TransitionState state = m_pScreen->GetFrontTransition().GetState();
  const bool bFailedBefore = m_pScreen->IsFailed();
  const ColorRGBA background = m_pScreen->GetBackground().GetColor();
  m_Harness.TapKey(SDL_SCANCODE_ESCAPE);
  m_pScreen->MenuBack();
  RunTo(m_fTime + DT);
  EXPECT_EQ(m_pScreen->GetFrontTransition().GetState(), state);
  m_pScreen->HandleMessage(WindowDancing::MSG_LIFE_EMPTY);
  EXPECT_EQ(m_pScreen->GetFrontTransition().GetState(), state);
  EXPECT_EQ(m_pScreen->IsFailed(), bFailedBefore);
  EXPECT_EQ(m_pScreen->GetBackground().GetColor(), background);  // not greyed by a late failure
  RunTo(m_fTime + 6.0f);
  const bool bCleared = kind == ENDING_CLEARED;
  EXPECT_EQ(OnResults(), bCleared);
  EXPECT_EQ(OnSongSelection(), !bCleared);
  EXPECT_EQ(m_iClearedEndings, bCleared ? 1 : 0);
  EXPECT_EQ(m_iFailedEndings, kind == ENDING_ARCADE_FAILURE || kind == ENDING_FAILED_AT_SONG_END ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Endings, WindowDancingEnding,
                         ::testing::Values(EndingCase{"Back", ENDING_BACK},
                                           EndingCase{"ArcadeFailure", ENDING_ARCADE_FAILURE},
                                           EndingCase{"Cleared", ENDING_CLEARED},
                                           EndingCase{"FailedAtTheSongEnd", ENDING_FAILED_AT_SONG_END}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A song without music plays on its clock: Back a moment before the life runs out under the
// arcade rule must lead to the song selection without a failed ending.
TEST_F(WindowDancingTest, BackJustBeforeAnArcadeFailureWithoutMusicStaysBack) {
  Start(GAME_MODE_SINGLE, FAIL_ARCADE);
  while (!m_pScreen->IsFailed() && m_fTime < 60) RunTo(m_fTime + DT);
  ASSERT_TRUE(m_pScreen->IsFailed());
  const float fFailTime = m_fTime;
  Start(GAME_MODE_SINGLE, FAIL_ARCADE);
  RunTo(fFailTime - 0.25f);
  ASSERT_FALSE(m_pScreen->IsFailed());
  LeaveSong();
  RunTo(m_fTime + DT);
  for (int i = 0; i < 6 && WINDOWMGR->GetTopWindow() == m_pScreen; ++i) {
    EXPECT_EQ(m_pScreen->GetFrontTransition().GetState(), TRANSITION_CLOSING_LEFT) << i;
    EXPECT_FALSE(m_pScreen->IsFailed()) << i;
    RunTo(m_fTime + DT);
  }
  RunTo(m_fTime + 4.0f);
  EXPECT_TRUE(OnSongSelection());
  EXPECT_EQ(m_iFailedEndings, 0);
}

// The same screen on a fake sound device: the music moves only as far as the test moves it.
class WindowDancingOnFakeMusic : public WindowDancingTest {
 protected:
  WindowDancingOnFakeMusic() : WindowDancingTest(HARNESS_FAKE_SOUND) {}
};

// With the music playing, Back holds the field at the music's position of the moment instead
// of the 0 the stopped music reads.
TEST_F(WindowDancingOnFakeMusic, BackWithMusicHoldsTheFieldWhereTheMusicWas) {
  Start(GAME_MODE_SINGLE, FAIL_OFF, true);
  m_Harness.RunFrames(1, 0.0f);  // the first frame opens the front transition
  for (int i = 0; i < 300 && m_pScreen->GetSongTime() < 0.5f; ++i)
    m_Harness.Sound().Advance(0.01);
  const float fBefore = m_pScreen->GetSongTime();
  ASSERT_GE(fBefore, 0.5f);
  LeaveSong();
  m_Harness.RunFrames(1, DT);
  ASSERT_TRUE(m_pScreen->GetFrontTransition().IsClosing());
  const float fHeld = m_pScreen->GetSongTime();
  EXPECT_GE(fHeld, fBefore);
  EXPECT_LT(fHeld, fBefore + 1.0f);
  m_Harness.Sound().Advance(0.1);
  m_Harness.RunFrames(1, DT);
  EXPECT_EQ(m_pScreen->GetSongTime(), fHeld);
  EXPECT_FLOAT_EQ(m_pScreen->GetPlayer(0).GetRules().GetSongBeat(), BeatAt(fHeld));
}

// The danger glow shows a life about to fail; once a key has switched the fail rule off it goes
// off and stays off.
class WindowDancingRuleOffKey : public WindowDancingTest, public ::testing::WithParamInterface<int> {};

TEST_P(WindowDancingRuleOffKey, PutsTheDangerGlowOut) {
  Start(GAME_MODE_SINGLE, FAIL_ARCADE);
  while (m_pScreen->GetPlayer(0).GetLife() > 0.25f && m_fTime < 60) RunTo(m_fTime + DT);
  ASSERT_EQ(m_pScreen->GetBackground().GetEffect(), EFFECT_GLOW_PULSE);
  ASSERT_FALSE(m_pScreen->IsFailed());
  m_Harness.TapKey(GetParam());
  RunTo(m_fTime + DT);
  EXPECT_EQ(m_pScreen->GetFailType(), FAIL_OFF);
  EXPECT_EQ(TestState().selection.m_SongOptions.m_FailType, FAIL_ARCADE);  // for this play only
  EXPECT_EQ(m_pScreen->GetBackground().GetEffect(), EFFECT_NONE);
  RunTo(m_fTime + 5.0f);  // the life runs on down to empty
  EXPECT_EQ(m_pScreen->GetBackground().GetEffect(), EFFECT_NONE);
  EXPECT_FALSE(m_pScreen->IsFailed());
}

INSTANTIATE_TEST_SUITE_P(Keys, WindowDancingRuleOffKey,
                         ::testing::Values(SDL_SCANCODE_F5, SDL_SCANCODE_F6, SDL_SCANCODE_F9, SDL_SCANCODE_F10),
                         [](const auto& testInfo) {
                           // Appended: g++ 12 at -O3 warns falsely (-Wrestrict) on "F" + a string.
                           std::string name = "F";
                           name += std::to_string(testInfo.param - SDL_SCANCODE_F1 + 1);
                           return name;
                         });

// Player 1's pattern with its own tempo map is played on it, not on the song's; the offset keys
// move it as they move the song's.
TEST_F(WindowDancingTest, APatternsOwnTempoMapGivesTheBeatAndFollowsTheOffsetKeys) {
  auto pTiming = std::make_shared<TimingData>();
  pTiming->AddBPMSegment({0, 60});
  pTiming->AddDelaySegment({4, 1});
  m_pPatternTiming = pTiming;
  Start(GAME_MODE_SINGLE, FAIL_OFF);
  const auto beatAt = [&](float fTime) {
    float fBeat = 0, fBPS = 0;
    pTiming->GetBeatAndBPSAtTime(fTime, fBeat, fBPS);
    return fBeat;
  };
  RunTo(10.0f);
  EXPECT_FLOAT_EQ(m_pScreen->GetPlayer(0).GetRules().GetSongBeat(), 9.0f);  // 60 BPM, a second's delay
  EXPECT_NE(BeatAt(10.0f), 9.0f);                                           // the song's is other
  m_Harness.TapKey(SDL_SCANCODE_F6);
  RunTo(m_fTime + 2 * DT);  // the press, then a frame on the moved offset
  EXPECT_NEAR(m_pScreen->GetPlayer(0).GetRules().GetSongBeat(), beatAt(m_fTime + 0.05f), 1e-4f);
}

// A nudge kept from earlier plays is in the song's offset from the library scan on; a pattern
// with its own tempo map is moved by it as well.
TEST_F(WindowDancingTest, AKeptNudgeMovesAPatternsOwnTempoMapToo) {
  auto pTiming = std::make_shared<TimingData>();
  pTiming->AddBPMSegment({0, 60});
  m_pPatternTiming = pTiming;
  Song* pDemo = FindDemoSong("Cobalt Sunrise");
  ASSERT_NE(pDemo, nullptr);
  ASSERT_TRUE(TestState().offsets.AddOffset(*pDemo, 0.1f));
  TestState().offsets.ApplyTo(*pDemo);  // as the library scan does
  Start(GAME_MODE_SINGLE, FAIL_OFF);
  RunTo(10.0f);
  EXPECT_NEAR(m_pScreen->GetPlayer(0).GetRules().GetSongBeat(), 10.1f, 1e-4f);
}

TEST_F(WindowDancingTest, OffsetKeysMoveTheOffsetShowItForThreeSecondsAndSwitchTheFailRuleOff) {
  // The song's gap makes its offset -0.5 s to start with.
  const struct {
    int key;
    float fOffset;
    const char* sText;
  } presses[] = {{SDL_SCANCODE_F5, -0.55f, "Song offset -0.05 s"},
                 {SDL_SCANCODE_F6, -0.5f, "Song offset +0.00 s"},
                 {SDL_SCANCODE_F6, -0.45f, "Song offset +0.05 s"}};
  Start(GAME_MODE_SINGLE, FAIL_ARCADE);
  ASSERT_EQ(m_Song.m_fOffsetSeconds, -0.5f);
  RunTo(5.0f);
  for (const auto& press : presses) {
    m_Harness.TapKey(press.key);
    m_Harness.Device().ClearStrips();
    RunTo(m_fTime + DT);
    EXPECT_NEAR(m_Song.m_fOffsetSeconds, press.fOffset, 1e-6f);
    EXPECT_EQ(DrawnText(m_Harness.Device(), "Fonts/Arial Bold 16x16.png", 16, 16, 0, 220, 640, 260), press.sText);
    EXPECT_EQ(DrawnText(m_Harness.Device(), "Fonts/Arial Bold 16x16.png", 16, 16, 0, 462, 640, 480), "FAIL OFF");
  }
  EXPECT_EQ(m_pScreen->GetFailType(), FAIL_OFF);
  // Only this play's: the next song fails under the song options' rule again.
  EXPECT_EQ(TestState().selection.m_SongOptions.m_FailType, FAIL_ARCADE);
  // The nudges are kept for the song's next plays, beside the settings.
  EXPECT_NEAR(TestState().offsets.GetOffset(m_Song), 0.05f, 1e-6f);
  SongOffsets saved(ConfigFilePath(SONG_OFFSETS_FILE));
  saved.Load();
  EXPECT_NEAR(saved.GetOffset(m_Song), 0.05f, 1e-6f);
  RunTo(m_fTime + 2.875f);
  m_Harness.Device().ClearStrips();
  RunTo(m_fTime + DT);
  EXPECT_EQ(DrawnText(m_Harness.Device(), "Fonts/Arial Bold 16x16.png", 16, 16, 0, 220, 640, 260), "");
}

// A seek of 5 s either way would move the song time: it must run on from where it was, on the
// screen's clock without music (exactly one frame on) and on the music's position with it. The
// music has played a second first, so that a seek back cannot hide at the start.
TEST_F(WindowDancingOnFakeMusic, SeekKeysOnlySwitchTheFailRuleOff) {
  for (bool bWithMusic : {false, true})
    for (int key : {SDL_SCANCODE_F9, SDL_SCANCODE_F10}) {
      Start(GAME_MODE_SINGLE, FAIL_END_OF_SONG, bWithMusic);
      RunTo(5.0f);
      for (int i = 0; bWithMusic && i < 1000 && m_pScreen->GetSongTime() < 1.0f; ++i)
        m_Harness.Sound().Advance(0.01);
      const float fTime = m_pScreen->GetSongTime();
      m_Harness.TapKey(key);
      RunTo(m_fTime + DT);
      EXPECT_EQ(m_pScreen->GetFailType(), FAIL_OFF) << key << " music " << bWithMusic;
      const float fAfter = m_pScreen->GetSongTime();
      if (bWithMusic) {
        ASSERT_GE(fTime, 1.0f);
        EXPECT_GE(fAfter, fTime) << key;
        EXPECT_LT(fAfter, fTime + 1.0f) << key;
      } else {
        EXPECT_EQ(fAfter, fTime + DT) << key;
      }
    }
}

// Player 1 misses every row; in versus player 2 has an empty pattern or misses every row too.
TEST_F(WindowDancingTest, VersusPlaysBothAndFailsOnlyWhenBothLivesAreEmpty) {
  Steps empty;
  const struct {
    GameMode mode;
    bool bPlayer2Misses;
    bool bFailed;
    size_t numScoreGlyphs;  // nine per score text drawn
  } cases[] = {
      {GAME_MODE_SINGLE, false, true, 9},
      {GAME_MODE_VERSUS, false, false, 18},
      {GAME_MODE_VERSUS, true, true, 18},
  };
  for (const auto& c : cases) {
    m_pSteps2 = c.bPlayer2Misses ? nullptr : &empty;
    Start(c.mode, FAIL_ARCADE);
    // A failed play leaves for the song selection a few seconds later: look while it is up.
    while (!m_pScreen->IsFailed() && m_fTime < 30.0f) RunTo(m_fTime + DT);
    const bool bVersus = c.mode == GAME_MODE_VERSUS;
    EXPECT_EQ(m_pScreen->GetPlayer(1).GetFieldX(), 480.0f);
    EXPECT_LE(m_pScreen->GetPlayer(0).GetLife(), 0.0f);
    EXPECT_EQ(m_pScreen->GetPlayer(1).GetLife() <= 0.0f, c.bPlayer2Misses);
    EXPECT_EQ(m_pScreen->IsFailed(), c.bFailed);
    EXPECT_EQ(m_pScreen->GetPlayer(1).GetRules().GetSongBeat(),
              bVersus ? m_pScreen->GetPlayer(0).GetRules().GetSongBeat() : 0.0f);
    m_Harness.Device().ClearStrips();
    RunTo(m_fTime + DT);
    const std::string sScores =
        DrawnText(m_Harness.Device(), "Textures\\Bold Numbers 11x1.png", 11, 1, 0, 420, 640, 460, " 0123456789");
    EXPECT_EQ(sScores.size(), c.numScoreGlyphs);
  }
}

// In versus each player's arrows and judgement follow their own pattern's tempo map: player 1's
// at 60 BPM with a second's delay at beat 4, player 2's at 150 BPM. Player 2 presses (on keys
// mapped to pad 2) at the moments their own map puts their first rows at.
TEST_F(WindowDancingTest, VersusPlayersFollowTheirOwnPatternsTempoMaps) {
  auto pTiming1 = std::make_shared<TimingData>(), pTiming2 = std::make_shared<TimingData>();
  pTiming1->AddBPMSegment({0, 60});
  pTiming1->AddDelaySegment({4, 1});
  pTiming2->AddBPMSegment({0, 150});
  m_pPatternTiming = pTiming1;
  Song* pDemo = FindDemoSong("Cobalt Sunrise");
  ASSERT_NE(pDemo, nullptr);
  Steps steps2 = *FindSteps(*pDemo, NOTES_TYPE_SINGLE, DIFFICULTY_BASIC);
  steps2.m_pTiming = pTiming2;
  m_pSteps2 = &steps2;
  const int keys[] = {SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_6};
  const uint32_t bits[] = {1, 4, 8, 32};
  for (int i = 0; i < 4; ++i) {
    PadInput pad;
    InputMapping::StepToPad(GAME_MODE_VERSUS, {PLAYER_2, static_cast<int32_t>(bits[i])}, pad);
    TestState().settings.SetInputMap({DEVICE_KEYBOARD, GameKeyOfScancode(keys[i])}, pad, false);
  }
  const auto beatOn = [](const TimingData& timing, float fTime) {
    float fBeat = 0, fBPS = 0;
    timing.GetBeatAndBPSAtTime(fTime, fBeat, fBPS);
    return fBeat;
  };
  Start(GAME_MODE_VERSUS, FAIL_OFF);

  const Player& player2 = m_pScreen->GetPlayer(1);
  std::vector<PlayRow> rows;
  for (const PlayRow& row : player2.GetRules().GetRows())
    if (rows.size() < 3) rows.push_back(row);
  ASSERT_EQ(rows.size(), 3u);
  for (const PlayRow& row : rows) {
    while (beatOn(*pTiming2, m_fTime + 2 * FINE_DT) <= RowToBeat(row.iRow)) RunTo(m_fTime + FINE_DT, FINE_DT);
    for (int i = 0; i < 4; ++i)
      if (row.taps & bits[i]) m_Harness.TapKey(keys[i]);
    RunTo(m_fTime + FINE_DT, FINE_DT);
  }
  for (const PlayRow& row : rows) EXPECT_EQ(player2.GetRules().GetRowGrade(row.iRow), GRADE_PERFECT) << row.iRow;

  RunTo(10.0f);
  EXPECT_NEAR(m_pScreen->GetPlayer(0).GetRules().GetSongBeat(), beatOn(*pTiming1, m_fTime), 1e-4f);
  EXPECT_NEAR(player2.GetRules().GetSongBeat(), beatOn(*pTiming2, m_fTime), 1e-4f);
}

// Positive: the player hears the music later, so the song time (judgement and arrows) is that
// much behind the music's position, in seconds of music at the song's rate.
TEST_F(WindowDancingOnFakeMusic, TheAudioOffsetPutsTheSongTimeBehindTheMusic) {
  for (const auto& [fOffsetMs, fRate] : {std::pair{0.0, 1.0f}, {200.0, 1.0f}, {-100.0, 1.0f}, {200.0, 1.5f}, {12.5, 1.0f}}) {
    TestState().settings.Value("AudioOffsetMs") = static_cast<int>(fOffsetMs * 10);  // tenths
    m_fRate = fRate;
    Start(GAME_MODE_SINGLE, FAIL_OFF, true);
    for (int i = 0; i < 200 && m_pScreen->GetMusic().GetPositionSeconds() < 0.3f; ++i)
      m_Harness.Sound().Advance(0.01);
    const float fMusic = m_pScreen->GetMusic().GetPositionSeconds();
    const float fSong = m_pScreen->GetSongTime();
    EXPECT_NEAR(fSong - fMusic, -fOffsetMs / 1000.0 * fRate, 1e-4) << fOffsetMs << " ms at " << fRate;
  }
  TestState().settings.Value("AudioOffsetMs") = 0;
}

TEST_F(WindowDancingTest, TheMusicPlaysAtTheSongOptionsRateAndPitch) {
  m_fRate = 1.5f;
  m_fPitch = -0.5f;
  Start(GAME_MODE_SINGLE, FAIL_OFF, true);
  EXPECT_EQ(m_pScreen->GetMusic().GetRate(), 1.5f);
  EXPECT_EQ(m_pScreen->GetMusic().GetPitchSemitones(), -0.5f);
  EXPECT_GT(m_pScreen->GetMusic().GetLengthSeconds(), 0.0f);
}

TEST_F(WindowDancingOnFakeMusic, MusicStartsWithTheScreenAfterTheMenuMusicAndPausesOnAnArcadeFailure) {
  MUSIC->Load(FindDemoSong("Neon Circuit")->GetMusicPath());
  MUSIC->Play();
  Start(GAME_MODE_SINGLE, FAIL_ARCADE, true);
  EXPECT_EQ(MUSIC->GetLengthSeconds(), 0.0f);  // stopped: no stream
  for (int i = 0; i < 200 && m_pScreen->GetSongTime() <= 0; ++i)
    m_Harness.Sound().Advance(0.01);
  EXPECT_GT(m_pScreen->GetSongTime(), 0.0f);
  m_pScreen->HandleMessage(WindowDancing::MSG_LIFE_EMPTY);
  const float fPaused = m_pScreen->GetSongTime();
  m_Harness.Sound().Advance(0.1);
  EXPECT_EQ(m_pScreen->GetSongTime(), fPaused);
  EXPECT_TRUE(m_pScreen->GetFrontTransition().IsClosing());
}

// Paused, the music, the song time, the arrows and the song end stand still however long the
// pause; continuing goes on from the very position paused at.
TEST_F(WindowDancingOnFakeMusic, PauseHoldsTheMusicAndTheFieldAndContinuesWhereItWas) {
  Start(GAME_MODE_SINGLE, FAIL_ARCADE, true);
  m_Harness.RunFrames(1, 0.0f);
  for (int i = 0; i < 300 && m_pScreen->GetSongTime() < 2.0f; ++i) m_Harness.Sound().Advance(0.01);
  m_Harness.TapKey(SDL_SCANCODE_ESCAPE);
  m_Harness.RunFrames(1, DT);
  ASSERT_TRUE(m_pScreen->IsPaused());
  const float fMusic = m_pScreen->GetMusic().GetPositionSeconds();
  const float fSong = m_pScreen->GetSongTime();
  const float fBeat = m_pScreen->GetPlayer(0).GetRules().GetSongBeat();
  const float fLife = m_pScreen->GetPlayer(0).GetLife();
  for (int i = 0; i < 8; ++i) {
    m_Harness.Sound().Advance(1.0);
    m_Harness.RunFrames(1, 1.0f);
  }
  EXPECT_TRUE(m_pScreen->IsPaused());
  EXPECT_EQ(m_pScreen->GetMusic().GetPositionSeconds(), fMusic);
  EXPECT_EQ(m_pScreen->GetSongTime(), fSong);
  EXPECT_EQ(m_pScreen->GetSongTimeAt(ClockSeconds() + 5), fSong);  // presses' stamps too
  EXPECT_EQ(m_pScreen->GetPlayer(0).GetRules().GetSongBeat(), fBeat);
  EXPECT_EQ(m_pScreen->GetPlayer(0).GetLife(), fLife);  // no row passes unstepped
  m_Harness.TapKey(SDL_SCANCODE_ESCAPE);  // Escape again continues
  m_Harness.RunFrames(1, 0.0f);
  EXPECT_FALSE(m_pScreen->IsPaused());
  EXPECT_NEAR(m_pScreen->GetSongTime(), fSong, 0.001f);
  m_Harness.Sound().Advance(0.25);
  m_Harness.RunFrames(1, 0.25f);
  EXPECT_NEAR(m_pScreen->GetSongTime(), fSong + 0.25f, 0.001f);
}

// Without music the song end waits for the pause: the 100 s song paused at 99.75 s for ten
// seconds ends a quarter second after CONTINUE.
TEST_F(WindowDancingTest, TheSongEndWaitsWhilePaused) {
  Start(GAME_MODE_SINGLE, FAIL_OFF);
  RunTo(99.75f);
  m_Harness.TapKey(SDL_SCANCODE_ESCAPE);
  RunTo(110.0f);
  EXPECT_TRUE(m_pScreen->IsPaused());
  EXPECT_FALSE(m_pScreen->GetFrontTransition().IsClosing());
  EXPECT_EQ(m_pScreen->GetSongTime(), 99.75f);
  ChooseFromPause(WindowDancing::PAUSE_CONTINUE);
  RunTo(m_fTime + DT);
  EXPECT_FALSE(m_pScreen->GetFrontTransition().IsClosing());
  RunTo(m_fTime + 0.25f);
  EXPECT_TRUE(m_pScreen->GetFrontTransition().IsClosing());
  RunTo(m_fTime + 6.0f);
  EXPECT_TRUE(OnResults());
}

// The pause menu's cursor wraps; Up from CONTINUE is LEAVE SONG.
TEST_F(WindowDancingTest, ThePauseMenuCursorMovesAndWraps) {
  Start(GAME_MODE_SINGLE, FAIL_OFF);
  RunTo(5.0f);
  m_Harness.TapKey(SDL_SCANCODE_ESCAPE);
  RunTo(m_fTime + DT);
  const std::pair<int, int> moves[] = {{SDL_SCANCODE_DOWN, WindowDancing::PAUSE_RESTART},
                                       {SDL_SCANCODE_DOWN, WindowDancing::PAUSE_LEAVE},
                                       {SDL_SCANCODE_DOWN, WindowDancing::PAUSE_CONTINUE},
                                       {SDL_SCANCODE_UP, WindowDancing::PAUSE_LEAVE}};
  for (const auto& [key, choice] : moves) {
    m_Harness.TapKey(key);
    RunTo(m_fTime + DT);
    EXPECT_EQ(m_pScreen->GetPauseChoice(), choice);
  }
  EXPECT_TRUE(m_pScreen->IsPaused());
}

// Escape held for a second after it paused leaves the song, as LEAVE SONG does; let go sooner it
// only pauses.
TEST_F(WindowDancingTest, EscapeHeldForASecondLeavesTheSong) {
  Start(GAME_MODE_SINGLE, FAIL_OFF);
  RunTo(5.0f);
  m_Harness.KeyDown(SDL_SCANCODE_ESCAPE);
  RunTo(m_fTime + DT);  // paused
  RunTo(m_fTime + 0.75f);
  EXPECT_TRUE(m_pScreen->IsPaused());
  EXPECT_EQ(m_pScreen->GetBacks(), 0);
  RunTo(m_fTime + 0.25f);
  EXPECT_EQ(m_pScreen->GetBacks(), 1);
  EXPECT_EQ(m_pScreen->GetFrontTransition().GetState(), TRANSITION_CLOSING_LEFT);
  m_Harness.KeyUp(SDL_SCANCODE_ESCAPE);
  RunTo(m_fTime + 2.0f);
  EXPECT_TRUE(OnSongSelection());

  Start(GAME_MODE_SINGLE, FAIL_OFF);
  RunTo(5.0f);
  m_Harness.KeyDown(SDL_SCANCODE_ESCAPE);
  RunTo(m_fTime + 0.5f);
  m_Harness.KeyUp(SDL_SCANCODE_ESCAPE);
  RunTo(m_fTime + 2.0f);
  EXPECT_TRUE(m_pScreen->IsPaused());
  EXPECT_EQ(m_pScreen->GetBacks(), 0);
}

// RESTART and Backspace build the play again at once: the music from its start at the same rate
// and pitch, the same pattern, the fail rule of the song options (a key switched it off only for
// the play that was left).
TEST_F(WindowDancingOnFakeMusic, RestartStartsTheSongAgainFromItsFirstBeatWithTheSameOptions) {
  m_fRate = 1.5f;
  m_fPitch = 1.0f;
  for (bool bFromMenu : {true, false}) {
    Start(GAME_MODE_SINGLE, FAIL_ARCADE, true);
    m_Harness.RunFrames(1, 0.0f);
    for (int i = 0; i < 500 && m_pScreen->GetSongTime() < 3.0f; ++i) m_Harness.Sound().Advance(0.01);
    m_Harness.TapKey(SDL_SCANCODE_F6);
    m_Harness.RunFrames(1, DT);
    ASSERT_EQ(m_pScreen->GetFailType(), FAIL_OFF);
    const size_t iRows = m_pScreen->GetPlayer(0).GetRules().GetRows().size();
    if (bFromMenu)
      ChooseFromPause(WindowDancing::PAUSE_RESTART, true);
    else
      m_Harness.TapKey(SDL_SCANCODE_BACKSPACE);
    m_Harness.RunFrames(1, 0.0f);
    auto* pAgain = dynamic_cast<WindowDancing*>(WINDOWMGR->GetTopWindow());
    ASSERT_NE(pAgain, nullptr);
    ASSERT_NE(pAgain, m_pScreen);
    m_pScreen = nullptr;
    EXPECT_FALSE(pAgain->IsPaused());
    EXPECT_EQ(pAgain->GetMusic().GetPositionSeconds(), 0.0f) << bFromMenu;
    EXPECT_EQ(pAgain->GetMusic().GetRate(), 1.5f);
    EXPECT_EQ(pAgain->GetMusic().GetPitchSemitones(), 1.0f);
    EXPECT_EQ(pAgain->GetFailType(), FAIL_ARCADE);
    EXPECT_EQ(pAgain->GetPlayer(0).GetRules().GetRows().size(), iRows);
    m_Harness.RunFrames(1, 0.0f);  // the frame that retires the left screen
    m_Harness.Sound().Advance(0.5);
    m_Harness.RunFrames(1, 0.5f);
    EXPECT_NEAR(pAgain->GetMusic().GetPositionSeconds(), 0.75f, 0.001f);  // at the rate
  }
  m_fRate = 1;
  m_fPitch = 0;
}

// The song's background changes during play, on fake music moved a hundredth of a second at a
// time: each change shows from the first frame at or past its beat, layer 0 in place of the
// song's background (a damaged picture gives the default one and is reported, a change to
// nothing shows nothing), layer 1 a movie over it.
TEST_F(WindowDancingOnFakeMusic, BackgroundChangesShowFromTheirBeats) {
  const std::filesystem::path folder = m_Harness.ProgramFolder() / "Songs" / "Changes";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "flash.png", std::ios::binary) << MakeSolidPng(48, 36, 250, 40, 40, 255);
  std::ofstream(folder / "broken.png", std::ios::binary) << std::string(400, '\x5a');
  ASSERT_TRUE(WriteTestMovie(folder / "over.mpg", MOVIE_MPEG1_MPG));
  Start(GAME_MODE_SINGLE, FAIL_OFF, true);
  const std::string sDir = "Songs\\Changes\\";
  m_Song.m_BackgroundChanges[0] = {{2.0f, sDir + "flash.png"}, {4.0f, sDir + "broken.png"}, {6.0f, ""}};
  m_Song.m_BackgroundChanges[1] = {{3.0f, sDir + "over.mpg"}, {5.0f, ""}};
  const size_t iListed = TestState().library.m_SongsNotRead.size();
  // What each layer shows from each change on; the first row: before any change.
  const struct {
    bool bShown;
    std::string sTexture;  // as the texture cache names it
  } layer0[] = {{true, LowerCase(m_Song.GetBackgroundPath())},
                {true, "songs\\changes\\flash.png"},
                {true, "backgrounds\\default.png"},
                {false, ""}},
    layer1[] = {{false, ""}, {true, "songs\\changes\\over.mpg"}, {false, ""}};
  const Background& background = m_pScreen->GetBackground();
  const auto changeAt = [&](int iLayer, float fBeat) {
    int iChange = -1;
    for (const BackgroundChange& change : m_Song.m_BackgroundChanges[iLayer])
      if (change.fStartBeat <= fBeat) ++iChange;
    return iChange;
  };
  m_Harness.RunFrames(1, 0.0f);
  float fBeat = -100;
  int iFrames = 0;
  while (fBeat < 7.0f && iFrames++ < 1000) {
    m_Harness.Sound().Advance(0.01);
    m_Harness.RunFrames(1, 0.01f);
    fBeat = BeatAt(m_pScreen->GetSongTime());
    for (int iLayer = 0; iLayer < NUM_BACKGROUND_LAYERS; ++iLayer) {
      const int iChange = changeAt(iLayer, fBeat);
      SCOPED_TRACE(FormatString("layer %d at beat %.3f", iLayer, static_cast<double>(fBeat)));
      ASSERT_EQ(background.GetShownChange(iLayer), iChange);
      const auto& expected = iLayer == 0 ? layer0[iChange + 1] : layer1[iChange + 1];
      ASSERT_EQ(background.IsLayerShown(iLayer), expected.bShown);
      const Sprite& sprite = iLayer == 0 ? static_cast<const Sprite&>(background) : background.GetOverlay();
      if (expected.bShown) {
        ASSERT_NE(sprite.GetTexture(), nullptr);
        ASSERT_EQ(sprite.GetTexture()->GetFileName(), expected.sTexture);
      }
    }
  }
  EXPECT_GE(fBeat, 7.0f);
  EXPECT_GT(iFrames, 100) << "the changes were passed a frame or two apart";
  const std::vector<SongNotRead>& listed = TestState().library.m_SongsNotRead;
  ASSERT_EQ(listed.size(), iListed + 1);
  EXPECT_NE(listed.back().sReason.find("the background cannot be shown"), std::string::npos) << listed.back().sReason;
}

}  // namespace

namespace {

TEST_F(WindowDancingTest, TheSongTitleShowsBetweenTheLifeMeterAndTheArrows) {
  Start();
  RunTo(0.5f);
  EXPECT_EQ(m_pScreen->GetTitleText().GetText(), m_Song.GetDisplayTitle());
  const TextureHandle atlas = SCREEN->GetUnicodeFont("Arial Bold").GetAtlas().GetTexture();
  m_Harness.Device().ClearStrips();
  m_Harness.RunFrames(1, DT);
  int iStrips = 0;
  for (const RecordedStrip& strip : m_Harness.Device().GetStrips()) {
    if (strip.texture != atlas) continue;
    ++iStrips;
    for (const Vertex& vertex : strip.vertices) {
      EXPECT_GT(vertex.y, 45.0f);
      EXPECT_LT(vertex.y, 78.0f);
    }
  }
  EXPECT_GT(iStrips, 0);
}

}  // namespace

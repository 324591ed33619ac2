/*
 * Builds every display once in the constructor from results that are already final, then only
 * animates and draws them. The constructor sets up blank or zero displays for both players, fills
 * them with ShowPlayer for those who played, and then has RecordPlays store the plays and decide
 * which are new records. LetterGrade and NumRowsOf serve both steps, so the letter on screen and
 * the stored grade come from the same calculation. Leaving runs from MenuNext through the closing
 * transition to HandleMessage, which switches the screen.
 */
#include "gameplay/WindowResults.h"

#include <bit>
#include <cmath>
#include <vector>

#include "actors/MenuDecor.h"
#include "base/DiagnosticTrace.h"
#include "base/Utils.h"
#include "song/ScoreBook.h"
#include "song/Song.h"
#include "song/Steps.h"
#include "ui/WindowManager.h"

namespace {

// The x centre of each player's column, on either side of the labels at x 320.
constexpr float PLAYER_X[2] = {160, 480};

// Rows are 36 apart from y 180, so the last one (row 5) is at 360, just above the mines line at
// 376.
float RowY(int iRow) { return 180.0f + 36.0f * static_cast<float>(iRow); }

// The rows of tap notes and the lifts the letter grade and the shares are taken over (1 without
// a pattern); mines count in none.
int NumRowsOf(const Steps* pSteps) {
  // 1 rather than 0, because LetterGrade and ShowPlayer divide by this number.
  if (pSteps == nullptr) return 1;
  int iLifts = 0;
  // Each bit set is one lift, so a row with two lifts adds 2, while a row of tap notes adds 1
  // however many notes it has.
  for (const NoteRows::Row row : pSteps->m_LiftRows) iLifts += std::popcount(row.bits);
  return pSteps->GetNumTapRows() + iLifts;
}

void GoToSongSelection() { WINDOWMGR->SwitchToScreen(ScreenName::SelectSong); }

}  // namespace

WindowResults::WindowResults(const Selection& selection, const PlayResults& results, ScoreBook& scores)
    : m_Selection(selection), m_Results(results), m_ScoreBook(scores) {
  Log("WindowResults::WindowResults()");
  m_sprHeader.LoadFromTexture("Textures\\Results Header.png");
  m_sprHeader.SetXY(320, 50);
  m_sprHeader.SetZoom(0.8f);
  LoadMenuBackground(m_sprBackground);
  LoadHelpLine(m_textHelp, "Press NEXT");
  for (int k = 0; k < NUM_ROWS; ++k) {
    m_sprRowLabels[k].LoadFromTexture("Textures\\judgement 1x9.png");
    m_sprRowLabels[k].StopAnimating();
    // The row's index is also its frame in the label sheet, so iValues in ShowPlayer must keep the
    // same order as the frames.
    m_sprRowLabels[k].SetState(static_cast<unsigned>(k));
    m_sprRowLabels[k].SetXY(320, RowY(k));
    m_sprRowLabels[k].SetZoom(0.8f);
    for (int p = 0; p < 2; ++p) {
      SpriteSequence& count = m_Counts[k * 2 + p];
      count.LoadFromSequenceFile("SpriteSequences\\Bold Numbers.seq");
      // Blank until ShowPlayer fills it; outside versus, player 2's counts and score stay blank
      // this way.
      count.SetText("    ");
      count.SetXY(PLAYER_X[p] - 30, RowY(k));
      count.SetZoom(0.7f);
      BitmapText& share = m_textShares[k * 2 + p];
      share.LoadFromFontName("Arial Bold");
      share.SetText("  0%");
      share.SetXY(PLAYER_X[p] + 40, RowY(k) + 5);
      share.SetZoom(0.6f);
    }
  }
  const bool bVersus = m_Selection.m_GameMode == GAME_MODE_VERSUS;
  for (int p = 0; p < 2; ++p) {
    m_Scores[p].LoadFromSequenceFile("SpriteSequences\\Bold Numbers.seq");
    m_Scores[p].SetText("         ");
    m_Scores[p].SetXY(PLAYER_X[p], 400);
    m_Scores[p].SetZoom(0.8f);
    m_sprLetterGrades[p].LoadFromTexture("Textures\\Letters 1x7.png");
    m_sprLetterGrades[p].StopAnimating();
    m_sprLetterGrades[p].SetState(0);
    m_sprLetterGrades[p].SetXY(PLAYER_X[p], 120);
    m_sprLetterGrades[p].SetZoom(0.8f);
  }
  // Draw draws both letters in every mode, so outside versus player 2's is hidden by an alpha of
  // 0.
  if (!bVersus) m_sprLetterGrades[1].SetColor({1, 1, 1, 0});
  for (int p = 0; p < 2; ++p) {
    BitmapText& text = m_textNewRecords[p];
    text.LoadFromFontName("Arial Black with Outline");
    text.SetText("NEW RECORD");
    text.SetXY(PLAYER_X[p], 433);
    text.SetZoom(0.85f);
    text.SetColorTopEdge({1, 0.92f, 0.35f, 1});
    text.SetColorBottomEdge({1, 0.5f, 0.05f, 1});
    text.SetEffectGlowPulse(2.5f, {1, 1, 1, 0}, {1, 1, 1, 0.3f});
  }

  for (int p = 0; p < 2; ++p) {
    {
      const PlayerResults& played = m_Results[p];
      BitmapText& text = m_textTimings[p];
      text.LoadFromFontName("Arial Bold");
      // Set for both players whatever the mode; Draw leaves out player 2's outside versus. The
      // mean is printed with its sign, such as +12 or -8.
      text.SetText(FormatString("FAST %d  SLOW %d  mean %+.0f ms, spread %.0f ms", played.m_iFastCount,
                                played.m_iSlowCount, static_cast<double>(played.m_fMeanOffsetMs),
                                static_cast<double>(played.m_fOffsetSpreadMs)));
      text.SetXY(PLAYER_X[p], 462);
      text.SetZoom(0.5f);
    }
    {
      BitmapText& text = m_textMines[p];
      text.LoadFromFontName("Arial Bold");
      text.SetXY(PLAYER_X[p], 376);
      text.SetZoom(0.55f);
      text.SetColor({1, 0.55f, 0.45f, 1});
    }
  }
  // Only after the loops above: ShowPlayer sets texts and frames on displays that must already
  // have their fonts and textures.
  ShowPlayer(0);
  if (bVersus) ShowPlayer(1);
  RecordPlays(bVersus ? 2 : 1);

  m_textRateAndPitch.LoadFromFontName("Arial Bold");
  m_textRateAndPitch.SetText(RateAndPitchText(m_Selection.m_SongOptions.m_fRate, m_Selection.m_SongOptions.m_fPitch));
  m_textRateAndPitch.SetXY(320, 120);
  m_textRateAndPitch.SetZoom(0.6f);
  // Between the two letter grades' places.
  m_textTitle.LoadFromFontName("Arial Bold");
  // Without a current song the title is left without text.
  if (const Song* pSong = m_Selection.m_pCurrentSong) m_textTitle.SetTextOr(pSong->GetDisplayTitle(), pSong->GetRomanisedTitle());
  m_textTitle.SetXY(320, 92);
  m_textTitle.SetZoomToFit(0.6f, 200);

  m_ResultSound.LoadFromSoundSetFile("SoundSets\\result.sound");
  m_ResultSound.PlayRandom();
  // HandleMessage acts on MSG_RESULTS_DONE (2) alone, so the 0 given here leads to nothing.
  m_Transition.OpenWipingRight(0);
}

WindowResults::~WindowResults() { Log("WindowResults::~WindowResults()"); }

// The equality tests come before the division, so a pattern of 0 rows with no perfect gets 0 and
// never divides by zero. For 100 rows with 80 perfect and 15 great, neither equality holds, s is
// about 0.95 and the grade is 2; with 50 and 10 it is about 0.6 and the grade is 4.
int WindowResults::LetterGrade(const PlayerResults& results, int iNumRows) {
  const int p = results.m_iPerfectCount, g = results.m_iGreatCount;
  if (p == iNumRows) return 0;
  if (p + g == iNumRows) return 1;
  const float n = static_cast<float>(iNumRows);
  const float s = static_cast<float>(g) / n + static_cast<float>(p) / n;
  if (s > 0.9) return 2;
  if (s > 0.8) return 3;
  if (s > 0.55) return 4;
  if (s > 0.3) return 5;
  return 6;
}

// The rate 1.5 with the pitch 1 gives "RATE 150%  PITCH +1". The separating spaces are added only
// when a rate text stands before them, and %+g writes the sign and drops needless decimals.
std::string WindowResults::RateAndPitchText(float fRate, float fPitch) {
  std::string sText;
  if (fRate != 1.0f) sText = FormatString("RATE %.0f%%", static_cast<double>(fRate * 100));
  if (fPitch != 0.0f) {
    if (!sText.empty()) sText += "  ";
    sText += FormatString("PITCH %+g", static_cast<double>(fPitch));
  }
  return sText;
}

// A pattern without any rows of notes keeps "  0%" in every share.
void WindowResults::ShowPlayer(int iPlayer) {
  const PlayerResults& results = m_Results[iPlayer];
  const int iNumRows = NumRowsOf(m_Selection.m_pCurrentSteps[iPlayer]);
  const int iValues[NUM_ROWS] = {results.m_iPerfectCount, results.m_iGreatCount, results.m_iGoodCount,
                                 results.m_iBadCount,     results.m_iMissCount,  results.m_iMaxCombo};
  for (int k = 0; k < NUM_ROWS; ++k) {
    m_Counts[k * 2 + iPlayer].SetText(FormatString("%4.1d", iValues[k]));
    // The count is set before this test, so a pattern without rows still shows its numbers and
    // only the shares are skipped.
    if (iNumRows == 0) continue;
    // 45 greats in 60 rows give 0.75, shown as " 75%". The max combo gets its share of the same
    // number of rows.
    const float fShare = static_cast<float>(iValues[k]) / static_cast<float>(iNumRows);
    m_textShares[k * 2 + iPlayer].SetText(FormatString("%3.0f%%", static_cast<double>(fShare * 100)));
  }
  m_Scores[iPlayer].SetText(FormatString("%9.0f", static_cast<double>(results.m_fScore)));
  m_sprLetterGrades[iPlayer].SetState(static_cast<unsigned>(LetterGrade(results, iNumRows)));
  DiagnosticTrace::Write("results %d %d %d %d %d %d %d", iPlayer + 1, iValues[0], iValues[1], iValues[2], iValues[3],
                         iValues[4], iValues[5]);
  // Without mines the text stays empty, which is what Draw tests before drawing it.
  if (results.m_iMineCount > 0) {
    m_textMines[iPlayer].SetText(FormatString("MINES %d / %d", results.m_iMinesHit, results.m_iMineCount));
    DiagnosticTrace::Write("mines %d %d %d", iPlayer + 1, results.m_iMinesHit, results.m_iMineCount);
  }
}

// Every player shown gets a record of the play; a play is a new record when its score is above
// the best its pattern had before this play (both players of a versus play are measured
// against that same best).
void WindowResults::RecordPlays(int iNumPlayers) {
  // A play needs a song and a pattern to be recorded: without a song nothing is stored, and a
  // player without a pattern is passed over while the other is still recorded.
  const Song* pSong = m_Selection.m_pCurrentSong;
  if (pSong == nullptr) return;
  ScoreBook& book = m_ScoreBook;
  // Read once, so both records of a versus play carry the same date.
  const std::string sDate = CurrentLocalDate();
  std::vector<ScoreRecord> records;
  for (int p = 0; p < iNumPlayers; ++p) {
    const Steps* pSteps = m_Selection.m_pCurrentSteps[p];
    if (pSteps == nullptr) continue;
    const PlayerResults& results = m_Results[p];
    // This reference holds only until the next emplace_back, which may move the records, so each
    // record is completed within its own turn of the loop.
    ScoreRecord& record = records.emplace_back();
    record.TakePattern(*pSong, *pSteps);
    record.TakeSongOptions(m_Selection.m_SongOptions);
    // Has to follow TakeSongOptions, so that the options' fail rule cannot replace FAIL_OFF.
    if (results.m_bFailOff) record.m_FailType = FAIL_OFF;  // switched off during the play
    record.m_sDate = sDate;
    record.m_iPlayer = p + 1;
    record.m_bCleared = !results.m_bLifeEmptied;
    record.m_iGrade = LetterGrade(results, NumRowsOf(pSteps));
    record.m_iScore = std::llround(results.m_fScore);
    record.m_iPerfect = results.m_iPerfectCount;
    record.m_iGreat = results.m_iGreatCount;
    record.m_iGood = results.m_iGoodCount;
    record.m_iBad = results.m_iBadCount;
    record.m_iMiss = results.m_iMissCount;
    record.m_iMaxCombo = results.m_iMaxCombo;
    record.m_iHoldOK = results.m_iHoldOKCount;
    record.m_iHoldNG = results.m_iHoldNGCount;
    // Asked before book.Add below, so neither this play nor the other player's is in the book yet
    // when the best is looked up.
    m_bNewRecord[p] = book.IsNewRecord(record);
    DiagnosticTrace::Write("record %d %s %lld %s", p + 1, LetterGradeName(record.m_iGrade),
                           static_cast<long long>(record.m_iScore), m_bNewRecord[p] ? "NEW" : "-");
  }
  // The order matters: with no records Add is not called, and the error is looked at only after
  // Add has returned false. The red line is then built only when there is an error text to show.
  if (records.empty() || book.Add(records) || book.GetSaveError().empty()) return;
  m_textSaveError.LoadFromFontName("Arial Bold");
  m_textSaveError.SetXY(320, 466);
  m_textSaveError.SetZoom(0.55f);
  m_textSaveError.SetColor({1, 0.35f, 0.3f, 1});
  m_textSaveError.SetText(
      FormatString("Not saved in %s (%s): kept until the game ends", SCORES_FILE, book.GetSaveError().c_str()));
  // The error text has a font only on this path, so Update and Draw touch it only when this flag
  // is set.
  m_bSaveFailed = true;
}

void WindowResults::Update(float fDeltaTime) {
  m_sprBackground.Update(fDeltaTime);
  m_sprHeader.Update(fDeltaTime);
  m_textHelp.Update(fDeltaTime);
  for (int k = 0; k < NUM_ROWS; ++k) {
    m_sprRowLabels[k].Update(fDeltaTime);
    for (int p = 0; p < 2; ++p) {
      m_Counts[k * 2 + p].Update(fDeltaTime);
      m_textShares[k * 2 + p].Update(fDeltaTime);
    }
  }
  for (Sprite& letter : m_sprLetterGrades) letter.Update(fDeltaTime);
  for (SpriteSequence& score : m_Scores) score.Update(fDeltaTime);
  m_textRateAndPitch.Update(fDeltaTime);
  for (BitmapText& text : m_textNewRecords) text.Update(fDeltaTime);
  for (BitmapText& text : m_textMines) text.Update(fDeltaTime);
  if (m_bSaveFailed) m_textSaveError.Update(fDeltaTime);
  m_Transition.Update(fDeltaTime);
}

void WindowResults::Draw() {
  m_sprBackground.Draw();
  m_sprHeader.Draw();
  m_textTitle.Draw();
  m_textHelp.Draw();
  for (int k = 0; k < NUM_ROWS; ++k) {
    m_sprRowLabels[k].Draw();
    for (int p = 0; p < 2; ++p) {
      m_Counts[k * 2 + p].Draw();
      m_textShares[k * 2 + p].Draw();
    }
  }
  for (int p = 0; p < 2; ++p) {
    m_sprLetterGrades[p].Draw();
    m_Scores[p].Draw();
    if (m_bNewRecord[p]) m_textNewRecords[p].Draw();
    // Follows the mode because the timing text is never empty, unlike the mines text, which is
    // tested for content.
    if (p == 0 || m_Selection.m_GameMode == GAME_MODE_VERSUS) m_textTimings[p].Draw();
    if (!m_textMines[p].GetText().empty()) m_textMines[p].Draw();
  }
  if (!m_textRateAndPitch.GetText().empty()) m_textRateAndPitch.Draw();
  if (m_bSaveFailed) m_textSaveError.Draw();
  m_Transition.Draw();
}

void WindowResults::Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) {
  // Keeps a second Next from starting the closing transition again while it is under way.
  if (m_Transition.IsClosing()) return;
  Window::Input(deviceInput, padInput, stepInput);
}

// Reached when the transition has closed, so the switch of screens happens behind it.
void WindowResults::HandleMessage(int message) {
  if (message == MSG_RESULTS_DONE) GoToSongSelection();
}

// Does not leave by itself: the transition sends MSG_RESULTS_DONE when it has closed, and
// HandleMessage then leaves.
void WindowResults::MenuNext() { m_Transition.CloseWipingRight(MSG_RESULTS_DONE); }

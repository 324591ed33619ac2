/*
 * Turns the current song's patterns into rows of actors once, in the constructor; afterwards a row
 * index is the common key to the patterns, feet, badges, numbers and bests. Moving a cursor only
 * changes a player's row index and which badge glows. NEXT copies the chosen patterns into the
 * selection and the difficulty keys into the settings, then starts the fade, whose closing message
 * makes the actual change of screen. Prompts about missing music or patterns are laid over this
 * window, which stays beneath them.
 */
#include "menus/WindowSelectSteps.h"

#include <algorithm>

#include "actors/MenuDecor.h"
#include "base/DiagnosticTrace.h"
#include "base/Utils.h"
#include "graphics/PictureCache.h"
#include "menus/WindowPrompt.h"
#include "song/ScoreBook.h"
#include "song/Song.h"
#include "song/Steps.h"
#include "ui/WindowManager.h"

namespace {

const ColorRGBA kGlowDim = {1, 1, 1, 0.2f}, kGlowBright = {1, 1, 1, 0.8f};

// A pattern's best, right of player 2's badges: the letter, then the score ending at the edge.
constexpr float kBestGradeX = 543, kBestScoreRight = 636;
constexpr float kBestGradeZoom = 0.18f, kBestScoreZoom = 0.55f;

struct DescriptionLook {
  // Must be lower case, since it is searched for in a description already lowered.
  const char* sWord;
  ColorRGBA meterColor;
};
// In test order; the frame is the index, and index 7 is for every other description.
const DescriptionLook kLooks[8] = {
    {"basic", {1, 1, 0, 1}}, {"trick", {1, 0, 0, 1}},  {"another", {1, 0, 0, 1}}, {"maniac", {0, 1, 0, 1}},
    {"ssr", {0, 1, 0, 1}},   {"battle", {1, 1, 1, 1}}, {"couple", {1, 1, 1, 1}},  {"", {0.8f, 0.8f, 0.8f, 1}},
};

// A named difficulty's feet colour, in the names' order (the badge frame is the name's value).
const ColorRGBA kDifficultyFeet[6] = {{0.3f, 0.95f, 0.9f, 1}, {1, 1, 0, 1},        {1, 0, 0, 1},
                                      {0, 1, 0, 1},           {0.85f, 0.3f, 1, 1}, {0.8f, 0.8f, 0.8f, 1}};
// Ten feet show meters up to ten; a higher meter also shows its number over the feet.
constexpr int kMaxFeet = 10;

// Also the bounds check for kDifficultyFeet: the constructor indexes that table with m_Difficulty
// only when this holds.
bool HasNamedDifficulty(const Steps* pSteps) {
  return pSteps->m_Difficulty >= STEPS_DIFFICULTY_BEGINNER && pSteps->m_Difficulty <= STEPS_DIFFICULTY_EDIT;
}

bool IsTwoPlayerKind(const Steps* pSteps) {
  return pSteps->m_NotesType == NOTES_TYPE_COUPLE || pSteps->m_NotesType == NOTES_TYPE_BATTLE;
}

// The 100 puts two-player kinds behind the others as long as meters stay well below it: a couple
// pattern of meter 3 gets 103 and follows a single one of meter 12.
int SortKey(const Steps* pSteps) { return pSteps->m_iMeter + (IsTwoPlayerKind(pSteps) ? 100 : 0); }

// By meter, two-player kinds last; equal meters in difficulty order (patterns without a name
// keep their order among themselves).
bool ListedBefore(const Steps* a, const Steps* b) {
  if (SortKey(a) != SortKey(b)) return SortKey(a) < SortKey(b);
  return a->m_Difficulty < b->m_Difficulty;
}

}  // namespace

// The table's order decides when several words occur: "Another Trick" gives 1, because trick is
// tested before another. A description with none of the seven words gives 7.
int WindowSelectSteps::DescriptionToFrame(const std::string& sDescription) {
  const std::string sLower = LowerCase(sDescription);
  for (int i = 0; i < 7; ++i)
    if (sLower.find(kLooks[i].sWord) != std::string::npos) return i;
  return 7;
}

// The 100 keeps class keys apart from the named values, which are small enough to index a table of
// six: class 2 becomes 102. The constructor looks for the same key that MenuNext stores, so both
// must go through this function.
int DifficultyKeyOf(const Steps& steps) {
  return steps.m_Difficulty != STEPS_DIFFICULTY_NONE ? static_cast<int>(steps.m_Difficulty)
                                                     : 100 + static_cast<int>(steps.m_DifficultyClass);
}

// The selection must already hold a current song, as it is used here without a check and again in
// every Draw.
WindowSelectSteps::WindowSelectSteps(Selection& selection, const ScoreBook& scores, Settings& settings)
    : m_Selection(selection), m_ScoreBook(scores), m_Settings(settings) {
  Log("WindowSelectSteps::WindowSelectSteps()");
  Song* pSong = m_Selection.m_pCurrentSong;
  pSong->GetStepsForGameMode(m_Selection.m_GameMode, m_pPatterns);
  // Sorting has to come before the cut to twelve rows, so that of fourteen patterns the two lost
  // are the last in listing order.
  std::stable_sort(m_pPatterns.begin(), m_pPatterns.end(), ListedBefore);
  // The screen has room for twelve rows; patterns sorted past them are not offered.
  if (m_pPatterns.size() > kMaxRows) m_pPatterns.resize(kMaxRows);

  // Player 1 chooses whenever there is a row, player 2 only in versus. Without rows both stay
  // inactive, which keeps Highlight from indexing an empty list.
  m_bActive[0] = !m_pPatterns.empty();
  m_bActive[1] = !m_pPatterns.empty() && m_Selection.m_GameMode == GAME_MODE_VERSUS;

  m_sprHeader.LoadFromTexture("Textures\\Select Steps Header.png");
  m_sprHeader.SetXY(320, 50);

  LoadHelpLine(m_textHelp, FormatString("Use %s %s to change.  Hold NEXT for Options menu.", "\x03", "\x04"));

  for (int i = 0; i < GetNumRows(); ++i) {
    const Steps* pSteps = m_pPatterns[i];
    const float fY = 270.0f + 32 * i;
    m_sprMeters[i].LoadFromSequenceFile("SpriteSequences\\feet.seq");
    m_sprMeters[i].SetZoom(0.5f);
    m_sprMeters[i].SetXY(320, fY);
    // One character per foot, '1' for lit: meter 7 gives "1111111000", and 13 lights all ten.
    std::string sFeet(10, '0');
    for (int j = 0; j < kMaxFeet && j < pSteps->m_iMeter; ++j) sFeet[j] = '1';
    m_sprMeters[i].SetText(sFeet);

    const bool bNamed = HasNamedDifficulty(pSteps);
    // One index serves both the badge frame and the feet colour, but it belongs to a different
    // sheet and colour table depending on bNamed, so the three choices must agree.
    const int iFrame = bNamed ? static_cast<int>(pSteps->m_Difficulty) : DescriptionToFrame(pSteps->m_sDescription);
    const float fBadgeX[2] = {160, 480};
    for (int p = 0; p < 2; ++p) {
      Sprite& badge = m_sprBadges[i][p];
      badge.LoadFromTexture(bNamed ? "Textures\\Steps Difficulty 1x6.png" : "Textures\\Steps Description 1x8.png");
      badge.SetXY(fBadgeX[p], fY);
      // The frames of the sheet are alternatives and not an animation, so the badge is stopped and
      // then set to its one frame.
      badge.StopAnimating();
      badge.SetState(iFrame);
    }
    m_sprMeters[i].SetColor(bNamed ? kDifficultyFeet[iFrame] : kLooks[iFrame].meterColor);
    // A pattern without a named difficulty gets no number, so there a meter of 12 looks like 10.
    if (bNamed && pSteps->m_iMeter > kMaxFeet) ShowMeterNumber(i, fY);
    ShowBest(i, fY);
  }

  m_Transition.SetOpened();

  for (int p = 0; p < 2; ++p) {
    if (m_bActive[p]) {
      // The difficulty the player chose last, when the song has it.
      const int iKey = m_Settings.m_WheelPlace.iDifficulty[p];
      // The first match wins when several rows share a key; with no match the cursor stays on row
      // 0. This must be settled before Highlight, which lights the row found.
      for (int i = 0; i < GetNumRows(); ++i)
        if (DifficultyKeyOf(*m_pPatterns[i]) == iKey) {
          m_iChoice[p] = i;
          break;
        }
      Highlight(p);
    } else {
      for (int i = 0; i < GetNumRows(); ++i) m_sprBadges[i][p].SetColor({0.5f, 0.5f, 0.5f, 1});
    }
  }
  m_soundChange.LoadFromSoundSetFile("SoundSets\\change.sound");
}

WindowSelectSteps::~WindowSelectSteps() { Log("WindowSelectSteps::~WindowSelectSteps()"); }

// Only rows that come through here load a font; the flag makes Update and Draw pass over the
// others' texts.
void WindowSelectSteps::ShowMeterNumber(int i, float fY) {
  m_bHasMeterNumber[i] = true;
  BitmapText& number = m_textMeterNumbers[i];
  number.LoadFromFontName("Arial Black with Outline");
  number.SetText(FormatString("%d", m_pPatterns[i]->m_iMeter));
  number.SetZoom(0.6f);
  number.SetXY(320, fY);
}

// Looks the record up by the pattern's fingerprint. Without one the row's grade and score actors
// stay unloaded, and m_bHasBest keeps Update and Draw away from them.
void WindowSelectSteps::ShowBest(int i, float fY) {
  const PatternBest* pBest =
      m_ScoreBook.FindBest(FingerprintPattern(*m_Selection.m_pCurrentSong, *m_pPatterns[i]));
  m_bHasBest[i] = pBest != nullptr;
  if (pBest == nullptr) return;
  Sprite& grade = m_sprBestGrades[i];
  grade.LoadFromTexture("Textures\\Letters 1x7.png");
  grade.StopAnimating();
  grade.SetState(static_cast<unsigned>(pBest->m_iGrade));
  grade.SetXY(kBestGradeX, fY);
  grade.SetZoom(kBestGradeZoom);
  BitmapText& score = m_textBestScores[i];
  score.LoadFromFontName("Arial Bold");
  score.SetText(FormatString("%lld", static_cast<long long>(pBest->m_iScore)));
  score.SetZoom(kBestScoreZoom);
  // The position is the text's centre, so half the zoomed width is taken off the right edge: a
  // width of 100 becomes 55 and the centre lands at 608.5.
  score.SetXY(kBestScoreRight - score.GetWidestLineWidth() * kBestScoreZoom / 2, fY);
  DiagnosticTrace::Write("best %d %s %lld", i, LetterGradeName(pBest->m_iGrade),
                         static_cast<long long>(pBest->m_iScore));
}

// Adds the glow without removing an earlier one; the caller clears the old row's effect first.
void WindowSelectSteps::Highlight(int iPlayer) {
  m_sprBadges[m_iChoice[iPlayer]][iPlayer].SetEffectGlowPulse(2.5f, kGlowDim, kGlowBright);
}

// A step past either end does nothing, not even a sound. With no rows every step is out of range,
// so the badges are not touched.
void WindowSelectSteps::Move(int iPlayer, int iDelta) {
  const int iNewChoice = m_iChoice[iPlayer] + iDelta;
  if (iNewChoice < 0 || iNewChoice >= GetNumRows()) return;
  // Must run before the index changes, as the index is what finds the old badge.
  m_sprBadges[m_iChoice[iPlayer]][iPlayer].ClearEffect();
  m_iChoice[iPlayer] = iNewChoice;
  DiagnosticTrace::Write("menu steps %d %d", iPlayer + 1, iNewChoice);
  Highlight(iPlayer);
  PlayChangeSound();

  // The other cursor is set directly, because calling Move for it would pull this player in turn
  // and never end. It jumps from any row, and the sound plays a second time.
  if (!IsTwoPlayerKind(m_pPatterns[iNewChoice])) return;
  const int iOther = 1 - iPlayer;
  m_sprBadges[m_iChoice[iOther]][iOther].ClearEffect();
  m_iChoice[iOther] = iNewChoice;
  Highlight(iOther);
  PlayChangeSound();
}

void WindowSelectSteps::PlayChangeSound() {
  m_soundChange.PlayRandom();
  ++m_iChangeSoundsPlayed;
}

void WindowSelectSteps::MenuUpP1() { Move(0, -1); }
void WindowSelectSteps::MenuDownP1() { Move(0, +1); }
void WindowSelectSteps::MenuUpP2() { Move(1, -1); }
void WindowSelectSteps::MenuDownP2() { Move(1, +1); }

// Music is checked first, so a song lacking both music and patterns gets the music prompt.
void WindowSelectSteps::MenuNext() {
  Song* pSong = m_Selection.m_pCurrentSong;
  if (!pSong->HasMusicFile()) {
    WINDOWMGR->AddWindow(std::make_unique<WindowPrompt>(
        FormatString("ERROR:\n \nThe song\n'%s'\ndoes not have a music file.\nYou must put a music file in the\nsong's "
                     "directory before\n you can play this song.",
                     pSong->GetDisplayTitle().c_str())));
    return;
  }
  if (m_pPatterns.empty()) return;
  // Both slots are filled even when player 2 is inactive, while the remembered difficulty is
  // updated for active players only, so playing alone leaves the other player's key as it was.
  m_Selection.m_pCurrentSteps[0] = m_pPatterns[m_iChoice[0]];
  m_Selection.m_pCurrentSteps[1] = m_pPatterns[m_iChoice[1]];
  for (int p = 0; p < 2; ++p)
    if (m_bActive[p]) m_Settings.m_WheelPlace.iDifficulty[p] = DifficultyKeyOf(*m_pPatterns[m_iChoice[p]]);
  m_Transition.CloseWipingRight(MSG_GO_PLAY);
}

// Nothing has been written to the selection or settings by then, so earlier choices stand.
void WindowSelectSteps::MenuBack() { WINDOWMGR->PopTopWindow(); }

// Keeps a second NEXT from starting the fade again and BACK from removing the window while it
// closes.
void WindowSelectSteps::Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) {
  if (m_Transition.IsClosing()) return;
  Window::Input(deviceInput, padInput, stepInput);
}

// Holding NEXT through the fade asks for the player options.
void WindowSelectSteps::HandleMessage(int message) {
  if (message != MSG_GO_PLAY) return;
  // The buttons are read once, when the message arrives, and either pad will do; letting go before
  // that leads to play.
  const bool bNextHeld = m_Settings.IsPadButtonPressed(PadInput{PAD_1, PAD_BUTTON_NEXT}) ||
                         m_Settings.IsPadButtonPressed(PadInput{PAD_2, PAD_BUTTON_NEXT});
  if (bNextHeld)
    WINDOWMGR->SwitchToScreen(ScreenName::PlayerOptions);
  else
    WINDOWMGR->SwitchToScreen(ScreenName::Dancing);
}

void WindowSelectSteps::Update(float fDeltaTime) {
  if (!m_bUpdated) {
    m_bUpdated = true;
    if (m_pPatterns.empty())
      WINDOWMGR->AddWindow(std::make_unique<WindowPrompt>(
          "ERROR:\n \nThere are no steps patterns\navailable for this song that match\n the current game mode.\nYou "
          "will not be able to continue."));
  }
  m_sprHeader.Update(fDeltaTime);
  m_textHelp.Update(fDeltaTime);
  for (int i = 0; i < GetNumRows(); ++i) {
    m_sprMeters[i].Update(fDeltaTime);
    m_sprBadges[i][0].Update(fDeltaTime);
    m_sprBadges[i][1].Update(fDeltaTime);
    if (m_bHasMeterNumber[i]) m_textMeterNumbers[i].Update(fDeltaTime);
    // Anything added to this loop for every row must go above this line.
    if (!m_bHasBest[i]) continue;
    m_sprBestGrades[i].Update(fDeltaTime);
    m_textBestScores[i].Update(fDeltaTime);
  }
  m_Transition.Update(fDeltaTime);
}

void WindowSelectSteps::Draw() {
  // The play screen's background is read meanwhile, so the play starts without reading it.
  const std::string sBackground = m_Selection.m_pCurrentSong->GetBackgroundPath();
  // Asked again on each draw, but only for a path IsCachedPicture accepts.
  if (Sprite::IsCachedPicture(sBackground, kDefaultBackgroundPath)) PICTURES->Prefetch(sBackground);
  m_sprHeader.Draw();
  m_textHelp.Draw();
  for (int i = 0; i < GetNumRows(); ++i) {
    m_sprMeters[i].Draw();
    m_sprBadges[i][0].Draw();
    m_sprBadges[i][1].Draw();
    // Drawn after the feet, which share its position and would otherwise cover it.
    if (m_bHasMeterNumber[i]) m_textMeterNumbers[i].Draw();
    if (!m_bHasBest[i]) continue;
    m_sprBestGrades[i].Draw();
    m_textBestScores[i].Draw();
  }
  m_Transition.Draw();
}

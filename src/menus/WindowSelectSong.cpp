#include "menus/WindowSelectSong.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actors/MenuDecor.h"
#include "base/DiagnosticTrace.h"
#include "base/Utils.h"
#include "graphics/PictureCache.h"
#include "graphics/TarnScreen.h"
#include "input/InputDevices.h"
#include "input/KeyNames.h"
#include "menus/WindowPrompt.h"
#include "menus/WindowSelectSteps.h"
#include "song/Song.h"
#include "sound/MusicStream.h"
#include "ui/WindowManager.h"

namespace {

const ColorRGBA kGlowDim = {1, 1, 1, 0.2f}, kGlowBright = {1, 1, 1, 0.8f};
const float kSlideSeconds = 0.3f;
const int kWheelBanners = 11;
// Songs either side of the wheel whose banners (and the current song's neighbours' backgrounds)
// are asked for before they come into sight.
const int kPrefetchEachSide = 4, kBackgroundPrefetchEachSide = 2;
const float kBannerRotation = -static_cast<float>(M_PI) / 4;

// Where the wheel draws a banner p steps from the middle (fractions while it turns), slid down by
// fSlide (1: off screen); the middle one stands out, up and to the right.
void BannerPlace(float p, float fSlide, float& fX, float& fY) {
  const float a = std::fabs(p);
  fX = 320 + 85.25f * p;
  fY = 345 + 300 * fSlide;
  if (a < 1) {
    fX += 50 * (1 - a);
    fY -= 50 * (1 - a);
  }
}

bool KeyHeld(const char* sName) {
  return INPUT != nullptr && INPUT->IsBeingPressed(DeviceInput{DEVICE_KEYBOARD, GameKeyFromName(sName)});
}
bool ShiftHeld() { return KeyHeld("Left Shift") || KeyHeld("Right Shift"); }
bool CtrlHeld() { return KeyHeld("Left Ctrl") || KeyHeld("Right Ctrl"); }

// The character a key types into the search line: letters, digits and space; 0 for others.
char TypedCharacter(int iKey) {
  const std::string sName = GameKeyName(iKey);
  if (sName.size() == 1 && (isalnum(static_cast<unsigned char>(sName[0])) != 0))
    return static_cast<char>(tolower(static_cast<unsigned char>(sName[0])));
  if (sName == "Space") return ' ';
  return 0;
}

}  // namespace

WindowSelectSong::WindowSelectSong(Library& library, Selection& selection, ScoreBook& scores, Settings& settings)
    : m_Library(library), m_Selection(selection), m_ScoreBook(scores), m_Settings(settings), m_InfoPanel(selection, scores) {
  Log("WindowSelectSong::WindowSelectSong()");
  LoadMenuBackground(m_sprBackground);

  m_sprHeader.LoadFromTexture("Textures\\Select Song Header.png");
  m_sprHeader.SetXY(320, 50);

  LoadHelpLine(m_textHelp, "Type or / to search    Tab sort    Enter choose (hold for options)    Esc back");
  m_textSearch.LoadFromFontName("Arial Black with Outline");
  m_textSearch.SetXY(320, 414);
  m_textSearch.SetZoom(0.6f);

  m_sprPreviewLeft.LoadFromTexture("Textures\\Preview Graphic Left 1x4.png");
  m_sprPreviewLeft.SetXY(75, 100);
  m_sprPreviewLeft.SetZoomY(0.5f);
  m_sprPreviewRight.LoadFromTexture("Textures\\Preview Graphic Right 1x4.png");
  m_sprPreviewRight.SetXY(565, 100);
  m_sprPreviewRight.SetZoomY(0.5f);

  m_soundChange.LoadFromSoundSetFile("SoundSets\\change.sound");
  m_soundSelect.LoadFromSoundSetFile("SoundSets\\select.sound");
  m_soundSongComment.LoadFromSoundSetFile("SoundSets\\song comment.sound");

  // A play is at the song's own speed and pitch unless the song options choose otherwise for it.
  m_Selection.m_SongOptions.m_fRate = 1.0f;
  m_Selection.m_SongOptions.m_fPitch = 0.0f;

  // The "random song" entry at the end of each group: the game's plate, written on.
  auto pRandom = std::make_unique<WheelItem>();
  pRandom->m_Banner.LoadFromTexture(kDefaultBannerPath);
  pRandom->m_Banner.CropToSize(192, 55);
  pRandom->m_sOnPlate = "Random song";
  m_List.SetRandomItem(std::move(pRandom));
  m_List.Build(m_Library.m_pSongs, [](Song* pSong) {
    auto pItem = std::make_unique<WheelItem>();
    pItem->m_pSong = pSong;
    pItem->m_Banner.LoadFromSong(pSong);
    return pItem;
  });
  // Songs without a banner get the plate written on; songs sharing a picture their title under it.
  std::unordered_map<std::string, int> sharing;
  for (const auto& pItem : m_List.AllItems())
    if (!pItem->m_Banner.ShowsGamePlate()) ++sharing[pItem->m_pSong->GetBannerPath()];
  for (const auto& pItem : m_List.AllItems()) {
    const Song& song = *pItem->m_pSong;
    if (pItem->m_Banner.ShowsGamePlate())
      pItem->m_sOnPlate = song.m_sArtist.empty() ? song.GetDisplayTitle() : song.GetDisplayTitle() + "\n" + song.m_sArtist;
    else if (sharing[song.GetBannerPath()] > 1)
      pItem->m_sUnder = song.GetDisplayTitle();
  }
  for (UnicodeText& text : m_textBanners) {
    text.LoadFromFontName("Arial Black with Outline");
    text.SetRotation(-static_cast<float>(M_PI) / 4);
  }
  for (const ScoreRecord& record : m_ScoreBook.GetRecords()) {
    songwheel::SongStats& stats = m_PlayedStats[record.m_sTitle + "\n" + record.m_sArtist];
    ++stats.iPlays;
    stats.sLastPlayed = std::max(stats.sLastPlayed, record.m_sDate);
    stats.iBestGrade = std::min(stats.iBestGrade, record.m_iGrade);
  }
  m_List.SetStatsOf([this](const Song& song) { return StatsOf(song); });
  RestorePlace();
  if (!m_List.IsEmpty()) AfterSongChange();
  WINDOWMGR->ClearMessageQueue();
  MUSIC->Stop();
  m_Transition.OpenWipingRight(0);
  m_Preview.Play(GetCurrentSong());
}

WindowSelectSong::~WindowSelectSong() { Log("WindowSelectSong::~WindowSelectSong()"); }

songwheel::SongStats WindowSelectSong::StatsOf(const Song& song) const {
  const auto found = m_PlayedStats.find(song.m_sTitle + "\n" + song.m_sArtist);
  songwheel::SongStats stats = found != m_PlayedStats.end() ? found->second : songwheel::SongStats();
  const int iKey = m_Settings.m_WheelPlace.iDifficulty[0];
  std::vector<Steps*> patterns;
  const_cast<Song&>(song).GetStepsForGameMode(m_Selection.m_GameMode, patterns);
  for (const Steps* pSteps : patterns)
    if (iKey < 0 ? stats.iMeter == 0 : DifficultyKeyOf(*pSteps) == iKey) {
      stats.iMeter = pSteps->m_iMeter;
      break;
    }
  return stats;
}

void WindowSelectSong::RestorePlace() {
  if (m_List.IsEmpty()) return;
  const WheelPlace& place = m_Settings.m_WheelPlace;
  if (place.iSort > 0 && place.iSort < NUM_SORT_ORDERS) m_List.SetSortOrder(static_cast<SongSortOrder>(place.iSort));
  if (!place.sSong.empty()) {
    for (const auto& pItem : m_List.AllItems())
      if (songwheel::SongKey(*pItem->m_pSong) == place.sSong && m_List.SelectSong(pItem->m_pSong)) return;
  }
  if (!place.sGroup.empty()) m_List.SelectGroup(place.sGroup);
}

void WindowSelectSong::AfterSongChange() {
  m_Captions.ShowGroup(m_List.CurrentGroup().m_sDisplayName);
  m_Captions.ShowOrder(m_List.GetSortOrder());
  WheelItem& item = m_List.CurrentItem();
  if (item.m_pSong != nullptr) m_InfoPanel.LoadFromSong(item.m_pSong);
  item.m_Banner.SetEffectGlowPulse(2.5f, kGlowDim, kGlowBright);
  const Song* pSong = item.m_pSong;
  if (pSong == nullptr) {
    m_Captions.ShowTitle("Random song", "");
    DiagnosticTrace::Write("wheel (random song)");
    m_pTempoShownFor = nullptr;
    m_Captions.ShowTempo(0, 0);
  } else {
    m_Captions.ShowTitle(pSong->GetDisplayTitle(), pSong->GetRomanisedTitle());
    DiagnosticTrace::Write("wheel %s", pSong->GetDisplayTitle().c_str());
    ShowTempoOf(nullptr);
  }
  m_soundChange.PlayRandom();
  m_Preview.Stop();
  m_bPreviewDue = true;
}

void WindowSelectSong::ShowTempoOf(const Steps* pSteps) {
  m_pTempoShownFor = pSteps;
  if (GetCurrentSong() == nullptr) return;
  float fLowest = 0, fHighest = 0;
  GetCurrentSong()->GetDisplayBPMRange(pSteps, fLowest, fHighest);
  m_Captions.ShowTempo(fLowest, fHighest);
}

// With the steps selection over the wheel, the tempo display shows player 1's pattern's tempo
// (its own tempo map's, when it has one).
void WindowSelectSong::FollowStepsCursor() {
  const auto* pSteps = dynamic_cast<const WindowSelectSteps*>(WINDOWMGR->GetTopWindow());
  // Any other window on top, the wheel itself included, makes the cast null and leaves the tempo
  // as it is.
  if (pSteps == nullptr || pSteps->GetNumRows() == 0) return;
  const Steps* pPattern = pSteps->GetPattern(pSteps->GetChoice(0));
  if (pPattern != m_pTempoShownFor) ShowTempoOf(pPattern);
}

void WindowSelectSong::BeforeSongChange() {
  m_Preview.Stop();
  m_List.CurrentItem().m_Banner.ClearEffect();
}

void WindowSelectSong::Update(float fDeltaTime) {
  if (!m_bUpdated) {
    m_bUpdated = true;
    const std::string sNotice = m_ScoreBook.TakeLoadNotice();
    if (!sNotice.empty()) WINDOWMGR->AddWindow(std::make_unique<WindowPrompt>(sNotice));
    const std::string sSongsNotice = m_Library.TakeSongsNotReadNotice();
    if (!sSongsNotice.empty()) WINDOWMGR->AddWindow(std::make_unique<WindowPrompt>(sSongsNotice));
  }
  m_fClock += fDeltaTime;
  if (m_Scroll.IsHeld()) {
    if (!m_Settings.IsPadButtonPressed(m_HeldPad)) {
      m_Scroll.Release();
    } else if (const int iMoves = m_Scroll.Update(m_fClock); iMoves != 0) {
      MoveSongs(iMoves);
    }
  }
  if (m_bPreviewDue && !m_Scroll.IsHeld()) {
    m_bPreviewDue = false;
    WINDOWMGR->SendMessageToTopWindow(MSG_PLAY_PREVIEW, 0);
  }
  m_sprBackground.Update(fDeltaTime);
  m_textSearch.Update(fDeltaTime);
  m_sprPreviewLeft.Update(fDeltaTime);
  m_sprPreviewRight.Update(fDeltaTime);
  // Only what is on screen moves: the current panel and the wheel's banners (a group may hold
  // thousands of songs).
  if (!m_List.IsEmpty()) {
    m_InfoPanel.Update(fDeltaTime);
    auto& items = m_List.CurrentGroup().m_Items;
    if (static_cast<int>(items.size()) <= kWheelBanners) {
      for (auto& pItem : items) pItem->m_Banner.Update(fDeltaTime);
    } else {
      for (int k = -kWheelBanners / 2; k <= kWheelBanners / 2; ++k) m_List.ItemFromCurrent(k).m_Banner.Update(fDeltaTime);
    }
  }

  const float fStep = fDeltaTime / kSlideSeconds;
  if (m_fWheelOffset > 0)
    m_fWheelOffset = std::max(0.0f, m_fWheelOffset - fStep);
  else if (m_fWheelOffset < 0)
    m_fWheelOffset = std::min(0.0f, m_fWheelOffset + fStep);
  if (m_iWheelSlideDirection == 1)
    m_fWheelSlide = std::max(0.0f, m_fWheelSlide - fStep);
  else
    m_fWheelSlide = std::min(1.0f, m_fWheelSlide + fStep);

  m_sprHeader.Update(fDeltaTime);
  m_textHelp.Update(fDeltaTime);
  if (!m_List.IsEmpty()) FollowStepsCursor();
  m_Captions.Update(fDeltaTime);
  m_Transition.Update(fDeltaTime);
  m_Preview.Update();
}

void WindowSelectSong::Draw() {
  m_sprBackground.Draw();
  SCREEN->DrawRect({0, 60, 640, 180}, ColorToARGB({0, 0, 0, 1}));
  SCREEN->DrawRectGradient({0, 50, 640, 60}, ColorToARGB({0.2f, 0.2f, 0.2f, 1}), ColorToARGB({0.4f, 0.4f, 0.4f, 1}));
  SCREEN->DrawRectGradient({0, 180, 640, 190}, ColorToARGB({0.4f, 0.4f, 0.4f, 1}), ColorToARGB({0.2f, 0.2f, 0.2f, 1}));
  SCREEN->DrawRect({0, 246, 640, 445}, ColorToARGB({0, 0, 0, 0.3f}));
  m_sprPreviewLeft.Draw();
  m_sprPreviewRight.Draw();

  if (!m_List.IsEmpty()) {
    if (m_List.CurrentItem().m_pSong != nullptr) {
      m_InfoPanel.SetXY(320, 120);
      m_InfoPanel.Draw();
    }

    float fBannerX[kWheelBanners], fBannerY[kWheelBanners];  // a small group shows an item twice
    for (int k = 0; k < kWheelBanners; ++k) {
      float fX = 0, fY = 0;
      BannerPlace(k - kWheelBanners / 2 + m_fWheelOffset, m_fWheelSlide, fX, fY);
      WheelBanner& banner = m_List.ItemFromCurrent(k - kWheelBanners / 2).m_Banner;
      banner.SetRotation(kBannerRotation);
      banner.SetXY(fX, fY);
      banner.Draw();
      fBannerX[k] = fX;
      fBannerY[k] = fY;
    }
    // The writing after every banner, so the next banner on the wheel never covers it.
    for (int k = 0; k < kWheelBanners; ++k) {
      DrawBannerText(k, m_List.ItemFromCurrent(k - kWheelBanners / 2), fBannerX[k], fBannerY[k]);
    }
    PrefetchPictures();
  }

  m_sprHeader.Draw();
  m_textHelp.Draw();
  m_Captions.Draw();
  if (m_bSearching) {
    SCREEN->DrawRect({120, 400, 520, 428}, ColorToARGB({0, 0, 0, 0.8f}));
    m_textSearch.Draw();
  }
  m_Transition.Draw();
}

void WindowSelectSong::PrefetchPictures() {
  const int iGroupSize = static_cast<int>(m_List.CurrentGroup().m_Items.size());
  const int iEachSide = std::min(kWheelBanners / 2 + kPrefetchEachSide, iGroupSize / 2);
  for (int k = kWheelBanners / 2 + 1; k <= iEachSide; ++k) {
    m_List.ItemFromCurrent(k).m_Banner.Prefetch();
    m_List.ItemFromCurrent(-k).m_Banner.Prefetch();
  }
  if (PICTURES == nullptr) return;
  for (int k = -kBackgroundPrefetchEachSide; k <= kBackgroundPrefetchEachSide; ++k) {
    const Song* pSong = m_List.ItemFromCurrent(k).m_pSong;
    if (pSong == nullptr) continue;  // the random song's entry
    const std::string sPath = pSong->GetBackgroundPath();
    if (Sprite::IsCachedPicture(sPath, kDefaultBackgroundPath)) PICTURES->Prefetch(sPath);
  }
}

// On the plate: title and artist over its middle, fitted to 176 x 48. On a shared picture: the
// title (outlined letters) along the banner's lower edge, turned with the banner.
void WindowSelectSong::DrawBannerText(int k, const WheelItem& item, float fX, float fY) {
  const std::string& sText = !item.m_sOnPlate.empty() ? item.m_sOnPlate : item.m_sUnder;
  if (sText.empty()) {
    m_pTextFor[k] = nullptr;
    return;
  }
  UnicodeText& text = m_textBanners[k];
  if (m_pTextFor[k] != &item) {
    m_pTextFor[k] = &item;
    text.SetText(sText);
    const bool bPlate = !item.m_sOnPlate.empty();
    const float fWidth = std::max(1.0f, text.GetWidestLineWidth()), fHeight = bPlate ? 48.0f : 16.0f;
    const int iLines = static_cast<int>(std::count(sText.begin(), sText.end(), '\n')) + 1;
    text.SetZoom(std::min({0.6f, 176 / fWidth, fHeight / (iLines * 32.0f)}));
  }
  // A shared picture's title along its lower edge, 17 px below its middle, across its turned height.
  const float fDown = item.m_sOnPlate.empty() ? 17.0f : 0.0f;
  const float fRotation = -static_cast<float>(M_PI) / 4;
  const float fTextX = fX - fDown * std::sin(fRotation), fTextY = fY + fDown * std::cos(fRotation);
  text.SetXY(fTextX, fTextY);
  text.Draw();
}

void WindowSelectSong::Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) {
  if (m_Transition.IsClosing() || m_bSongChosen) return;
  if (!m_List.IsEmpty() && SearchOrSortKey(deviceInput, padInput)) return;
  m_LastPad = padInput;
  Window::Input(deviceInput, padInput, stepInput);
}

bool WindowSelectSong::SearchOrSortKey(const DeviceInput& deviceInput, const PadInput& padInput) {
  if (deviceInput.device != DEVICE_KEYBOARD) return false;
  const std::string sKey = GameKeyName(deviceInput.button);
  if (sKey == "Tab") {
    ChangeSort(ShiftHeld() ? -1 : 1);
    return true;
  }
  const bool bMapped = padInput.pad == PAD_1 || padInput.pad == PAD_2;
  if (!m_bSearching) {
    if (sKey == "/" || (sKey == "F" && CtrlHeld())) {
      OpenSearch();
      return true;
    }
    const char c = TypedCharacter(deviceInput.button);
    if (bMapped || c == 0 || c == ' ' || CtrlHeld()) return false;
    OpenSearch();
  }
  if (sKey == "Escape") {
    CloseSearch(true);
    return true;
  }
  if (sKey == "Return") {
    CloseSearch(false);
    MenuNext();
    return true;
  }
  std::string sText = m_List.GetSearch();
  if (sKey == "Backspace") {
    if (!sText.empty()) sText.pop_back();
  } else if (const char c = TypedCharacter(deviceInput.button); c != 0 && !(bMapped && c == ' ')) {
    sText += c;
  } else {
    return false;  // arrows and the pads' buttons move through what is found
  }
  BeforeSongChange();
  m_List.SetSearch(sText);
  DiagnosticTrace::Write("wheel search \"%s\" %d", sText.c_str(),
                         m_List.IsEmpty() ? 0 : static_cast<int>(m_List.CurrentGroup().m_Items.size()));
  ShowSearchLine();
  if (m_List.IsEmpty()) {
    // Nothing found: the last letter is taken back, so the wheel always shows songs.
    sText.pop_back();
    m_List.SetSearch(sText);
    ShowSearchLine();
  }
  AfterSongChange();
  return true;
}

void WindowSelectSong::OpenSearch() {
  m_bSearching = true;
  m_pBeforeSearch = GetCurrentSong();
  ShowSearchLine();
}

void WindowSelectSong::CloseSearch(bool bRestore) {
  m_bSearching = false;
  Song* pChosen = GetCurrentSong();
  BeforeSongChange();
  m_List.SetSearch("");
  m_List.SelectSong(bRestore ? m_pBeforeSearch : pChosen);
  AfterSongChange();
}

void WindowSelectSong::ShowSearchLine() {
  m_textSearch.SetText(FormatString("Search: %s_", m_List.GetSearch().c_str()));
}

void WindowSelectSong::ChangeSort(int iDelta) {
  BeforeSongChange();
  m_List.StepSortOrder(iDelta);
  m_Settings.m_WheelPlace.iSort = m_List.GetSortOrder();
  DiagnosticTrace::Write("menu sort %s", songwheel::SortOrderName(m_List.GetSortOrder()));
  AfterSongChange();
}

void WindowSelectSong::MoveSongs(int iDelta) {
  BeforeSongChange();
  m_List.StepSong(iDelta);
  const float fStep = iDelta > 0 ? 1.0f : -1.0f;
  m_fWheelOffset = m_fWheelOffset * 0.5f + fStep;
  AfterSongChange();
}

void WindowSelectSong::HandleMessage(int message) {
  switch (message) {
    case MSG_PREV_GROUP:
    case MSG_NEXT_GROUP:
      m_List.StepGroup(message == MSG_NEXT_GROUP ? 1 : -1);
      m_iWheelSlideDirection = 1;
      AfterSongChange();
      break;
    case MSG_PREV_SORT:
    case MSG_NEXT_SORT:
      m_iWheelSlideDirection = 1;
      ChangeSort(message == MSG_NEXT_SORT ? 1 : -1);
      break;
    case MSG_SONG_CHOSEN:
      if (BackStarted()) break;
      m_sprHeader.StartTween(0.3f, TweenLinear);
      m_sprHeader.SetTargetColor({1, 1, 1, 0});
      m_soundSelect.PlayRandom();
      m_soundSongComment.PlayRandom();
      m_iWheelSlideDirection = 0;
      WINDOWMGR->SendMessageToTopWindow(MSG_GO_SELECT_STEPS, 0.3f);
      break;
    case MSG_GO_SELECT_STEPS:
      if (BackStarted()) break;
      m_textHelp.ClearEffect();
      m_textHelp.SetColor({0, 0, 0, 0});
      m_Selection.m_pCurrentSong = GetCurrentSong();
      m_Settings.m_WheelPlace.sSong = songwheel::SongKey(*GetCurrentSong());
      m_Settings.m_WheelPlace.sGroup = GetCurrentSong()->m_sGroupName;
      m_Settings.m_WheelPlace.iSort = m_List.GetSortOrder();
      WINDOWMGR->PushScreen(ScreenName::SelectSteps);
      break;
    case MSG_UNCOVERED:
      m_bSongChosen = false;
      if (m_pTempoShownFor != nullptr) ShowTempoOf(nullptr);
      m_sprHeader.StartTween(0.3f, TweenLinear);
      m_sprHeader.SetTargetColor({1, 1, 1, 1});
      m_textHelp.SetColor({1, 1, 1, 1});
      StartHelpFlash(m_textHelp);
      m_iWheelSlideDirection = 1;
      break;
    case MSG_GO_BACK:
      MUSIC->Stop();
      WINDOWMGR->SwitchToScreen(ScreenName::SelectGameMode);
      break;
    case MSG_PLAY_PREVIEW: m_Preview.Play(GetCurrentSong()); break;
    default: break;
  }
}

// The caller's change waits for the message; until then the indices still name the old group and
// the old order.
void WindowSelectSong::SlideOutThen(int message) {
  BeforeSongChange();
  m_iWheelSlideDirection = 0;
  WINDOWMGR->SendMessageToTopWindow(message, kSlideSeconds);
}

void WindowSelectSong::MenuUp() {
  if (!m_List.IsEmpty()) SlideOutThen(MSG_PREV_GROUP);
}

void WindowSelectSong::MenuDown() {
  if (!m_List.IsEmpty()) SlideOutThen(MSG_NEXT_GROUP);
}

void WindowSelectSong::MenuUpLeft() {
  if (!m_List.IsEmpty()) SlideOutThen(MSG_PREV_SORT);
}

void WindowSelectSong::MenuUpRight() {
  if (!m_List.IsEmpty()) SlideOutThen(MSG_NEXT_SORT);
}

void WindowSelectSong::MenuLeft() {
  if (m_List.IsEmpty()) return;
  m_HeldPad = m_LastPad;
  MoveSongs(m_Scroll.Press(-1, m_fClock));
}

void WindowSelectSong::MenuRight() {
  if (m_List.IsEmpty()) return;
  m_HeldPad = m_LastPad;
  MoveSongs(m_Scroll.Press(1, m_fClock));
}

void WindowSelectSong::MenuNext() {
  if (m_List.IsEmpty()) return;
  m_Scroll.Release();
  if (m_List.IsOnRandom()) {
    // The random entry: one of the group's songs, which the wheel moves onto and chooses.
    BeforeSongChange();
    m_List.SelectSong(m_List.PickRandomSong(RandomValue()));
    AfterSongChange();
  }
  m_bSongChosen = true;
  WINDOWMGR->SendMessageToTopWindow(MSG_SONG_CHOSEN, 0);
}

// The switch waits for the wipe: MSG_GO_BACK goes with it, and HandleMessage then stops the music
// and changes screen.
void WindowSelectSong::MenuBack() { m_Transition.CloseWipingLeft(MSG_GO_BACK); }

// The mouse: the wheel turns the song wheel a song a notch (away from the player: back), a click
// on a banner brings its song to the middle, and a click on the middle one chooses it. Kept apart
// from the keys' handling so that the wheel's own moves stay the one way the wheel turns.
void WindowSelectSong::MouseInput(const MouseEvent& event) {
  if (m_Transition.IsClosing() || m_bSongChosen || m_List.IsEmpty()) return;
  // The wheel's own steps, not Left and Right: those start a held button's scroll.
  if (event.kind == MouseEvent::WHEEL) {
    if (event.iWheel != 0) MoveSongs(-event.iWheel);
    return;
  }
  if (event.kind != MouseEvent::CLICK || event.iButton != 1) return;
  const int iBanner = BannerAt(event.fX, event.fY);
  if (iBanner == kNoBanner) return;
  if (iBanner == 0)
    MenuNext();
  else
    MoveSongs(iBanner);
}

int WindowSelectSong::BannerAt(float fX, float fY) {
  // Nearer the middle first: the banners overlap, the middle one in front.
  for (int d = 0; d <= kWheelBanners / 2; ++d) {
    for (int iSide : {-1, 1}) {
      const int iFromCurrent = d * iSide;
      const WheelBanner& banner = m_List.ItemFromCurrent(iFromCurrent).m_Banner;
      // The click in the banner's own frame: turned back by its rotation. A banner may stand at
      // several places of a short group's wheel, so its place is worked out, not read from it.
      float fBannerX = 0, fBannerY = 0;
      BannerPlace(static_cast<float>(iFromCurrent) + m_fWheelOffset, m_fWheelSlide, fBannerX, fBannerY);
      const float dx = fX - fBannerX, dy = fY - fBannerY;
      const float c = std::cos(kBannerRotation), s = std::sin(kBannerRotation);
      const float u = dx * c + dy * s, v = -dx * s + dy * c;
      if (std::fabs(u) <= banner.GetScaledWidth() / 2 && std::fabs(v) <= banner.GetScaledHeight() / 2)
        return iFromCurrent;
      if (d == 0) break;
    }
  }
  return kNoBanner;
}

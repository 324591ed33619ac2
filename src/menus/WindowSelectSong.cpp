#include "menus/WindowSelectSong.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "actors/MenuDecor.h"
#include "base/DiagnosticTrace.h"
#include "base/Utils.h"
#include "graphics/TarnScreen.h"
#include "menus/SongMusic.h"
#include "menus/WindowPrompt.h"
#include "menus/WindowSelectSteps.h"
#include "song/Song.h"
#include "sound/MusicStream.h"
#include "ui/WindowManager.h"

namespace {

const ColorRGBA kGlowDim = {1, 1, 1, 0.2f}, kGlowBright = {1, 1, 1, 0.8f};
const float kSlideSeconds = 0.3f;
// The group and order texts are centred at x 110 and drawn at zoom 0.8 unless the group text
// has to shrink to stay between x 4 and x 216 (its shadow, 5 unzoomed pixels to the right and
// below, included).
const float kLabelX = 110, kLabelZoom = 0.8f, kLabelHalfRoom = 106, kShadowOffset = 5;
const int kWheelBanners = 11;
// The preview's fade in and out; a sample shorter than four fades fades for a quarter of it.
const float kPreviewFadeSeconds = 0.5f;

// The song's highest tempo, 0 without segments.
float HighestBPM(const Song* pSong) {
  float fHighest = 0;
  for (const BPMSegment& segment : pSong->m_BPMSegments) fHighest = std::max(fHighest, segment.m_fBPM);
  return fHighest;
}

}  // namespace

WindowSelectSong::WindowSelectSong(Library& library, Selection& selection, ScoreBook& scores)
    : m_Library(library), m_Selection(selection), m_ScoreBook(scores) {
  Log("WindowSelectSong::WindowSelectSong()");
  LoadMenuBackground(m_sprBackground);

  m_sprHeader.LoadFromTexture("Textures\\Select Song Header.png");
  m_sprHeader.SetXY(320, 50);

  LoadHelpLine(m_textHelp, FormatString("%s %s switch song       %s %s different group      %s %s different sort",
                                        "\x01", "\x02", "\x03", "\x04", "\x05", "\x06"));

  m_textTitle.LoadFromFontName("Arial Black with Outline");
  m_textTitle.SetText("Sorry, you have no songs");
  m_textTitle.SetXY(320, 222);

  m_sprPreviewLeft.LoadFromTexture("Textures\\Preview Graphic Left 1x4.png");
  m_sprPreviewLeft.SetXY(75, 100);
  m_sprPreviewLeft.SetZoomY(0.5f);
  m_sprPreviewRight.LoadFromTexture("Textures\\Preview Graphic Right 1x4.png");
  m_sprPreviewRight.SetXY(565, 100);
  m_sprPreviewRight.SetZoomY(0.5f);

  const float fLabelY[2] = {135, 165};
  BitmapText* pLabels[2] = {&m_textGroup, &m_textOrder};
  for (int i = 0; i < 2; ++i) {
    pLabels[i]->LoadFromFontName("Arial Black with Outline");
    pLabels[i]->SetXY(kLabelX, fLabelY[i]);
    pLabels[i]->SetZoom(kLabelZoom);
    pLabels[i]->SetColor({0.8f, 0.8f, 0.8f, 1});
    pLabels[i]->SetShadow(true);
    pLabels[i]->SetEffectGlowPulse(2.5f, kGlowDim, kGlowBright);
  }

  m_soundChange.LoadFromSoundSetFile("SoundSets\\change.sound");
  m_soundSelect.LoadFromSoundSetFile("SoundSets\\select.sound");
  m_soundSongComment.LoadFromSoundSetFile("SoundSets\\song comment.sound");

  // A play is at the song's own speed and pitch unless the song options choose otherwise for it.
  m_Selection.m_SongOptions.m_fRate = 1.0f;
  m_Selection.m_SongOptions.m_fPitch = 0.0f;

  InitSongOrderings();
  if (!m_Groups.empty()) AfterSongChange();
  WINDOWMGR->ClearMessageQueue();
  MUSIC->Stop();
  m_Transition.OpenWipingRight(0);
  PlayPreview();
}

WindowSelectSong::~WindowSelectSong() { Log("WindowSelectSong::~WindowSelectSong()"); }

std::vector<std::string> WindowSelectSong::OrderGroupNames(const std::vector<std::string>& sNames) {
  const int kBuckets = 17;
  std::vector<std::string> buckets[kBuckets];
  for (const std::string& sName : sNames) {
    uint32_t uHash = 0;
    for (char c : sName) uHash = uHash * 33 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
    buckets[uHash % kBuckets].push_back(sName);
  }
  std::vector<std::string> ordered;
  for (const std::vector<std::string>& bucket : buckets) ordered.insert(ordered.end(), bucket.rbegin(), bucket.rend());
  return ordered;
}

void WindowSelectSong::InitSongOrderings() {
  std::vector<std::string> sNames;
  // Songs that are not selectable are left off the wheel (a group of only such songs too).
  for (const auto& pSong : m_Library.m_pSongs)
    if (pSong->m_bSelectable && std::find(sNames.begin(), sNames.end(), pSong->m_sGroupName) == sNames.end())
      sNames.push_back(pSong->m_sGroupName);
  for (const std::string& sName : OrderGroupNames(sNames)) {
    SongGroup& group = m_Groups.emplace_back();
    group.m_sName = sName;
    for (const auto& pOwned : m_Library.m_pSongs) {
      Song* pSong = pOwned.get();
      if (pSong->m_sGroupName != sName || !pSong->m_bSelectable) continue;
      if (group.m_Items.empty()) group.m_sDisplayName = pSong->GetGroupDisplayName();
      auto pItem = std::make_unique<WheelItem>(m_Selection, m_ScoreBook);
      pItem->m_pSong = pSong;
      pItem->m_InfoPanel.LoadFromSong(pSong);
      pItem->m_Banner.LoadFromSong(pSong);
      group.m_Items.push_back(std::move(pItem));
    }
  }
}

Song* WindowSelectSong::GetCurrentSong() const {
  if (m_Groups.empty()) return nullptr;
  return m_Groups[m_iCurrentGroup].m_Items[m_iCurrentItem]->m_pSong;
}

// Every move sorts the group again; a group in order already (every move but the first after a
// change of order or group) is left as it is, so a move through thousands of songs stays cheap.
void WindowSelectSong::SortCurrentGroup() {
  std::vector<std::unique_ptr<WheelItem>>& items = CurrentGroup().m_Items;
  const auto sortBy = [&items](auto before) {
    if (!std::is_sorted(items.begin(), items.end(), before)) std::sort(items.begin(), items.end(), before);
  };
  if (m_SortOrder == SORT_TITLE) {
    sortBy([](const auto& a, const auto& b) { return CompareNoCase(a->m_pSong->m_sTitle, b->m_pSong->m_sTitle) < 0; });
  } else {
    sortBy([](const auto& a, const auto& b) { return HighestBPM(a->m_pSong) < HighestBPM(b->m_pSong); });
  }
}

// Long names shrink (both ways, so the letters keep their shape) until the text fits.
void WindowSelectSong::ShowGroupName() {
  m_textGroup.SetText(FormatString("Group: %s", CurrentGroup().m_sDisplayName.c_str()));
  const float fWidth = m_textGroup.GetWidestLineWidth();
  const float fFit = 2 * kLabelHalfRoom / (fWidth + 2 * kShadowOffset);
  m_textGroup.SetZoom(std::min(kLabelZoom, fFit));
}

void WindowSelectSong::AfterSongChange() {
  ShowGroupName();
  SortCurrentGroup();
  m_textOrder.SetText(FormatString("Order: %s", m_SortOrder == SORT_TITLE ? "Title" : "BPM"));
  WheelItem& item = CurrentItem();
  item.m_Banner.SetEffectGlowPulse(2.5f, kGlowDim, kGlowBright);
  const Song* pSong = item.m_pSong;
  m_textTitle.SetText(pSong->GetDisplayTitle());
  DiagnosticTrace::Write("wheel %s", pSong->GetDisplayTitle().c_str());
  ShowTempoOf(nullptr);
  m_soundChange.PlayRandom();
  MUSIC->Stop();
  WINDOWMGR->SendMessageToTopWindow(MSG_PLAY_PREVIEW, 0);
}

void WindowSelectSong::ShowTempoOf(const Steps* pSteps) {
  m_pTempoShownFor = pSteps;
  float fLowest = 0, fHighest = 0;
  GetCurrentSong()->GetDisplayBPMRange(pSteps, fLowest, fHighest);
  m_BPMDisplay.SetRange(fLowest, fHighest);
}

// With the steps selection over the wheel, the tempo display shows player 1's pattern's tempo
// (its own tempo map's, when it has one).
void WindowSelectSong::FollowStepsCursor() {
  const auto* pSteps = dynamic_cast<const WindowSelectSteps*>(WINDOWMGR->GetTopWindow());
  if (pSteps == nullptr || pSteps->GetNumRows() == 0) return;
  const Steps* pPattern = pSteps->GetPattern(pSteps->GetChoice(0));
  if (pPattern != m_pTempoShownFor) ShowTempoOf(pPattern);
}

void WindowSelectSong::BeforeSongChange() {
  MUSIC->Stop();
  CurrentItem().m_Banner.ClearEffect();
}

WindowSelectSong::PreviewSpan WindowSelectSong::PreviewSpan::ForSong(const Song& song, float fMusicSeconds) {
  PreviewSpan span;
  if (!(song.m_fSampleStartSeconds >= 0) || !(song.m_fSampleLengthSeconds > 0)) return span;
  span.fStart = song.m_fSampleStartSeconds;
  span.fEnd = span.fStart + song.m_fSampleLengthSeconds;
  if (fMusicSeconds > 0) span.fEnd = std::min(span.fEnd, fMusicSeconds);
  if (!(span.fEnd > span.fStart)) return PreviewSpan();
  span.fFade = std::min(kPreviewFadeSeconds, (span.fEnd - span.fStart) / 4);
  span.bLoops = true;
  return span;
}

void WindowSelectSong::PlayPreview() {
  Song* pSong = GetCurrentSong();
  MUSIC->Stop();
  m_PreviewSpan = PreviewSpan();
  if (pSong == nullptr || !pSong->HasMusicFile()) return;
  if (!LoadSongMusic(*pSong)) return;  // silence
  m_PreviewSpan = PreviewSpan::ForSong(*pSong, MUSIC->GetLengthSeconds());
  if (m_PreviewSpan.bLoops) {
    StartPreviewSpan();
    return;
  }
  MUSIC->Play();
}

void WindowSelectSong::StartPreviewSpan() {
  MUSIC->Stop();
  if (!LoadSongMusic(*GetCurrentSong(), m_PreviewSpan.fStart)) {
    m_PreviewSpan = PreviewSpan();  // silence, and no restarting
    return;
  }
  MUSIC->FadeTo(0, 0);
  MUSIC->FadeTo(1, m_PreviewSpan.fFade);
  MUSIC->Play();
  m_bPreviewFadingOut = false;
}

void WindowSelectSong::UpdatePreview() {
  if (!m_PreviewSpan.bLoops || GetCurrentSong() == nullptr) return;
  const float fPosition = MUSIC->GetPositionSeconds();
  if (m_PreviewSpan.RestartsAt(fPosition)) {
    StartPreviewSpan();
  } else if (!m_bPreviewFadingOut && m_PreviewSpan.FadesOutAt(fPosition)) {
    MUSIC->FadeTo(0, m_PreviewSpan.fEnd - fPosition);
    m_bPreviewFadingOut = true;
  }
}

void WindowSelectSong::Update(float fDeltaTime) {
  if (!m_bUpdated) {
    m_bUpdated = true;
    const std::string sNotice = m_ScoreBook.TakeLoadNotice();
    if (!sNotice.empty()) WINDOWMGR->AddWindow(std::make_unique<WindowPrompt>(sNotice));
    const std::string sSongsNotice = m_Library.TakeSongsNotReadNotice();
    if (!sSongsNotice.empty()) WINDOWMGR->AddWindow(std::make_unique<WindowPrompt>(sSongsNotice));
  }
  m_sprBackground.Update(fDeltaTime);
  m_sprPreviewLeft.Update(fDeltaTime);
  m_sprPreviewRight.Update(fDeltaTime);
  if (!m_Groups.empty()) {
    for (auto& pItem : CurrentGroup().m_Items) {
      pItem->m_InfoPanel.Update(fDeltaTime);
      pItem->m_Banner.Update(fDeltaTime);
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
  m_textTitle.Update(fDeltaTime);
  m_textGroup.Update(fDeltaTime);
  m_textOrder.Update(fDeltaTime);
  if (!m_Groups.empty()) FollowStepsCursor();
  m_BPMDisplay.Update(fDeltaTime);
  m_Transition.Update(fDeltaTime);
  UpdatePreview();
}

void WindowSelectSong::Draw() {
  m_sprBackground.Draw();
  SCREEN->DrawRect({0, 60, 640, 180}, ColorToARGB({0, 0, 0, 1}));
  SCREEN->DrawRectGradient({0, 50, 640, 60}, ColorToARGB({0.2f, 0.2f, 0.2f, 1}), ColorToARGB({0.4f, 0.4f, 0.4f, 1}));
  SCREEN->DrawRectGradient({0, 180, 640, 190}, ColorToARGB({0.4f, 0.4f, 0.4f, 1}), ColorToARGB({0.2f, 0.2f, 0.2f, 1}));
  SCREEN->DrawRect({0, 246, 640, 445}, ColorToARGB({0, 0, 0, 0.3f}));
  m_sprPreviewLeft.Draw();
  m_sprPreviewRight.Draw();

  if (!m_Groups.empty()) {
    SongGroup& group = CurrentGroup();
    const int iSize = static_cast<int>(group.m_Items.size());
    WheelItem& current = CurrentItem();
    current.m_InfoPanel.SetXY(320, 120);
    current.m_InfoPanel.Draw();

    int iItem = m_iCurrentItem;
    for (int i = 0; i < kWheelBanners / 2; ++i) iItem = (iItem + iSize - 1) % iSize;
    for (int k = 0; k < kWheelBanners; ++k) {
      const float p = k - kWheelBanners / 2 + m_fWheelOffset;
      const float a = std::fabs(p);
      float fX = 320 + 85.25f * p, fY = 345 + 300 * m_fWheelSlide;
      if (a < 1) {
        fX += 50 * (1 - a);
        fY -= 50 * (1 - a);
      }
      WheelBanner& banner = group.m_Items[iItem]->m_Banner;
      banner.SetRotation(-static_cast<float>(M_PI) / 4);
      banner.SetXY(fX, fY);
      banner.Draw();
      iItem = (iItem + 1) % iSize;
    }
  }

  m_sprHeader.Draw();
  m_textHelp.Draw();
  m_textTitle.Draw();
  m_BPMDisplay.Draw();
  m_textGroup.Draw();
  m_textOrder.Draw();
  m_Transition.Draw();
}

void WindowSelectSong::Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) {
  if (m_Transition.IsClosing() || m_bSongChosen) return;
  Window::Input(deviceInput, padInput, stepInput);
}

void WindowSelectSong::HandleMessage(int message) {
  switch (message) {
    case MSG_PREV_GROUP:
    case MSG_NEXT_GROUP: {
      const int iGroups = static_cast<int>(m_Groups.size());
      m_iCurrentGroup = (m_iCurrentGroup + (message == MSG_NEXT_GROUP ? 1 : iGroups - 1)) % iGroups;
      const int iLast = std::max(0, static_cast<int>(CurrentGroup().m_Items.size()) - 1);
      m_iCurrentItem = std::min(m_iCurrentItem, iLast);
      m_iWheelSlideDirection = 1;
      AfterSongChange();
      break;
    }
    case MSG_PREV_SORT:
    case MSG_NEXT_SORT:
      m_SortOrder = static_cast<SongSortOrder>((m_SortOrder + (message == MSG_NEXT_SORT ? 1 : NUM_SORT_ORDERS - 1)) %
                                               NUM_SORT_ORDERS);
      m_iWheelSlideDirection = 1;
      AfterSongChange();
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
    case MSG_PLAY_PREVIEW: PlayPreview(); break;
    default: break;
  }
}

void WindowSelectSong::SlideOutThen(int message) {
  BeforeSongChange();
  m_iWheelSlideDirection = 0;
  WINDOWMGR->SendMessageToTopWindow(message, kSlideSeconds);
}

void WindowSelectSong::MenuUp() {
  if (!m_Groups.empty()) SlideOutThen(MSG_PREV_GROUP);
}

void WindowSelectSong::MenuDown() {
  if (!m_Groups.empty()) SlideOutThen(MSG_NEXT_GROUP);
}

void WindowSelectSong::MenuUpLeft() {
  if (!m_Groups.empty()) SlideOutThen(MSG_PREV_SORT);
}

void WindowSelectSong::MenuUpRight() {
  if (!m_Groups.empty()) SlideOutThen(MSG_NEXT_SORT);
}

void WindowSelectSong::MenuLeft() {
  if (m_Groups.empty()) return;
  BeforeSongChange();
  const int iSize = static_cast<int>(CurrentGroup().m_Items.size());
  m_iCurrentItem = (m_iCurrentItem + iSize - 1) % iSize;
  m_fWheelOffset = m_fWheelOffset * 0.5f - 1;
  AfterSongChange();
}

void WindowSelectSong::MenuRight() {
  if (m_Groups.empty()) return;
  BeforeSongChange();
  m_iCurrentItem = (m_iCurrentItem + 1) % static_cast<int>(CurrentGroup().m_Items.size());
  m_fWheelOffset = m_fWheelOffset * 0.5f + 1;
  AfterSongChange();
}

void WindowSelectSong::MenuNext() {
  if (m_Groups.empty()) return;
  m_bSongChosen = true;
  WINDOWMGR->SendMessageToTopWindow(MSG_SONG_CHOSEN, 0);
}

void WindowSelectSong::MenuBack() { m_Transition.CloseWipingLeft(MSG_GO_BACK); }

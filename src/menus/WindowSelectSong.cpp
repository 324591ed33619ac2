#include "menus/WindowSelectSong.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actors/MenuDecor.h"
#include "base/DiagnosticTrace.h"
#include "base/Utils.h"
#include "graphics/TarnScreen.h"
#include "menus/WindowPrompt.h"
#include "menus/WindowSelectSteps.h"
#include "song/Song.h"
#include "sound/MusicStream.h"
#include "ui/WindowManager.h"

namespace {

const ColorRGBA kGlowDim = {1, 1, 1, 0.2f}, kGlowBright = {1, 1, 1, 0.8f};
const float kSlideSeconds = 0.3f;
const int kWheelBanners = 11;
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

}  // namespace

WindowSelectSong::WindowSelectSong(Library& library, Selection& selection, ScoreBook& scores)
    : m_Library(library), m_Selection(selection), m_ScoreBook(scores) {
  Log("WindowSelectSong::WindowSelectSong()");
  LoadMenuBackground(m_sprBackground);

  m_sprHeader.LoadFromTexture("Textures\\Select Song Header.png");
  m_sprHeader.SetXY(320, 50);

  LoadHelpLine(m_textHelp, FormatString("%s %s switch song       %s %s different group      %s %s different sort",
                                        "\x01", "\x02", "\x03", "\x04", "\x05", "\x06"));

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

  m_List.Build(m_Library.m_pSongs, [this](Song* pSong) {
    auto pItem = std::make_unique<WheelItem>(m_Selection, m_ScoreBook);
    pItem->m_pSong = pSong;
    pItem->m_InfoPanel.LoadFromSong(pSong);
    pItem->m_Banner.LoadFromSong(pSong);
    return pItem;
  });
  if (!m_List.IsEmpty()) AfterSongChange();
  WINDOWMGR->ClearMessageQueue();
  MUSIC->Stop();
  m_Transition.OpenWipingRight(0);
  m_Preview.Play(GetCurrentSong());
}

WindowSelectSong::~WindowSelectSong() { Log("WindowSelectSong::~WindowSelectSong()"); }

void WindowSelectSong::AfterSongChange() {
  m_Captions.ShowGroup(m_List.CurrentGroup().m_sDisplayName);
  m_Captions.ShowOrder(m_List.GetSortOrder());
  WheelItem& item = m_List.CurrentItem();
  item.m_Banner.SetEffectGlowPulse(2.5f, kGlowDim, kGlowBright);
  const Song* pSong = item.m_pSong;
  m_Captions.ShowTitle(pSong->GetDisplayTitle(), pSong->GetRomanisedTitle());
  DiagnosticTrace::Write("wheel %s", pSong->GetDisplayTitle().c_str());
  ShowTempoOf(nullptr);
  m_soundChange.PlayRandom();
  m_Preview.Stop();
  WINDOWMGR->SendMessageToTopWindow(MSG_PLAY_PREVIEW, 0);
}

void WindowSelectSong::ShowTempoOf(const Steps* pSteps) {
  m_pTempoShownFor = pSteps;
  float fLowest = 0, fHighest = 0;
  GetCurrentSong()->GetDisplayBPMRange(pSteps, fLowest, fHighest);
  m_Captions.ShowTempo(fLowest, fHighest);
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
  m_sprBackground.Update(fDeltaTime);
  m_sprPreviewLeft.Update(fDeltaTime);
  m_sprPreviewRight.Update(fDeltaTime);
  if (!m_List.IsEmpty()) {
    for (auto& pItem : m_List.CurrentGroup().m_Items) {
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
    WheelItem& current = m_List.CurrentItem();
    current.m_InfoPanel.SetXY(320, 120);
    current.m_InfoPanel.Draw();

    for (int k = 0; k < kWheelBanners; ++k) {
      float fX = 0, fY = 0;
      BannerPlace(k - kWheelBanners / 2 + m_fWheelOffset, m_fWheelSlide, fX, fY);
      WheelBanner& banner = m_List.ItemFromCurrent(k - kWheelBanners / 2).m_Banner;
      banner.SetRotation(kBannerRotation);
      banner.SetXY(fX, fY);
      banner.Draw();
    }
  }

  m_sprHeader.Draw();
  m_textHelp.Draw();
  m_Captions.Draw();
  m_Transition.Draw();
}

void WindowSelectSong::Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) {
  if (m_Transition.IsClosing() || m_bSongChosen) return;
  Window::Input(deviceInput, padInput, stepInput);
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
      m_List.StepSortOrder(message == MSG_NEXT_SORT ? 1 : -1);
      DiagnosticTrace::Write("menu sort %s", m_List.GetSortOrder() == SORT_TITLE ? "Title" : "BPM");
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
    case MSG_PLAY_PREVIEW: m_Preview.Play(GetCurrentSong()); break;
    default: break;
  }
}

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
  BeforeSongChange();
  m_List.StepSong(-1);
  m_fWheelOffset = m_fWheelOffset * 0.5f - 1;
  AfterSongChange();
}

void WindowSelectSong::MenuRight() {
  if (m_List.IsEmpty()) return;
  BeforeSongChange();
  m_List.StepSong(1);
  m_fWheelOffset = m_fWheelOffset * 0.5f + 1;
  AfterSongChange();
}

void WindowSelectSong::MenuNext() {
  if (m_List.IsEmpty()) return;
  m_bSongChosen = true;
  WINDOWMGR->SendMessageToTopWindow(MSG_SONG_CHOSEN, 0);
}

void WindowSelectSong::MenuBack() { m_Transition.CloseWipingLeft(MSG_GO_BACK); }

// The mouse: the wheel turns the song wheel a song a notch (away from the player: back), a click
// on a banner brings its song to the middle, and a click on the middle one chooses it. Kept apart
// from the keys' handling so that the wheel's own moves stay the one way the wheel turns.
void WindowSelectSong::MouseInput(const MouseEvent& event) {
  if (m_Transition.IsClosing() || m_bSongChosen || m_List.IsEmpty()) return;
  if (event.kind == MouseEvent::WHEEL) {
    for (int i = 0; i < std::abs(event.iWheel); ++i) event.iWheel > 0 ? MenuLeft() : MenuRight();
    return;
  }
  if (event.kind != MouseEvent::CLICK || event.iButton != 1) return;
  const int iBanner = BannerAt(event.fX, event.fY);
  if (iBanner == kNoBanner) return;
  if (iBanner == 0) MenuNext();
  for (int i = 0; i < std::abs(iBanner); ++i) iBanner < 0 ? MenuLeft() : MenuRight();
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

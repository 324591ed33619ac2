/*
 * Runs the title screen: the constructor loads the actors and starts the music and the opening
 * wipe, and from then on messages drive every change of screen. Choosing one of the first three
 * lines only starts the wipe closing with a message number, and HandleMessage switches the screen
 * when that number arrives. The idle message takes the same route through the fade. Keys and mouse
 * share m_iChoice, moved through MoveCursor and acted on by MenuNext.
 */
#include "menus/WindowTitleMenu.h"

#include <cmath>
#include <memory>

#include "actors/MenuDecor.h"
#include "base/DiagnosticTrace.h"
#include "base/Utils.h"
#include "base/Version.h"
#include "graphics/TarnTextureManager.h"
#include "menus/SongMusic.h"
#include "menus/WindowPrompt.h"
#include "platform/FileSystem.h"
#include "song/Song.h"
#include "sound/MusicStream.h"
#include "sound/TarnSound.h"
#include "state/GameState.h"
#include "ui/WindowManager.h"

namespace {

// Handed to a transition or to the window queue and returned through HandleMessage, so each number
// must stay distinct within this window.
enum {
  MSG_SHOW_LOGO = 94,
  MSG_IDLE = 101,
  MSG_GO_GAME_MODE = 102,
  MSG_GO_INTRO = 103,
  MSG_GO_CONFIGURE_PADS = 104,
  MSG_GO_GAME_OPTIONS = 105,
};

// These values are the line indices held in m_iChoice, so their order must match kChoiceTexts.
enum { CHOICE_GAME_START, CHOICE_CONFIGURE_PADS, CHOICE_GAME_OPTIONS, CHOICE_CHECK_FOR_UPDATE, CHOICE_EXIT };

// A text fewer than kNumChoices would still compile and leave a null pointer for the constructor
// to pass to SetText.
const char* const kChoiceTexts[WindowTitleMenu::kNumChoices] = {"GAME START", "CONFIGURE PADS", "GAME OPTIONS",
                                                                "CHECK FOR UPDATE", "EXIT"};

const float kCursorX = 150;
// Line i sits at 260 + 36 * i, so the five lines are at 260, 296, 332, 368 and 404.
const float kFirstLineY = 260;
const float kLineSpacing = 36;
const float kIdleSeconds = 30;
const int kMusicAttempts = 50;

}  // namespace

// Both arguments are kept as references and must outlive the window.
WindowTitleMenu::WindowTitleMenu(const Library& library, Settings& settings)
    : m_Library(library), m_Settings(settings) {
  Log("WindowTitleMenu::WindowTitleMenu()");
  m_sprBackground.LoadFromTexture("Textures\\title screen bg.avi");
  m_sprBackground.StretchToRect({0, 480, 640, 0});  // top and bottom exchanged: the movie comes upside down
  m_sprBackground.SetColor({0.8f, 0.8f, 0.8f, 1});

  m_sprLogo.LoadFromTexture("Textures\\Logo.png");
  m_sprLogo.SetXY(320, 115);
  m_sprLogo.SetEffectGlowPulse(1, {1, 1, 1, 0}, {1, 1, 1, 0.3f});

  m_sprLogoFlash.LoadFromTexture("Textures\\Logo - max.png");
  m_sprLogoFlash.SetXY(470, 215);
  // Stretched wide with no height, the flash stays unseen until MSG_SHOW_LOGO tweens it to normal
  // size.
  m_sprLogoFlash.SetZoomX(4);
  m_sprLogoFlash.SetZoomY(0);

  m_textVersion.LoadFromFontName("Black Wolf");
  m_textVersion.SetText(std::string("v") + GameVersion());
  m_textVersion.SetColorTopEdge({0.6f, 0.6f, 0.6f, 1});
  m_textVersion.SetColorBottomEdge({0.4f, 0.4f, 0.4f, 1});
  m_textVersion.SetEffectGlowPulse(1, {1, 1, 1, 0}, {1, 1, 1, 0.7f});
  m_textVersion.SetXY(580, 450);
  m_textVersion.SetZoom(1);

  LoadHelpLine(m_textHelp, FormatString("Use %s %s to select, then press NEXT", "\x03", "\x04"));

  m_Cursor.SetXY(kCursorX, kFirstLineY);
  m_Cursor.SetRotation(static_cast<float>(M_PI));  // the arrow points right, at the menu

  for (int i = 0; i < kNumChoices; ++i) {
    m_textChoices[i].LoadFromFontName("Arial Black with Outline");
    m_textChoices[i].SetXY(320, kFirstLineY + kLineSpacing * i);
    m_textChoices[i].SetText(kChoiceTexts[i]);
  }

  m_soundTitleCall.AddSound("Sounds\\Title Call.mp3");
  m_soundTitleCall.PlayRandom();

  m_Wipe.OpenWipingRight(MSG_SHOW_LOGO);
  m_Fade.SetCloseWipingRightSound("");
  m_Fade.SetCloseWipingLeftSound("");
  // The wipe alone reveals the screen; the fade starts open and is used just for leaving to the
  // intro.
  m_Fade.SetOpened();

  // Stopped first, so the previous screen's music does not play on when no song is found.
  MUSIC->Stop();
  PlayRandomSongMusic();

  // The order matters: clearing afterwards would also drop the idle message queued here.
  WINDOWMGR->ClearMessageQueue();
  WINDOWMGR->SendMessageToTopWindow(MSG_IDLE, kIdleSeconds);
}

WindowTitleMenu::~WindowTitleMenu() { Log("WindowTitleMenu::~WindowTitleMenu()"); }

// Up to 50 random picks, repeats allowed; a song without a music file on disk is passed over.
void WindowTitleMenu::PlayRandomSongMusic() {
  const auto& songs = m_Library.m_pSongs;
  // An empty library would otherwise make the modulo below divide by zero.
  if (songs.empty()) return;
  for (int i = 0; i < kMusicAttempts; ++i) {
    const Song* pSong = songs[RandomValue() % songs.size()].get();
    if (pSong->m_sMusicPath.empty() || !FileExists(pSong->m_sMusicPath)) continue;
    // The first song whose file exists ends the search, even if loading it fails; the title is
    // then silent.
    if (LoadSongMusic(*pSong)) MUSIC->Play();
    return;
  }
}

void WindowTitleMenu::Update(float fDeltaTime) {
  if (!m_bUpdated) {
    // Set before the call, so the notice is asked for once per title menu.
    m_bUpdated = true;
    PromptSettingsSaveNotice(m_Settings);  // a save on the way here (the game options) failed
  }
  m_sprBackground.Update(fDeltaTime);
  m_sprLogo.Update(fDeltaTime);
  m_textVersion.Update(fDeltaTime);
  m_sprLogoFlash.Update(fDeltaTime);
  m_textHelp.Update(fDeltaTime);
  m_Cursor.Update(fDeltaTime);
  // Counted in beats, 1.5 a second, whatever the song's tempo: after 2 s the arrow is at beat 3.
  m_fArrowTime += fDeltaTime * 1.5f;  // 90 beats per minute
  m_Cursor.SetBeat(0, m_fArrowTime);
  for (BitmapText& text : m_textChoices) text.Update(fDeltaTime);
  m_Wipe.Update(fDeltaTime);
  m_Fade.Update(fDeltaTime);
}

void WindowTitleMenu::Draw() {
  m_sprBackground.Draw();
  m_sprLogo.Draw();
  m_textVersion.Draw();
  m_sprLogoFlash.Draw();
  m_textHelp.Draw();
  m_Cursor.Draw();
  for (BitmapText& text : m_textChoices) text.Draw();
  // The transitions come last so that they cover everything else.
  m_Wipe.Draw();
  m_Fade.Draw();
}

void WindowTitleMenu::Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) {
  // A closing wipe already carries the chosen line's message; another key must not change the
  // choice or start a second one.
  if (m_Wipe.IsClosing()) return;
  Window::Input(deviceInput, padInput, stepInput);
}

void WindowTitleMenu::MouseInput(const MouseEvent& event) {
  if (m_Wipe.IsClosing() || event.kind == MouseEvent::WHEEL) return;
  for (int i = 0; i < kNumChoices; ++i) {
    const BitmapText& line = m_textChoices[i];
    // Half the drawn width plus 8 pixels of margin: a text 200 wide at zoom 1 reacts up to 108
    // either side of its centre.
    const float fHalfWidth = line.GetWidestLineWidth() * line.GetZoomX() / 2 + 8;
    if (std::fabs(event.fX - line.GetX()) > fHalfWidth || std::fabs(event.fY - line.GetY()) > kLineSpacing / 2) continue;
    // Without this test, each pointer movement within a line would restart the cursor's glide and
    // write to the trace.
    if (i != m_iChoice) MoveCursor(i);
    if (event.kind == MouseEvent::CLICK && event.iButton == 1) MenuNext();
    return;
  }
}

void WindowTitleMenu::HandleMessage(int message) {
  switch (message) {
    case MSG_SHOW_LOGO:
      m_sprLogoFlash.StartTween(0.6f, TweenAccelerate);
      m_sprLogoFlash.SetTargetZoom(1);
      m_sprLogoFlash.SetEffectGlowPulse(1, {1, 1, 1, 0}, {1, 1, 1, 0.5f});
      if (DiagnosticTrace::IsOn())  // the screen before is gone by now: what is loaded is the title's
        DiagnosticTrace::Write("title %d %d %d", TEXTURES->GetNumTextures(), AUDIO->GetNumSamples(),
                               AUDIO->GetNumStreams());
      break;
    // Only begins the fade; the intro follows when MSG_GO_INTRO comes back.
    case MSG_IDLE: m_Fade.CloseWipingRight(MSG_GO_INTRO); break;
    case MSG_GO_GAME_MODE:
      WINDOWMGR->SwitchToScreen(ScreenName::SelectGameMode);  // the music plays on
      break;
    case MSG_GO_INTRO:
      MUSIC->Stop();
      WINDOWMGR->SwitchToScreen(ScreenName::Intro);
      break;
    case MSG_GO_CONFIGURE_PADS:
      MUSIC->Stop();
      WINDOWMGR->SwitchToScreen(ScreenName::ConfigurePads);
      break;
    case MSG_GO_GAME_OPTIONS:
      MUSIC->Stop();
      WINDOWMGR->SwitchToScreen(ScreenName::GameOptions);
      break;
    default: break;
  }
}

void WindowTitleMenu::MoveCursor(int iChoice) {
  m_iChoice = iChoice;
  DiagnosticTrace::Write("menu title %d", m_iChoice);
  m_Cursor.StartTween(0.1f, TweenLinear);
  m_Cursor.SetTargetXY(kCursorX, kFirstLineY + kLineSpacing * m_iChoice);
}

void WindowTitleMenu::MenuUp() { MoveCursor(m_iChoice > 0 ? m_iChoice - 1 : 0); }

void WindowTitleMenu::MenuDown() { MoveCursor(m_iChoice < kNumChoices - 1 ? m_iChoice + 1 : kNumChoices - 1); }

void WindowTitleMenu::MenuNext() {
  switch (m_iChoice) {
    case CHOICE_GAME_START: m_Wipe.CloseWipingRight(MSG_GO_GAME_MODE); break;
    case CHOICE_CONFIGURE_PADS: m_Wipe.CloseWipingRight(MSG_GO_CONFIGURE_PADS); break;
    case CHOICE_GAME_OPTIONS: m_Wipe.CloseWipingRight(MSG_GO_GAME_OPTIONS); break;
    case CHOICE_CHECK_FOR_UPDATE:
      // Opens on top of the title without a transition, so the menu is still there beneath the
      // prompt.
      WINDOWMGR->AddWindow(std::make_unique<WindowPrompt>(WINDOWMGR->GetHost().GetUpdateNotice()));
      break;
    case CHOICE_EXIT: WINDOWMGR->GetHost().RequestQuit(); break;
    default: break;
  }
}

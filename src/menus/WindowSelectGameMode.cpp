/*
 * Lets the players pick a game mode and shows how it is played. The selection's m_GameMode is the
 * shared state: ChangeMode writes it and ArrangeForMode reads it to place the figures, pads and
 * pictures, so a change must be followed by that call. Keys and clicks share ChangeMode and
 * MenuNext. Leaving runs through the wipe, which closes with a message that HandleMessage turns
 * into a screen switch.
 */
#include "menus/WindowSelectGameMode.h"

#include <cmath>

#include "actors/MenuDecor.h"
#include "base/DiagnosticTrace.h"
#include "base/Utils.h"
#include "graphics/TarnScreen.h"
#include "ui/WindowManager.h"

namespace {

enum { MSG_GO_TITLE = 1, MSG_GO_CAUTION = 2 };

// Where the figures and pads stand in each mode (x; 1280 parks one off screen to the right).
struct Placement {
  float fFirstDancer, fSecondDancer, fLeftPad, fRightPad;
};
// Indexed by m_GameMode, so the rows must keep the order of the GameMode values. Pairs are centred
// on x 320: in double, one figure stands at 320 between pads at 261 and 379.
const Placement kPlacements[WindowSelectGameMode::kNumModes] = {
    {320, 1280, 320, 1280},  // GAME_MODE_SINGLE
    {320, 1280, 320, 1280},  // GAME_MODE_6PANELS
    {251, 389, 251, 389},    // GAME_MODE_VERSUS
    {320, 1280, 261, 379},   // GAME_MODE_DOUBLE
};
const float kDancerY = 180;
const float kPadY = 242;
const float kRaisedY = 350;
const float kLoweredY = 380;

const uint32_t kBandColor = 0x4D000000;  // black, alpha byte 77

}  // namespace

WindowSelectGameMode::WindowSelectGameMode(Selection& selection)
    : m_Selection(selection) {
  Log("WindowSelectGameMode::WindowSelectGameMode()");
  LoadMenuBackground(m_sprBackground);

  m_sprHeader.LoadFromTexture("Textures\\Header - SelectGameMode.png");
  m_sprHeader.SetXY(320, 50);

  LoadHelpLine(m_textHelp, FormatString("Use %s %s to select, then press NEXT", "\x01", "\x02"));

  for (int i = 0; i < kNumModes; ++i) {
    // The pictures share one texture; animation is stopped so that picture i stays on frame i.
    m_sprModes[i].LoadFromTexture("Textures\\GameModes 1x4.png");
    m_sprModes[i].StopAnimating();
    m_sprModes[i].SetState(i);
    // Centres at x 128, 256, 384 and 512. All start lowered, so the ArrangeForMode call below
    // raises the stored mode's picture with a tween.
    m_sprModes[i].SetXY(128.0f + 128 * i, kLoweredY);
  }

  m_sprDancers[0].LoadFromSpriteFile("Sprites\\Player Animation Male.sprite");
  m_sprDancers[1].LoadFromSpriteFile("Sprites\\Player Animation Female.sprite");
  for (Sprite& dancer : m_sprDancers) dancer.SetZoom(2);
  m_sprPads[0].LoadFromSpriteFile("Sprites\\Pad Left.sprite");
  m_sprPads[1].LoadFromSpriteFile("Sprites\\Pad Right.sprite");

  ArrangeForMode();
  m_hChangeSound = AUDIO->LoadSound("Sounds\\change.mp3");
  m_Wipe.OpenWipingRight(0);
}

WindowSelectGameMode::~WindowSelectGameMode() {
  Log("WindowSelectGameMode::~WindowSelectGameMode()");
  AUDIO->UnloadSound(m_hChangeSound);
}

void WindowSelectGameMode::ArrangeForMode() {
  const int iMode = m_Selection.m_GameMode;
  // The mode must already be 0 to 3; ChangeMode turns down anything else before storing it.
  const Placement& placement = kPlacements[iMode];
  m_sprDancers[0].SetXY(placement.fFirstDancer, kDancerY);
  m_sprDancers[1].SetXY(placement.fSecondDancer, kDancerY);
  m_sprPads[0].SetXY(placement.fLeftPad, kPadY);
  m_sprPads[1].SetXY(placement.fRightPad, kPadY);
  for (int i = 0; i < kNumModes; ++i) {
    Sprite& picture = m_sprModes[i];
    if (i == iMode) {
      picture.SetEffectRock(0.2f, 2.0f);
    } else {
      picture.ClearEffect();
    }
    picture.StartTween(0.2f, TweenLinear);
    picture.SetTargetY(i == iMode ? kRaisedY : kLoweredY);
  }
}

void WindowSelectGameMode::ChangeMode(int iDirection) {
  // The step may be larger than one: a click on picture 3 while mode 0 is chosen passes +3. Modes
  // do not wrap, so -1 from mode 0 leaves mode, sound and pictures alone.
  const int iMode = m_Selection.m_GameMode + iDirection;
  if (iMode < 0 || iMode >= kNumModes) return;
  m_Selection.m_GameMode = static_cast<GameMode>(iMode);
  DiagnosticTrace::Write("menu mode %d", iMode);
  AUDIO->PlaySound(m_hChangeSound);
  ArrangeForMode();
}

void WindowSelectGameMode::MenuLeft() { ChangeMode(-1); }

void WindowSelectGameMode::MenuRight() { ChangeMode(+1); }

void WindowSelectGameMode::MenuNext() { m_Wipe.CloseWipingRight(MSG_GO_CAUTION); }

void WindowSelectGameMode::MenuBack() { m_Wipe.CloseWipingLeft(MSG_GO_TITLE); }

void WindowSelectGameMode::Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) {
  // Once the wipe is closing its destination is settled; a further press could otherwise start
  // another wipe with a different message.
  if (m_Wipe.IsClosing()) return;
  Window::Input(deviceInput, padInput, stepInput);
}

void WindowSelectGameMode::MouseInput(const MouseEvent& event) {
  if (m_Wipe.IsClosing() || event.kind != MouseEvent::CLICK || event.iButton != 1) return;
  for (int i = 0; i < kNumModes; ++i) {
    const Sprite& picture = m_sprModes[i];
    // The picture's position is taken as its centre, so half its scaled size either way counts as
    // a hit.
    if (std::fabs(event.fX - picture.GetX()) > picture.GetScaledWidth() / 2 ||
        std::fabs(event.fY - picture.GetY()) > picture.GetScaledHeight() / 2)
      continue;
    if (i != m_Selection.m_GameMode) ChangeMode(i - m_Selection.m_GameMode);
    MenuNext();
    return;
  }
}

void WindowSelectGameMode::HandleMessage(int message) {
  switch (message) {
    case MSG_GO_TITLE: WINDOWMGR->SwitchToScreen(ScreenName::TitleMenu); break;
    case MSG_GO_CAUTION: WINDOWMGR->SwitchToScreen(ScreenName::Caution); break;
    default: break;
  }
}

void WindowSelectGameMode::Update(float fDeltaTime) {
  m_sprBackground.Update(fDeltaTime);
  m_sprHeader.Update(fDeltaTime);
  m_textHelp.Update(fDeltaTime);
  for (Sprite& picture : m_sprModes) picture.Update(fDeltaTime);
  for (Sprite& dancer : m_sprDancers) dancer.Update(fDeltaTime);
  for (Sprite& pad : m_sprPads) pad.Update(fDeltaTime);
  m_Wipe.Update(fDeltaTime);
}

void WindowSelectGameMode::Draw() {
  m_sprBackground.Draw();
  m_sprHeader.Draw();
  m_textHelp.Draw();
  // The band goes behind pads and figures, the pads behind the figures, and the wipe comes last to
  // cover everything.
  SCREEN->DrawRect({0, 110, 640, 300}, kBandColor);
  for (Sprite& picture : m_sprModes) picture.Draw();
  for (Sprite& pad : m_sprPads) pad.Draw();
  for (Sprite& dancer : m_sprDancers) dancer.Draw();
  m_Wipe.Draw();
}

/*
 * Runs a timed picture show driven by delayed messages instead of a clock of its own. The
 * constructor queues every step at once; HandleMessage turns a message back into its step number,
 * and TimelineStep starts the tweens and transitions that Update advances and Draw shows. There
 * are two ways out: step 34 switches to the title menu directly, while NEXT closes the star wipe,
 * whose end message stops the music and then switches.
 */
#include "menus/WindowIntro.h"

#include <cmath>

#include "base/Utils.h"
#include "sound/MusicStream.h"
#include "ui/WindowManager.h"

namespace {

// Step i travels as message 100 + i, so the exit message must stay outside 100 to 139.
enum { MSG_INTRO_EXIT = 98, MSG_INTRO_STEP = 100 };

const int kNumSteps = 40;
const float kStepSeconds = 0.5f;
const float kTwoPi = static_cast<float>(2 * M_PI);

// Each named after the album it shows.
const char* const kCoverPictures[WindowIntro::kNumCovers] = {
    "Textures\\CD Cover - Cobalt Hours.png",  "Textures\\CD Cover - Compass Bloom.png",
    "Textures\\CD Cover - Velvet Voltage.png", "Textures\\CD Cover - Ember Parade.png",
    "Textures\\CD Cover - Tidal Lights.png",  "Textures\\CD Cover - Orbit Garden.png",
    "Textures\\CD Cover - Paper Comets.png",  "Textures\\CD Cover - Night Signal.png",
    "Textures\\CD Cover - Glass Harbour.png",
};

// The corners of the square the covers glide round, in the order they visit them.
struct Point {
  float x, y;
};
const Point kCorners[4] = {{192, 336}, {192, 144}, {448, 144}, {448, 336}};
// Where each cover ends up: a 3 x 3 grid with a pitch of 128 around the screen's centre.
Point GridCell(int iCover) { return {192.0f + 128 * (iCover % 3), 112.0f + 128 * (iCover / 3)}; }

const ColorRGBA kOpaque = {1, 1, 1, 1};
const ColorRGBA kClear = {1, 1, 1, 0};

}  // namespace

WindowIntro::WindowIntro() {
  Log("WindowIntro::WindowIntro()");
  for (int i = 0; i < kNumCovers; ++i) {
    m_sprCovers[i].LoadFromTexture(kCoverPictures[i]);
    m_sprCovers[i].SetXY(-1000, -1000);
    m_sprCovers[i].SetZoom(2);
  }
  m_sprDancers.LoadFromTexture("Textures\\dancers.avi");
  m_sprDancers.StretchToRect({0, 480, 640, 0});  // top and bottom exchanged: the movie comes upside down
  m_sprDancers.SetColor(kClear);

  m_StarWipe.SetOpened();
  for (Transition* pWhite : {static_cast<Transition*>(&m_Starburst), static_cast<Transition*>(&m_Fade)}) {
    pWhite->SetColor(kOpaque);
    pWhite->SetCloseWipingRightSound("");
    pWhite->SetCloseWipingLeftSound("");
    pWhite->SetOpened();
  }

  // Clearing has to come before the sends, or it would throw the timeline away too. It keeps
  // messages still queued from before from reaching this screen.
  WINDOWMGR->ClearMessageQueue();
  for (int i = 0; i < kNumSteps; ++i) WINDOWMGR->SendMessageToTopWindow(MSG_INTRO_STEP + i, i * kStepSeconds);

  MUSIC->Load("Sounds\\CD Cover music.mp3");
  MUSIC->Play();
}

WindowIntro::~WindowIntro() { Log("WindowIntro::~WindowIntro()"); }

void WindowIntro::ShowAndGlide(int iCover, float fFromX, float fFromY, float fToX, float fToY) {
  Sprite& cover = m_sprCovers[iCover];
  // Place and colour are set outright first, because the tween runs from the cover's current state
  // to its targets.
  cover.SetXY(fFromX, fFromY);
  cover.SetColor(kClear);
  cover.TweenTo(1, fToX, fToY, 2, 0, kOpaque, TweenLinear);
}

void WindowIntro::FadeAt(int iCover, float fX, float fY) {
  m_sprCovers[iCover].TweenTo(1, fX, fY, 2, 0, kClear, TweenLinear);
}

void WindowIntro::TimelineStep(int iStep) {
  if (iStep >= 5 && iStep <= 14) {
    // Steps 5 to 14: cover iStep - 6 fades at the corner it reached, cover iStep - 5 glides on
    // from there to the next corner.
    const int iArriving = iStep - 6, iLeaving = iStep - 5;
    // Step 5 sends cover 0 from corner 0 to corner 1 with nothing arriving; step 6 fades cover 0
    // at corner 1 and starts cover 1 from there. Step 14 only fades cover 8, as iLeaving is then
    // 9.
    const Point from = kCorners[(iStep - 5) % 4], to = kCorners[(iStep - 4) % 4];
    if (iArriving >= 0) FadeAt(iArriving, from.x, from.y);
    if (iLeaving < kNumCovers) ShowAndGlide(iLeaving, from.x, from.y, to.x, to.y);
    return;
  }
  if (iStep >= 15 && iStep <= 23) {
    Sprite& cover = m_sprCovers[iStep - 15];
    // Cover 5 is in column 2, row 1, so its cell is at x 192 + 256 = 448 and y 112 + 128 = 240.
    const Point cell = GridCell(iStep - 15);
    cover.SetXY(320, 240);
    cover.SetColor(kClear);
    cover.TweenTo(1, cell.x, cell.y, 1, kTwoPi, kOpaque, TweenLinear);  // one turn while it shrinks into place
    return;
  }
  switch (iStep) {
    // The burst starts at 0.5 s and lasts 1 s, so it is complete when step 3 comes at 1.5 s.
    case 1:
      m_Starburst.SetOpened();
      m_Starburst.SetDuration(1);
      m_Starburst.CloseBurst();
      break;
    case 3:
      // The white fade takes over from the starburst in the same step, so the movie can be made
      // opaque at once and still appear gradually.
      m_Starburst.SetOpened();
      m_sprDancers.SetColor(kOpaque);
      m_Fade.OpenWipingRight(0);
      break;
    case 25:
      for (Sprite& cover : m_sprCovers) cover.SetEffectShake(5);
      break;
    case 28:
      for (Sprite& cover : m_sprCovers) {
        cover.ClearEffect();
        // The grid steps left the covers at a full turn, so the same target angle lets them swell
        // to zoom 3 without spinning.
        cover.TweenTo(1, cover.GetX(), cover.GetY(), 3, kTwoPi, kClear, TweenLinear);
      }
      break;
    case 30:
      m_sprDancers.StartTween(2, TweenLinear);
      m_sprDancers.SetTargetColor(kClear);
      break;
    case 34:
      // A closing star wipe will switch screens through its own end message, so the timeline must
      // not do it as well.
      if (!m_StarWipe.IsClosing()) WINDOWMGR->SwitchToScreen(ScreenName::TitleMenu);
      break;
    default: break;
  }
}

void WindowIntro::HandleMessage(int message) {
  if (message == MSG_INTRO_EXIT) {
    MUSIC->Stop();
    WINDOWMGR->SwitchToScreen(ScreenName::TitleMenu);
    return;
  }
  if (message >= MSG_INTRO_STEP && message < MSG_INTRO_STEP + kNumSteps) TimelineStep(message - MSG_INTRO_STEP);
}

void WindowIntro::MenuNext() { m_StarWipe.CloseWipingRight(MSG_INTRO_EXIT); }

void WindowIntro::Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) {
  // Without this a second NEXT would start the wipe again.
  if (m_StarWipe.IsClosing()) return;
  Window::Input(deviceInput, padInput, stepInput);
}

void WindowIntro::Update(float fDeltaTime) {
  m_sprDancers.Update(fDeltaTime);
  for (Sprite& cover : m_sprCovers) cover.Update(fDeltaTime);
  m_StarWipe.Update(fDeltaTime);
  m_Starburst.Update(fDeltaTime);
  m_Fade.Update(fDeltaTime);
}

void WindowIntro::Draw() {
  m_sprDancers.Draw();
  for (Sprite& cover : m_sprCovers) cover.Draw();
  m_Starburst.Draw();
  m_Fade.Draw();
  m_StarWipe.Draw();
}

#include "menus/WindowConfigurePads.h"

#include <algorithm>
#include <cmath>

#include "base/DiagnosticTrace.h"
#include "base/Utils.h"
#include "menus/WindowPrompt.h"
#include "ui/WindowManager.h"

const SettingDecl kIgnoreJoyDirsSetting{{.key = "IgnoreJoyDirs",
                                         .section = "GameOptions",
                                         .iDefault = 0,
                                         .iMin = 0,
                                         .iMax = 1,
                                         .bSwitch = true,
                                         .title = "Joy Dpad",
                                         .iLine = 2,
                                         .choices = {{"ON", 0}, {"OFF (pads map by buttons only)", 1}},
                                         .help = "ignore the joysticks' direction pads when mapping (1)"}};

namespace {

const char* const kRowNames[NUM_PAD_BUTTONS] = {"Left", "Up+Left", "Down", "Up", "Up+Right", "Right", "Back", "Next"};
// Each arrow points in its panel's direction; Back and Next show their names instead.
const float kRowRotations[NUM_PAD_BUTTONS] = {0,
                                              static_cast<float>(M_PI / 4),
                                              static_cast<float>(-M_PI / 2),
                                              static_cast<float>(M_PI / 2),
                                              static_cast<float>(3 * M_PI / 4),
                                              static_cast<float>(M_PI),
                                              0,
                                              0};
const int kNumPanelRows = 6;
const float kPadColumnX[2] = {160, 480};
const float kStatusSeconds = 5;
const float kBeatsPerSecond = 0.8333333f;  // 50 BPM

const ColorRGBA kArmedColor = {1, 0.5f, 0.5f, 1};
const ColorRGBA kCursorColor = {1, 1, 1, 1};
const ColorRGBA kOtherColor = {0.5f, 0.5f, 0.5f, 1};

float RowY(int iRow) { return 68.0f + 50.0f * iRow; }

bool IsJoystickDirection(const DeviceInput& deviceInput) {
  return deviceInput.device >= DEVICE_JOY1 && deviceInput.device <= DEVICE_JOY4 && deviceInput.button >= JOY_LEFT &&
         deviceInput.button <= JOY_DOWN;
}

}  // namespace

WindowConfigurePads::WindowConfigurePads(Settings& settings)
    : m_Settings(settings) {
  Log("WindowConfigurePads::WindowConfigurePads()");
  m_textTitle.LoadFromFontName("Arial Bold");
  m_textTitle.SetText("Configure Pads");
  m_textTitle.SetXY(320, 30);
  m_textTitle.SetZoom(1.2f);

  m_textHelp.LoadFromFontName("Arial Bold");
  m_textHelp.SetText("Use the arrow keys to navigate.  Press ENTER to assign a button.");
  m_textHelp.SetXY(320, 460);
  m_textHelp.SetZoom(0.6f);

  m_textStatus.LoadFromFontName("Arial Bold");
  m_textStatus.SetText("");
  m_textStatus.SetXY(320, 240);
  m_textStatus.SetColor(ColorRGBA{0, 1, 0, 1});
  m_textStatus.SetZoom(0.8f);

  for (int row = 0; row < NUM_PAD_BUTTONS; ++row) {
    m_textRowNames[row].LoadFromFontName("Arial Bold");
    m_textRowNames[row].SetText(kRowNames[row]);
    m_textRowNames[row].SetXY(320, RowY(row));
    m_textRowNames[row].SetZoom(0.8f);

    m_sprRowArrows[row].SetXY(320, RowY(row));
    m_sprRowArrows[row].SetZoom(0.5f);
    m_sprRowArrows[row].SetRotation(kRowRotations[row]);

    for (int pad = 0; pad < 2; ++pad) {
      for (int slot = 0; slot < 3; ++slot) {
        BitmapText& text = m_textAssignments[pad][row][slot];
        text.LoadFromFontName("Arial Bold");
        text.SetText("(none)");
        text.SetXY(kPadColumnX[pad], 60.0f + 50.0f * row + 15.0f * slot);
        text.SetZoom(0.5f);
      }
    }
  }
  RefreshAssignments();
}

WindowConfigurePads::~WindowConfigurePads() { Log("WindowConfigurePads::~WindowConfigurePads()"); }

void WindowConfigurePads::RefreshAssignments() {
  for (int pad = 0; pad < 2; ++pad) {
    for (int row = 0; row < NUM_PAD_BUTTONS; ++row) {
      DeviceInput devices[3];
      const int iFound = m_Settings.PadToDevice(PadInput{pad, row}, devices);
      const bool bCursorCell = pad == m_iCursorPad && row == m_iCursorRow;
      const ColorRGBA& color = !bCursorCell ? kOtherColor : m_bWaiting ? kArmedColor : kCursorColor;
      for (int slot = 0; slot < 3; ++slot) {
        BitmapText& text = m_textAssignments[pad][row][slot];
        text.SetText(slot < iFound ? devices[slot].GetDescription() : "-----------");
        text.SetColor(color);
      }
    }
  }
}

void WindowConfigurePads::Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) {
  Log("WindowConfigurePads::Input():  device: %d, button: %d", deviceInput.device, deviceInput.button);
  if (!m_bWaiting) {
    Window::Input(deviceInput, padInput, stepInput);
  } else {
    if (m_Settings.IsOn(kIgnoreJoyDirsSetting) && IsJoystickDirection(deviceInput)) return;
    if (m_Settings.IsSpecialKey(deviceInput)) {
      m_textStatus.SetText("Sorry.  This special key cannot be re-mapped.");
      m_fStatusTime = kStatusSeconds;
    } else {
      m_Settings.SetInputMap(deviceInput, PadInput{m_iCursorPad, m_iCursorRow}, false);
      m_Settings.ApplySpecialKeys();
      m_Settings.SaveToIniFile();
      PromptSettingsSaveNotice(m_Settings);
    }
    m_bWaiting = false;
  }
  RefreshAssignments();
  DiagnosticTrace::Write("menu pads %d %d %d", m_iCursorPad + 1, m_iCursorRow, m_bWaiting ? 1 : 0);
}

void WindowConfigurePads::HandleMessage(int) {}

void WindowConfigurePads::MenuUp() { m_iCursorRow = std::max(m_iCursorRow - 1, 0); }
void WindowConfigurePads::MenuDown() { m_iCursorRow = std::min(m_iCursorRow + 1, NUM_PAD_BUTTONS - 1); }
void WindowConfigurePads::MenuLeft() { m_iCursorPad = 0; }
void WindowConfigurePads::MenuRight() { m_iCursorPad = 1; }
void WindowConfigurePads::MenuNext() { m_bWaiting = true; }
void WindowConfigurePads::MenuBack() { WINDOWMGR->SwitchToScreen(ScreenName::TitleMenu); }

void WindowConfigurePads::Update(float fDeltaTime) {
  m_textTitle.Update(fDeltaTime);
  m_textHelp.Update(fDeltaTime);
  m_textStatus.Update(fDeltaTime);
  m_fStatusTime = std::max(m_fStatusTime - fDeltaTime, 0.0f);
  m_fBeat += fDeltaTime * kBeatsPerSecond;
  for (int row = 0; row < NUM_PAD_BUTTONS; ++row) {
    for (int pad = 0; pad < 2; ++pad)
      for (BitmapText& text : m_textAssignments[pad][row]) text.Update(fDeltaTime);
    m_textRowNames[row].Update(fDeltaTime);
    m_sprRowArrows[row].SetBeat(m_fBeat);
  }
}

void WindowConfigurePads::Draw() {
  m_textTitle.Draw();
  m_textHelp.Draw();
  for (int row = 0; row < NUM_PAD_BUTTONS; ++row) {
    for (int pad = 0; pad < 2; ++pad)
      for (BitmapText& text : m_textAssignments[pad][row]) text.Draw();
    if (row < kNumPanelRows)
      m_sprRowArrows[row].Draw();
    else
      m_textRowNames[row].Draw();
  }
  if (m_fStatusTime > 0) m_textStatus.Draw();
}

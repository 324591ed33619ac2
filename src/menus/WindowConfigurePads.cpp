/*
 * Lets the player bind keys and pad buttons to the cells of a table, with m_bWaiting deciding what
 * an input means. While it is false, input goes through the menu callbacks and the mouse moves the
 * cursor; MenuNext or a click sets it. The next input that counts is then written to the settings
 * and saved, or refused, and the flag is cleared. The mapping itself stays in the settings:
 * RefreshAssignments reads it back and repaints the cells, the cursor plate and the prompt, so it
 * has to follow any change to the cursor, the flag or the mapping.
 */
#include "menus/WindowConfigurePads.h"

#include <algorithm>
#include <cmath>

#include "actors/MenuDecor.h"
#include "base/DiagnosticTrace.h"
#include "base/Utils.h"
#include "menus/WindowPrompt.h"
#include "ui/WindowManager.h"

// The menu line reads the opposite way to the key: 1 ignores the joystick directions and so is
// shown as OFF, while the default 0 leaves them free to be mapped.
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

// A row number is also used as the PadButton value, in IsDiagonal and in the PadInput given to the
// settings, so this list and kRowRotations must keep to that enum's order.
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
// Rows from this one on, Back and Next, have no arrow, and their names are centred over the whole
// label column.
const int kNumPanelRows = 6;
const float kStatusSeconds = 5;
const float kBeatsPerSecond = 0.8333333f;  // 50 BPM

// The table: a label column, then a column per player with three slots side by side.
const float kLabelArrowX = 48;
const float kLabelNameX = 118;
const float kPlayerColumnX[2] = {300, 505};
const float kColumnWidth = 200;
const float kSlotSpacing = 66;
const float kSlotMaxWidth = 62;  // a longer name is squeezed to fit its slot
const float kHeaderY = 86;
const float kRowHeight = 34;
const float kTableLeft = 16, kTableRight = 624;
const float kStatusY = 400;

const ColorRGBA kArmedColor = {1, 0.5f, 0.5f, 1};
const ColorRGBA kCursorColor = {1, 1, 1, 1};
const ColorRGBA kOtherColor = {0.8f, 0.8f, 0.8f, 1};
const ColorRGBA kEmptyColor = {0.45f, 0.45f, 0.45f, 1};
const ColorRGBA kUnusedPanelColor = {0.5f, 0.5f, 0.5f, 1};
const ColorRGBA kPlateColor = {0.02f, 0.03f, 0.1f, 0.78f};
const ColorRGBA kStripeColor = {0.3f, 0.4f, 0.7f, 0.18f};
const ColorRGBA kCursorPlateColor = {0.75f, 0.5f, 0.05f, 0.6f};
const ColorRGBA kArmedPlateColor = {1.0f, 0.2f, 0.2f, 0.55f};
const ColorRGBA kPlayerColors[2] = {{0.55f, 0.85f, 1, 1}, {1, 0.6f, 0.85f, 1}};
const char* const kEmpty = "-";

// The middle of a row, not its top: row 0 is at 118 and row 7 at 356.
float RowY(int iRow) { return 118.0f + kRowHeight * iRow; }
bool IsDiagonal(int iRow) { return iRow == PAD_BUTTON_UPLEFT || iRow == PAD_BUTTON_UPRIGHT; }

// Both tests are ranges, so they depend on the joystick devices and the direction buttons each
// being numbered without a gap.
bool IsJoystickDirection(const DeviceInput& deviceInput) {
  return deviceInput.device >= DEVICE_JOY1 && deviceInput.device <= DEVICE_JOY4 && deviceInput.button >= JOY_LEFT &&
         deviceInput.button <= JOY_DOWN;
}

}  // namespace

WindowConfigurePads::WindowConfigurePads(Settings& settings, GameMode mode)
    : m_Settings(settings), m_Mode(mode) {
  Log("WindowConfigurePads::WindowConfigurePads()");
  LoadMenuBackground(m_sprBackground);

  m_textTitle.LoadFromFontName("Arial Black with Outline");
  m_textTitle.SetText("CONFIGURE PADS");
  m_textTitle.SetXY(320, 38);

  m_rectPlate.SetColor(kPlateColor);
  m_rectPlate.SetZoomX(kTableRight - kTableLeft);
  // The plate reaches from 20 above the header line to 8 below the last row, which is 66 to 381:
  // 315 high and centred at 223.5.
  m_rectPlate.SetZoomY(RowY(NUM_PAD_BUTTONS - 1) + kRowHeight / 2 + 8 - (kHeaderY - 20));
  m_rectPlate.SetXY((kTableLeft + kTableRight) / 2, (kHeaderY - 20 + RowY(NUM_PAD_BUTTONS - 1) + kRowHeight / 2 + 8) / 2);

  const char* const kHeaders[3] = {"PANEL", "PLAYER 1", "PLAYER 2"};
  const float kHeaderX[3] = {(kLabelArrowX + kLabelNameX) / 2, kPlayerColumnX[0], kPlayerColumnX[1]};
  for (int i = 0; i < 3; ++i) {
    m_textHeaders[i].LoadFromFontName("Arial Bold");
    m_textHeaders[i].SetText(kHeaders[i]);
    m_textHeaders[i].SetXY(kHeaderX[i], kHeaderY);
    m_textHeaders[i].SetZoom(0.75f);
    // Header 0 belongs to the label column, so the players' colours are one place behind the
    // headers.
    m_textHeaders[i].SetColor(i == 0 ? ColorRGBA{1, 1, 1, 1} : kPlayerColors[i - 1]);
  }

  LoadHelpLine(m_textHelp, "Arrows: choose a cell    Enter: assign a key or pad button    Esc: back");
  m_textHelp.SetY(440);
  m_textMouseHelp.LoadFromFontName("Arial Bold");
  m_textMouseHelp.SetText("Or click a cell.  Each cell holds up to three; a fourth replaces them.");
  m_textMouseHelp.SetXY(320, 464);
  m_textMouseHelp.SetZoom(0.55f);
  m_textMouseHelp.SetColor({0.8f, 0.8f, 0.8f, 1});

  m_textStatus.LoadFromFontName("Arial Bold");
  m_textStatus.SetText("");
  m_textStatus.SetXY(320, kStatusY);
  m_textStatus.SetColor(ColorRGBA{0, 1, 0, 1});
  m_textStatus.SetZoom(0.7f);

  for (int row = 0; row < NUM_PAD_BUTTONS; ++row) {
    // Odd rows get a fully transparent stripe, which lets Draw go through all the stripes without
    // a test.
    m_rectRowStripes[row].SetColor(row % 2 == 0 ? kStripeColor : ColorRGBA{0, 0, 0, 0});
    m_rectRowStripes[row].SetZoomX(kTableRight - kTableLeft - 8);
    m_rectRowStripes[row].SetZoomY(kRowHeight - 2);
    m_rectRowStripes[row].SetXY((kTableLeft + kTableRight) / 2, RowY(row));

    // This changes only the look: the cursor can still reach the diagonal rows and assign to them
    // in every mode.
    const bool bUnused = IsDiagonal(row) && m_Mode != GAME_MODE_6PANELS;
    m_textRowNames[row].LoadFromFontName("Arial Bold");
    m_textRowNames[row].SetText(IsDiagonal(row) ? std::string(kRowNames[row]) + "\n(6 panels)" : kRowNames[row]);
    m_textRowNames[row].SetXY(row < kNumPanelRows ? kLabelNameX : (kLabelArrowX + kLabelNameX) / 2, RowY(row));
    m_textRowNames[row].SetZoom(IsDiagonal(row) ? 0.45f : 0.6f);
    if (bUnused) m_textRowNames[row].SetColor(kUnusedPanelColor);

    m_sprRowArrows[row].SetXY(kLabelArrowX, RowY(row));
    m_sprRowArrows[row].SetZoom(0.42f);
    m_sprRowArrows[row].SetRotation(kRowRotations[row]);
    if (bUnused) m_sprRowArrows[row].SetColor(kUnusedPanelColor);

    for (int pad = 0; pad < 2; ++pad) {
      for (int slot = 0; slot < 3; ++slot) {
        BitmapText& text = m_textAssignments[pad][row][slot];
        text.LoadFromFontName("Arial Bold");
        text.SetText(kEmpty);
        // Slot 1 sits on the middle of the column and the others 66 to either side: 234, 300 and
        // 366 for player 1.
        text.SetXY(kPlayerColumnX[pad] + kSlotSpacing * (slot - 1), RowY(row));
      }
    }
  }
  m_rectCursor.SetZoomX(kColumnWidth);
  m_rectCursor.SetZoomY(kRowHeight - 4);
  // Comes last because it measures the texts, which need their fonts by then, and because it gives
  // the cursor plate its place and colour.
  RefreshAssignments();
}

WindowConfigurePads::~WindowConfigurePads() { Log("WindowConfigurePads::~WindowConfigurePads()"); }

void WindowConfigurePads::RefreshAssignments() {
  for (int pad = 0; pad < 2; ++pad) {
    for (int row = 0; row < NUM_PAD_BUTTONS; ++row) {
      DeviceInput devices[3];
      // Only the first iFound entries are used below; the slots after them show the dash.
      const int iFound = m_Settings.PadToDevice(PadInput{pad, row}, devices);
      const bool bCursorCell = pad == m_iCursorPad && row == m_iCursorRow;
      const ColorRGBA& color = !bCursorCell ? kOtherColor : m_bWaiting ? kArmedColor : kCursorColor;
      for (int slot = 0; slot < 3; ++slot) {
        BitmapText& text = m_textAssignments[pad][row][slot];
        text.SetText(slot < iFound ? devices[slot].GetShortName() : kEmpty);
        // An empty slot in the cursor cell takes the cursor's colour instead of the dim one, so
        // the cell stands out even with nothing assigned.
        text.SetColor(slot < iFound || bCursorCell ? color : kEmptyColor);
        const float fWidth = text.GetWidestLineWidth();
        text.SetZoomY(0.6f);
        // Only the width is squeezed. A name 100 wide takes 60 at the usual zoom and keeps it; one
        // 124 wide would take 74.4, so it gets 62 / 124 = 0.5.
        text.SetZoomX(fWidth * 0.6f > kSlotMaxWidth ? kSlotMaxWidth / fWidth : 0.6f);
      }
    }
  }
  m_rectCursor.SetXY(kPlayerColumnX[m_iCursorPad], RowY(m_iCursorRow));
  m_rectCursor.SetColor(m_bWaiting ? kArmedPlateColor : kCursorPlateColor);
  // Skipped when nothing is armed, so that a refusal text just set by Input is not overwritten.
  if (m_bWaiting) {
    m_textStatus.SetText(FormatString("Press the key or pad button for player %d's %s", m_iCursorPad + 1,
                                      kRowNames[m_iCursorRow]));
    m_textStatus.SetColor({1, 0.85f, 0.3f, 1});
  }
}

// Writes iPad and iRow only when it finds a cell. The columns cover 200 to 400 and 405 to 605, and
// the strip between them belongs to neither. Neighbouring rows share their border, and a point
// exactly on it goes to the upper row, which is tested first.
bool WindowConfigurePads::CellAt(float fX, float fY, int& iPad, int& iRow) const {
  for (int pad = 0; pad < 2; ++pad) {
    if (std::fabs(fX - kPlayerColumnX[pad]) > kColumnWidth / 2) continue;
    for (int row = 0; row < NUM_PAD_BUTTONS; ++row) {
      if (std::fabs(fY - RowY(row)) > kRowHeight / 2) continue;
      iPad = pad;
      iRow = row;
      return true;
    }
  }
  return false;
}

void WindowConfigurePads::MouseInput(const MouseEvent& event) {
  int iPad = 0, iRow = 0;
  if (m_bWaiting || event.kind == MouseEvent::WHEEL || !CellAt(event.fX, event.fY, iPad, iRow)) return;
  m_iCursorPad = iPad;
  m_iCursorRow = iRow;
  // A click with another button still moves the cursor but does not arm the cell.
  if (event.kind == MouseEvent::CLICK && event.iButton == 1) m_bWaiting = true;
  RefreshAssignments();
  if (event.kind == MouseEvent::CLICK)
    DiagnosticTrace::Write("menu pads %d %d %d", m_iCursorPad + 1, m_iCursorRow, m_bWaiting ? 1 : 0);
}

void WindowConfigurePads::Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) {
  Log("WindowConfigurePads::Input():  device: %d, button: %d", deviceInput.device, deviceInput.button);
  // The flag is tested before the callbacks run, so the NEXT press that arms a cell is used up
  // here and cannot be assigned to that cell itself.
  if (!m_bWaiting) {
    Window::Input(deviceInput, padInput, stepInput);
  } else {
    // Returns with the flag still set, so the cell goes on waiting for another button.
    if (m_Settings.IsOn(kIgnoreJoyDirsSetting) && IsJoystickDirection(deviceInput)) return;
    // A refusal also disarms the cell: NEXT or a click is needed before another try.
    if (m_Settings.IsSpecialKey(deviceInput)) {
      m_textStatus.SetText("Sorry.  This special key cannot be re-mapped.");
      m_textStatus.SetColor(ColorRGBA{0, 1, 0, 1});
      m_fStatusTime = kStatusSeconds;
    } else {
      // An earlier refusal may still be counting down, and m_textStatus has held the prompt since
      // the cell was armed. Without this reset the prompt would stay on screen after the
      // assignment.
      m_fStatusTime = 0;
      m_Settings.SetInputMap(deviceInput, PadInput{m_iCursorPad, m_iCursorRow}, false);
      m_Settings.ApplySpecialKeys();
      // Saved after both calls above, so the file holds the mapping as they leave it.
      m_Settings.SaveToIniFile();
      PromptSettingsSaveNotice(m_Settings);
    }
    // Must come before RefreshAssignments, which would otherwise paint the cell as armed and put
    // the prompt back over a refusal.
    m_bWaiting = false;
  }
  // Also runs after MenuBack has called SwitchToScreen, so this window has to outlive that call.
  RefreshAssignments();
  DiagnosticTrace::Write("menu pads %d %d %d", m_iCursorPad + 1, m_iCursorRow, m_bWaiting ? 1 : 0);
}

void WindowConfigurePads::HandleMessage(int) {}

// These callbacks change only the cursor or the flag and leave the repainting to Input. A call
// from anywhere else would need RefreshAssignments after it.
void WindowConfigurePads::MenuUp() { m_iCursorRow = std::max(m_iCursorRow - 1, 0); }
void WindowConfigurePads::MenuDown() { m_iCursorRow = std::min(m_iCursorRow + 1, NUM_PAD_BUTTONS - 1); }
void WindowConfigurePads::MenuLeft() { m_iCursorPad = 0; }
void WindowConfigurePads::MenuRight() { m_iCursorPad = 1; }
void WindowConfigurePads::MenuNext() { m_bWaiting = true; }
void WindowConfigurePads::MenuBack() { WINDOWMGR->SwitchToScreen(ScreenName::TitleMenu); }

void WindowConfigurePads::Update(float fDeltaTime) {
  m_sprBackground.Update(fDeltaTime);
  m_textTitle.Update(fDeltaTime);
  m_textHelp.Update(fDeltaTime);
  m_textMouseHelp.Update(fDeltaTime);
  m_textStatus.Update(fDeltaTime);
  m_rectCursor.Update(fDeltaTime);
  m_fStatusTime = std::max(m_fStatusTime - fDeltaTime, 0.0f);
  // One beat lasts 1.2 s. All the arrows are given this same count below, which keeps them in step
  // with each other.
  m_fBeat += fDeltaTime * kBeatsPerSecond;
  for (int row = 0; row < NUM_PAD_BUTTONS; ++row) {
    for (int pad = 0; pad < 2; ++pad)
      for (BitmapText& text : m_textAssignments[pad][row]) text.Update(fDeltaTime);
    m_textRowNames[row].Update(fDeltaTime);
    m_sprRowArrows[row].SetBeat(m_fBeat);
  }
}

void WindowConfigurePads::Draw() {
  m_sprBackground.Draw();
  m_textTitle.Draw();
  m_rectPlate.Draw();
  for (SolidRect& stripe : m_rectRowStripes) stripe.Draw();
  // Over the stripes but under the texts, so the lit cell's names stay readable.
  m_rectCursor.Draw();
  for (BitmapText& header : m_textHeaders) header.Draw();
  m_textHelp.Draw();
  m_textMouseHelp.Draw();
  for (int row = 0; row < NUM_PAD_BUTTONS; ++row) {
    for (int pad = 0; pad < 2; ++pad)
      for (BitmapText& text : m_textAssignments[pad][row]) text.Draw();
    if (row < kNumPanelRows) m_sprRowArrows[row].Draw();
    m_textRowNames[row].Draw();
  }
  // The prompt has no countdown and shows for as long as the cell is armed; a refusal shows until
  // its 5 seconds run out.
  if (m_fStatusTime > 0 || m_bWaiting) m_textStatus.Draw();
}

// The pad configuration screen driven through the real frame loop: moving the cursor, arming a
// cell, assigning keys and joystick buttons, refusing special keys, and the settings file that
// follows every accepted assignment.
#include "menus/WindowConfigurePads.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <memory>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "menus/MenuTestSupport.h"
#include "menus/WindowPrompt.h"
#include "menus/WindowTitleMenu.h"
#include "state/GameState.h"
#include "support/ScreenHarness.h"
#include "ui/WindowManager.h"

namespace {

// The game's scan codes of the keys used here.
const int kGameKeyA = 0x1E, kGameKeyB = 0x30, kGameKeyD = 0x20;
const char* const kNone = "-";

class ConfigurePadsTest : public ::testing::Test {
 protected:
  ConfigurePadsTest() : m_Harness(false) {
    m_pScreen = MakeScreenOf<WindowConfigurePads>(ScreenName::ConfigurePads).release();
    WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(m_pScreen));
    m_Harness.RunFrames(1);
  }

  void Press(int sdlScancode) {
    m_Harness.TapKey(sdlScancode);
    m_Harness.RunFrames(1);
  }

  // A press of any device button, mapped the way the frame loop maps it.
  void Deliver(const DeviceInput& deviceInput) {
    PadInput padInput;
    TestState().settings.DeviceToPad(deviceInput, padInput);
    StepInput stepInput;
    InputMapping::PadToStep(TestState().selection.m_GameMode, padInput, stepInput);
    WINDOWMGR->Input(deviceInput, padInput, stepInput);
  }

  // Moves the cursor to a cell from wherever it is, then arms it with Return.
  void Arm(int iPad, int iRow) {
    for (int i = 0; i < NUM_PAD_BUTTONS; ++i) Press(SDL_SCANCODE_UP);
    for (int i = 0; i < iRow; ++i) Press(SDL_SCANCODE_DOWN);
    Press(iPad == 0 ? SDL_SCANCODE_LEFT : SDL_SCANCODE_RIGHT);
    Press(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(m_pScreen->IsWaiting());
  }

  std::string Slot(int iPad, int iRow, int iSlot) const {
    return m_pScreen->GetAssignmentText(iPad, iRow, iSlot).GetText();
  }

  std::string SettingsFile() const {
    std::ifstream file(m_Harness.ProgramFolder() / "Kobaltrix.ini", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // The table a fresh context reads back from the file is the table shown.
  void ExpectFileMatchesTable() {
    GameState fromFile;
    for (int i = 0; i < NUM_INPUT_DEVICES * NUM_DEVICE_BUTTONS; ++i)
      ASSERT_EQ(fromFile.settings.m_InputMapping.Entries()[i], TestState().settings.m_InputMapping.Entries()[i]) << "entry " << i;
  }

  ScreenHarness m_Harness;
  WindowConfigurePads* m_pScreen;
};

TEST_F(ConfigurePadsTest, ShowsTheSpecialKeysAndDashesForEmptySlots) {
  EXPECT_EQ(Slot(0, PAD_BUTTON_LEFT, 0), DeviceInput({DEVICE_KEYBOARD, 203}).GetShortName());
  EXPECT_EQ(Slot(0, PAD_BUTTON_LEFT, 1), kNone);
  EXPECT_EQ(Slot(0, PAD_BUTTON_NEXT, 0), DeviceInput({DEVICE_KEYBOARD, 28}).GetShortName());
  EXPECT_EQ(Slot(0, PAD_BUTTON_NEXT, 0), "Return");  // keys by SDL's names
  EXPECT_EQ(Slot(0, PAD_BUTTON_BACK, 0), "Escape");
  EXPECT_EQ(Slot(1, PAD_BUTTON_UP, 0), kNone);
}

TEST_F(ConfigurePadsTest, CursorStopsAtTheFirstAndLastRowsAndPicksAPadColumn) {
  Press(SDL_SCANCODE_UP);
  EXPECT_EQ(m_pScreen->GetCursorRow(), 0);
  for (int i = 0; i < 10; ++i) Press(SDL_SCANCODE_DOWN);
  EXPECT_EQ(m_pScreen->GetCursorRow(), 7);
  Press(SDL_SCANCODE_RIGHT);
  Press(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(m_pScreen->GetCursorPad(), 1);
  Press(SDL_SCANCODE_LEFT);
  EXPECT_EQ(m_pScreen->GetCursorPad(), 0);
}

TEST_F(ConfigurePadsTest, BackLeadsToTheTitleMenuAtOnceButIsAssignedWhileArmed) {
  Press(SDL_SCANCODE_RETURN);
  Press(SDL_SCANCODE_ESCAPE);  // a special key to assign: refused
  EXPECT_EQ(WINDOWMGR->GetTopWindow(), m_pScreen);
  Press(SDL_SCANCODE_ESCAPE);
  m_Harness.RunFrames(1);
  EXPECT_NE(dynamic_cast<WindowTitleMenu*>(WINDOWMGR->GetTopWindow()), nullptr);
}

// The cursor cell white, armed red; the others light grey, their empty slots dark grey.
TEST_F(ConfigurePadsTest, TheCursorCellIsWhiteArmedRedAndTheRestGrey) {
  const auto color = [&](int iPad, int iRow, int iSlot) {
    return m_pScreen->GetAssignmentText(iPad, iRow, iSlot).GetColor();
  };
  EXPECT_FLOAT_EQ(color(0, 0, 2).g, 1.0f);
  EXPECT_FLOAT_EQ(color(1, 0, 2).g, 0.45f);
  Press(SDL_SCANCODE_RIGHT);
  Press(SDL_SCANCODE_RETURN);
  EXPECT_FLOAT_EQ(color(1, 0, 2).r, 1.0f);
  EXPECT_FLOAT_EQ(color(1, 0, 2).g, 0.5f);
  EXPECT_FLOAT_EQ(color(0, 0, 0).r, 0.8f);  // the arrow key Left
  EXPECT_FLOAT_EQ(color(0, 0, 2).r, 0.45f);
}

TEST_F(ConfigurePadsTest, ReturnWhileArmedIsRefusedAndChangesNothing) {
  Arm(1, PAD_BUTTON_UP);
  Press(SDL_SCANCODE_A);  // accepted: the file now exists
  const std::string fileBefore = SettingsFile();
  ASSERT_FALSE(fileBefore.empty());
  const std::string slotBefore = Slot(1, PAD_BUTTON_UP, 1);

  Press(SDL_SCANCODE_RETURN);  // arms the cell again
  Press(SDL_SCANCODE_RETURN);  // a special key: refused
  EXPECT_FALSE(m_pScreen->IsWaiting());
  EXPECT_EQ(m_pScreen->GetStatusText().GetText(), "Sorry.  This special key cannot be re-mapped.");
  EXPECT_FLOAT_EQ(m_pScreen->GetStatusTime(), 4.875f);  // the frame's update follows its presses
  EXPECT_EQ(Slot(1, PAD_BUTTON_UP, 1), slotBefore);
  EXPECT_EQ(Slot(0, PAD_BUTTON_NEXT, 0), DeviceInput({DEVICE_KEYBOARD, 28}).GetShortName());
  EXPECT_FLOAT_EQ(m_pScreen->GetAssignmentText(1, PAD_BUTTON_UP, 0).GetColor().g, 1.0f);
  EXPECT_EQ(SettingsFile(), fileBefore);

  m_Harness.RunFor(5.0f);
  EXPECT_EQ(m_pScreen->GetStatusTime(), 0.0f);
}

TEST_F(ConfigurePadsTest, JoystickDirectionsWaitWhileIgnoredAndAButtonIsThenAssigned) {
  TestState().settings.Value("IgnoreJoyDirs") = true;
  Arm(0, PAD_BUTTON_DOWN);
  for (int direction : {JOY_LEFT, JOY_RIGHT, JOY_UP, JOY_DOWN}) Deliver(DeviceInput{DEVICE_JOY2, direction});
  EXPECT_TRUE(m_pScreen->IsWaiting());
  EXPECT_EQ(Slot(0, PAD_BUTTON_DOWN, 1), kNone);

  const DeviceInput button{DEVICE_JOY2, JOY_BUTTON_1 + 2};
  Deliver(button);
  EXPECT_FALSE(m_pScreen->IsWaiting());
  EXPECT_EQ(Slot(0, PAD_BUTTON_DOWN, 1), button.GetShortName());
  ExpectFileMatchesTable();
}

TEST_F(ConfigurePadsTest, JoystickDirectionsAreAssignedWhileNotIgnored) {
  TestState().settings.Value("IgnoreJoyDirs") = false;
  Arm(1, PAD_BUTTON_LEFT);
  const DeviceInput direction{DEVICE_JOY1, JOY_LEFT};
  Deliver(direction);
  EXPECT_FALSE(m_pScreen->IsWaiting());
  EXPECT_EQ(Slot(1, PAD_BUTTON_LEFT, 0), direction.GetShortName());
}

TEST_F(ConfigurePadsTest, AssigningAKeyElsewhereMovesIt) {
  const std::string keyA = DeviceInput{DEVICE_KEYBOARD, kGameKeyA}.GetShortName();
  Arm(0, PAD_BUTTON_LEFT);
  Press(SDL_SCANCODE_A);
  EXPECT_EQ(Slot(0, PAD_BUTTON_LEFT, 0), keyA);  // A's code is below the arrow key's
  ExpectFileMatchesTable();

  Arm(1, PAD_BUTTON_UP);
  Press(SDL_SCANCODE_A);
  EXPECT_EQ(Slot(1, PAD_BUTTON_UP, 0), keyA);
  for (int slot = 0; slot < 3; ++slot) EXPECT_NE(Slot(0, PAD_BUTTON_LEFT, slot), keyA);
  EXPECT_EQ(Slot(0, PAD_BUTTON_LEFT, 0), DeviceInput({DEVICE_KEYBOARD, 203}).GetShortName());
  ExpectFileMatchesTable();
}

// A settings file that cannot be written (a folder in its place) is told once, over the screen,
// with the reason; the table still changes for this run.
TEST_F(ConfigurePadsTest, AFailedSaveIsToldOnceOnScreen) {
  std::filesystem::create_directory(m_Harness.ProgramFolder() / "Kobaltrix.ini");
  Arm(0, PAD_BUTTON_LEFT);
  Press(SDL_SCANCODE_A);
  EXPECT_EQ(Slot(0, PAD_BUTTON_LEFT, 0), (DeviceInput{DEVICE_KEYBOARD, kGameKeyA}.GetShortName()));
  WindowPrompt* pPrompt = TopWindowAs<WindowPrompt>();
  ASSERT_NE(pPrompt, nullptr);
  std::string sText;
  for (int i = 0; i < pPrompt->GetNumLines(); ++i) sText += pPrompt->GetLine(i).GetText() + "\n";
  EXPECT_NE(sText.find("Kobaltrix.ini"), std::string::npos) << sText;
  EXPECT_NE(sText.find("directory"), std::string::npos) << sText;
  Press(SDL_SCANCODE_RETURN);
  m_Harness.RunFor(1.0f);
  ASSERT_EQ(TopWindowAs<WindowConfigurePads>(), m_pScreen);

  Arm(1, PAD_BUTTON_UP);
  Press(SDL_SCANCODE_D);
  EXPECT_EQ(Slot(1, PAD_BUTTON_UP, 0), (DeviceInput{DEVICE_KEYBOARD, kGameKeyD}.GetShortName()));
  EXPECT_EQ(TopWindowAs<WindowConfigurePads>(), m_pScreen);  // no second prompt
}

TEST_F(ConfigurePadsTest, AFourthButtonClearsACellThatHoldsThreeButNotItsSpecialKey) {
  const std::string arrowLeft = DeviceInput{DEVICE_KEYBOARD, 203}.GetShortName();
  Arm(0, PAD_BUTTON_LEFT);
  Press(SDL_SCANCODE_A);
  Arm(0, PAD_BUTTON_LEFT);
  Press(SDL_SCANCODE_B);
  EXPECT_EQ(Slot(0, PAD_BUTTON_LEFT, 1), DeviceInput({DEVICE_KEYBOARD, kGameKeyB}).GetShortName());
  EXPECT_EQ(Slot(0, PAD_BUTTON_LEFT, 2), arrowLeft);

  // The fourth unmaps A, B and the arrow key; the arrow key, being special, comes straight back.
  Arm(0, PAD_BUTTON_LEFT);
  Press(SDL_SCANCODE_D);
  EXPECT_EQ(Slot(0, PAD_BUTTON_LEFT, 0), DeviceInput({DEVICE_KEYBOARD, kGameKeyD}).GetShortName());
  EXPECT_EQ(Slot(0, PAD_BUTTON_LEFT, 1), arrowLeft);
  EXPECT_EQ(Slot(0, PAD_BUTTON_LEFT, 2), kNone);
  PadInput padOfA;
  EXPECT_FALSE(TestState().settings.DeviceToPad(DeviceInput{DEVICE_KEYBOARD, kGameKeyA}, padOfA));
  ExpectFileMatchesTable();
}

// The mouse: a move over a cell moves the cursor, a click arms it, and while armed the mouse is
// no button to assign. Row 3 (Up) of player 2 stands at (505, 220).
TEST_F(ConfigurePadsTest, AClickOnACellArmsIt) {
  m_Harness.MoveMouse(505, 220);
  m_Harness.RunFrames(1);
  EXPECT_EQ(m_pScreen->GetCursorPad(), 1);
  EXPECT_EQ(m_pScreen->GetCursorRow(), PAD_BUTTON_UP);
  EXPECT_FALSE(m_pScreen->IsWaiting());
  m_Harness.Click(300, 118);  // player 1's Left
  m_Harness.RunFrames(1);
  EXPECT_EQ(m_pScreen->GetCursorPad(), 0);
  EXPECT_EQ(m_pScreen->GetCursorRow(), PAD_BUTTON_LEFT);
  EXPECT_TRUE(m_pScreen->IsWaiting());
  m_Harness.Click(505, 220);  // armed: the click does not move the cell
  m_Harness.RunFrames(1);
  EXPECT_EQ(m_pScreen->GetCursorPad(), 0);
  Press(SDL_SCANCODE_A);
  EXPECT_EQ(Slot(0, PAD_BUTTON_LEFT, 0), "A");
  m_Harness.Click(20, 460);  // outside the table: nothing
  m_Harness.RunFrames(1);
  EXPECT_FALSE(m_pScreen->IsWaiting());
}

}  // namespace

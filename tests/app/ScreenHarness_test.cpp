// The screen harness runs real frames: windows update with the fixed step, draw on the
// recording device, and receive key presses as the frame loop delivers them.
#include "support/ScreenHarness.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include <filesystem>

#include "actors/SolidRect.h"
#include "state/GameState.h"
#include "ui/WindowManager.h"

namespace {

class CountingWindow : public Window {
 public:
  CountingWindow() {
    m_Rect.SetXY(320, 240);
    m_Rect.SetZoomX(100);
    m_Rect.SetZoomY(50);
  }
  void Update(float fDeltaTime) override { m_fTime += fDeltaTime; }
  void Draw() override { m_Rect.Draw(); }
  void HandleMessage(int) override {}
  void MenuNextP1() override { ++m_iNext; }
  void MenuBack() override { ++m_iBack; }

  float m_fTime = 0;
  int m_iNext = 0, m_iBack = 0;
  SolidRect m_Rect;
};

TEST(ScreenHarness, RunsFramesDrawsAndDeliversKeys) {
  ScreenHarness harness(false);
  auto* pWindow = new CountingWindow;
  WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(pWindow));

  harness.RunFrames(4, 0.25f);
  EXPECT_FLOAT_EQ(pWindow->m_fTime, 1.0f);
  EXPECT_FALSE(harness.Device().GetStrips().empty());

  harness.TapKey(SDL_SCANCODE_RETURN);  // player 1's Next in the default mapping
  harness.TapKey(SDL_SCANCODE_ESCAPE);  // Back
  harness.RunFrames(1);
  EXPECT_EQ(pWindow->m_iNext, 1);
  EXPECT_EQ(pWindow->m_iBack, 1);
}

TEST(ScreenHarness, WritesSettingsIntoItsOwnFolderRemovedAfterwards) {
  std::filesystem::path folder;
  {
    ScreenHarness harness;
    folder = harness.ProgramFolder();
    TestState().settings.SaveToIniFile();
    EXPECT_TRUE(std::filesystem::exists(folder / "Kobaltrix.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "Textures"));
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace

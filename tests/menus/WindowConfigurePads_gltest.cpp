// The pad configuration screen drawn with the real OpenGL device: the panel rows show their
// arrows, the Back and Next rows their names, and the refusal message shows in green under the
// table while it lasts. With KOBALTRIX_SHOT_DIR set the frame is also saved there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/Services.h"
#include "graphics/GLDevice.h"
#include "graphics/TarnScreen.h"
#include "graphics/TarnTextureManager.h"
#include "menus/WindowConfigurePads.h"
#include "platform/PlatformWindow.h"
#include "state/GameState.h"
#include "support/PictureFiles.h"
#include "support/TestSupport.h"
#include "ui/WindowManager.h"

namespace {

void LinkData(const TempFolder& folder) {
  for (const char* name : {"Textures", "Fonts"})
    std::filesystem::create_directory_symlink(std::filesystem::path(KOBALTRIX_GAME_DIR) / name, folder.Path() / name);
}

TEST(WindowConfigurePadsGl, RowsShowArrowsOrNamesAndTheRefusalShowsInGreen) {
  TempFolder folder;
  LinkData(folder);
  ScopedCurrentDirectory inFolder(folder.Path());
  PlatformWindow window;
  ASSERT_TRUE(window.Create("Kobaltrix pads test", 640, 480)) << window.GetError();
  ASSERT_EQ(window.GetGLSupport(), PlatformWindow::GL_SUPPORT_CORE_33) << window.GetContextError();
  ServiceOptions services;
  services.pWindow = &window;
  services.bWindowManager = false;
  services.bSound = false;
  services.bLoadSongs = false;
  CreateServices(services);
  GameScreen& screen = *SCREEN;
  {
    WindowConfigurePads pads(GetGameState()->settings);
    pads.MenuNext();
    pads.Input(DeviceInput{DEVICE_KEYBOARD, 28}, PadInput{PAD_1, PAD_BUTTON_NEXT}, StepInput{PLAYER_1, 0});
    pads.Update(0.125f);

    ASSERT_TRUE(screen.BeginFrame());
    screen.GetDevice().SetTransform(TRANSFORM_PROJECTION, MatrixOrthoOffCenterLH(0, 640, 480, 0, -100, 100));
    pads.Draw();
    screen.EndFrame();
    int width = 0, height = 0;
    const std::vector<uint8_t> frame = dynamic_cast<GLDevice&>(screen.GetDevice()).ReadFrame(width, height);
    ASSERT_EQ(width, 640);
    if (const char* szDir = std::getenv("KOBALTRIX_SHOT_DIR"))
      std::ofstream(std::filesystem::path(szDir) / "WindowConfigurePads.png", std::ios::binary)
          << MakePng(width, height, 6, 8, frame);

    // The brightest red, green and blue in a box around a point.
    const auto brightest = [&](int cx, int cy, int half, int channel) {
      int best = 0;
      for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x)
          best = std::max<int>(best, frame[(static_cast<size_t>(y) * 640 + x) * 4 + channel]);
      return best;
    };
    // Each row's arrow (x 48) or name (x 83), bright over the dark plate.
    for (int row = 0; row < 8; ++row)
      EXPECT_GT(brightest(row < 6 ? 48 : 83, 118 + 34 * row, 10, 0), 100) << "row " << row;
    // Green ink with no red in the message's middle, under the table.
    int greenOnly = 0;
    for (int x = 200; x < 440; ++x) {
      const size_t i = (static_cast<size_t>(400) * 640 + x) * 4;
      if (frame[i + 1] > 200 && frame[i] < 60) ++greenOnly;
    }
    EXPECT_GT(greenOnly, 10);
    screen.ShowFrame();
  }
  DestroyServices(true);
}

}  // namespace

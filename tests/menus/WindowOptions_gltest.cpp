// The player options drawn with the real OpenGL device: after the fade in, the boxes of both
// players show in their colours around the chosen words and the fade no longer darkens them.
// With KOBALTRIX_SHOT_DIR set the frame is also saved there as a PNG to look at.
#include <gtest/gtest.h>

#include <memory>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ui/WindowManager.h"
#include "graphics/GLDevice.h"
#include "graphics/TarnScreen.h"
#include "graphics/TarnTextureManager.h"
#include "menus/WindowPlayerOptions.h"
#include "platform/PlatformWindow.h"
#include "song/GameContext.h"
#include "sound/MusicStream.h"
#include "sound/TarnSound.h"
#include "support/PictureFiles.h"
#include "support/TestSupport.h"

namespace {

// A throwaway program folder with links to the generated data, so the settings file lands there.
void LinkData(const TempFolder& folder) {
  for (const char* name : {"Textures", "Sprites", "SpriteSequences", "Fonts", "Sounds", "SoundSets"})
    std::filesystem::create_directory_symlink(std::filesystem::path(KOBALTRIX_GAME_DIR) / name, folder.Path() / name);
}

struct Pixel {
  int r, g, b;
};

TEST(WindowOptionsGl, BothPlayersBoxesShowInTheirColours) {
  TempFolder folder;
  LinkData(folder);
  ScopedCurrentDirectory inFolder(folder.Path());
  PlatformWindow window;
  ASSERT_TRUE(window.Create("Kobaltrix options test", 640, 480)) << window.GetError();
  ASSERT_EQ(window.GetGLSupport(), PlatformWindow::GL_SUPPORT_CORE_33) << window.GetContextError();
  TarnScreen screen(window);
  SCREEN = &screen;
  TEXTURES = new TarnTextureManager(&screen);
  WINDOWMGR = new WindowManager;
  AUDIO = new TarnSound;
  MUSIC = new MusicStream;
  CONTEXT = new GameContext;
  CONTEXT->m_PlayerOptions[1].m_Turn = TURN_SHUFFLE;

  auto* pScreen = new WindowPlayerOptions;
  WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(pScreen));
  for (int i = 0; i < 4; ++i) WINDOWMGR->Update(0.25f);

  ASSERT_TRUE(screen.BeginFrame());
  screen.GetDevice().SetTransform(TRANSFORM_PROJECTION, MatrixOrthoOffCenterLH(0, 640, 480, 0, -100, 100));
  WINDOWMGR->Draw();
  screen.EndFrame();
  int width = 0, height = 0;
  const std::vector<uint8_t> frame = dynamic_cast<GLDevice&>(screen.GetDevice()).ReadFrame(width, height);
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 480);
  if (const char* szDir = std::getenv("KOBALTRIX_SHOT_DIR")) {
    const std::string png = MakePng(width, height, 6, 8, frame);
    std::ofstream(std::filesystem::path(szDir) / "WindowPlayerOptions.png", std::ios::binary) << png;
  }
  const auto at = [&](float fX, float fY) {
    const size_t i = (static_cast<size_t>(fY) * 640 + static_cast<size_t>(fX)) * 4;
    return Pixel{frame[i], frame[i + 1], frame[i + 2]};
  };

  // Just inside the left edge of each box, beside the word: player 1 green-blue, player 2 orange.
  const SolidRect& box1 = pScreen->GetHighlight(0);
  const Pixel p1 = at(box1.GetX() - box1.GetZoomX() / 2 + 2, box1.GetY());
  EXPECT_LT(p1.r, 130);
  EXPECT_GT(p1.g, 220);
  EXPECT_GT(p1.b, 170);
  const SolidRect& bar2 = pScreen->GetUnderline(1, 3);  // under "SHUFFLE"
  const Pixel p2 = at(bar2.GetX(), bar2.GetY());
  EXPECT_GT(p2.r, 230);
  EXPECT_NEAR(p2.g, 128, 30);
  EXPECT_LT(p2.b, 90);
  screen.ShowFrame();

  delete WINDOWMGR;
  WINDOWMGR = nullptr;
  delete CONTEXT;
  CONTEXT = nullptr;
  delete MUSIC;
  MUSIC = nullptr;
  delete AUDIO;
  AUDIO = nullptr;
  delete TEXTURES;
  TEXTURES = nullptr;
  SCREEN = nullptr;
}

}  // namespace

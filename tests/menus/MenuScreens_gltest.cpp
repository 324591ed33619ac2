// The song wheel, the steps selection and a prompt over it drawn by the real OpenGL device: the black band, the
// preview panel, the wheel's banners and the steps rows land where a player expects them. With
// KOBALTRIX_SCREENSHOTS set to a folder, each frame is also saved there as a PNG to look at.
#include <png.h>
#include <gtest/gtest.h>

#include <memory>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ui/WindowManager.h"
#include "menus/MenuFixtures.h"
#include "menus/WindowPrompt.h"
#include "menus/WindowSelectSong.h"
#include "support/PictureFiles.h"
#include "support/ScreenHarness.h"

namespace {

struct Rgb {
  int r, g, b;
  int Brightest() const { return std::max(r, std::max(g, b)); }
};

class MenuScreensGl : public ::testing::Test {
 protected:
  MenuScreensGl() : harness(false, HARNESS_GL) {}

  // Draws the window stack once and reads it back; saved as name.png when asked to.
  void Capture(const char* name) {
    int width = 0, height = 0;
    frame = harness.RenderAndReadFrame(width, height);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
    if (const char* folder = std::getenv("KOBALTRIX_SCREENSHOTS")) {
      std::ofstream(std::filesystem::path(folder) / (std::string(name) + ".png"), std::ios::binary)
          << MakePng(640, 480, PNG_COLOR_TYPE_RGBA, 8, frame);
    }
  }
  Rgb Pixel(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * 640 + x) * 4;
    return {frame[i], frame[i + 1], frame[i + 2]};
  }

  ScreenHarness harness;
  std::vector<uint8_t> frame;
};

TEST_F(MenuScreensGl, WheelStepsSelectionAndPromptDrawWhereThePlayerLooks) {
  const std::vector<PatternInfo> patterns = {{NOTES_TYPE_SINGLE, 3, "BASIC", DIFFICULTY_BASIC},
                                             {NOTES_TYPE_SINGLE, 6, "ANOTHER", DIFFICULTY_ANOTHER},
                                             {NOTES_TYPE_SINGLE, 9, "MANIAC", DIFFICULTY_MANIAC}};
  for (const char* title : {"Neon Skyline", "Cobalt Rush", "Deep Blue", "Glass Steps", "Ice Runner"})
    AddSong("Kobaltrix Demo", title, {140}, patterns);
  auto* pWheel = new WindowSelectSong;
  WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(pWheel));
  harness.RunFor(1.0f);
  Capture("select song");

  EXPECT_EQ(Pixel(150, 175).Brightest(), 0) << "the black band beside the panel";
  EXPECT_GT(Pixel(320, 100).Brightest(), 40) << "the background picture in the panel";
  EXPECT_GT(Pixel(370, 295).Brightest(), 40) << "the current banner above the wheel line";
  EXPECT_GT(Pixel(320 + 85 * 2, 345).Brightest(), 40) << "a banner on the wheel line";

  pWheel->MenuNext();
  harness.RunFor(1.0f);
  Capture("select steps");
  EXPECT_GT(Pixel(160, 270 + 32).Brightest(), 40) << "player 1's badge of the second row";
  EXPECT_GT(Pixel(320, 270).Brightest(), 40) << "the feet of the first row";

  const int iPanelBefore = Pixel(320, 100).Brightest();
  WINDOWMGR->AddWindow(std::make_unique<WindowPrompt>("ERROR:\n \nThe song\n'Cobalt Rush'\ndoes not have a music file."));
  harness.RunFor(0.75f);
  Capture("prompt");
  EXPECT_LT(Pixel(320, 100).Brightest(), iPanelBefore / 2) << "the screen below dimmed";
  const Rgb box = Pixel(300, 360);
  EXPECT_GT(box.b, box.r) << "the bluish box behind OK";
}

}  // namespace

// The options screens drawn with the real OpenGL device: after the fade in, the boxes of both
// players show in their colours around the chosen words and the fade no longer darkens them,
// and every black choice word stands out from what is drawn behind it.
// With KOBALTRIX_SHOT_DIR set the frames are also saved there as PNGs to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/Services.h"
#include "graphics/GLDevice.h"
#include "graphics/TarnScreen.h"
#include "graphics/TarnTextureManager.h"
#include "menus/WindowGameOptions.h"
#include "menus/WindowPlayerOptions.h"
#include "menus/WindowSongOptions.h"
#include "platform/PlatformWindow.h"
#include "state/GameState.h"
#include "sound/MusicStream.h"
#include "sound/TarnSound.h"
#include "support/DisplayMode.h"
#include "support/PictureFiles.h"
#include "support/ScreenHarness.h"
#include "support/TestSupport.h"
#include "ui/WindowManager.h"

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
  ServiceOptions services;
  services.pWindow = &window;
  services.bLoadSongs = false;
  CreateServices(services);
  GameScreen& screen = *SCREEN;
  TestState().selection.m_PlayerOptions[1].m_Turn = TURN_SHUFFLE;

  auto* pScreen = MakeScreenOf<WindowPlayerOptions>(ScreenName::PlayerOptions).release();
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
  DestroyServices(true);
}

// Relative luminance of an sRGB pixel, as the WCAG contrast ratio uses it.
double Luminance(const uint8_t* pRgb) {
  double fChannels[3];
  for (int c = 0; c < 3; ++c) {
    const double f = pRgb[c] / 255.0;
    fChannels[c] = f <= 0.04045 ? f / 12.92 : std::pow((f + 0.055) / 1.055, 2.4);
  }
  return 0.2126 * fChannels[0] + 0.7152 * fChannels[1] + 0.0722 * fChannels[2];
}

// An options screen whose choice words can be switched off, to draw what lies behind them.
template <class Kind>
class WordsOff : public Kind {
 public:
  template <class Part>
  explicit WordsOff(Part& part) : Kind(part) {}
  void ShowWords(bool bShow) {
    for (int i = 0; i < this->m_iNumOptionLines; ++i)
      for (int c = 0; c < this->m_pOptionLines[i].m_iNumChoices; ++c)
        this->m_textChoices[i][c].SetColor(ColorRGBA{0, 0, 0, bShow ? 1.0f : 0.0f});
  }
};

struct ContrastCase {
  const char* name;
  std::function<WindowOptions*(std::function<void(bool)>&)> make;
};

void PrintTo(const ContrastCase& c, std::ostream* os) { *os << c.name; }

template <class Kind, auto pPart>
WindowOptions* Make(std::function<void(bool)>& showWords) {
  auto* pScreen = new WordsOff<Kind>(TestState().*pPart);
  showWords = [pScreen](bool bShow) { pScreen->ShowWords(bShow); };
  return pScreen;
}

class OptionsContrast : public ::testing::TestWithParam<ContrastCase> {};

// For each word: the darkest pixel of its cell box with the word drawn (the word's colour) against
// the darkest pixel of the same box drawn without it (the worst point of the plate, the boxes
// and the movie behind); at two moments of the movie.
TEST_P(OptionsContrast, EveryChoiceWordStandsOutAtLeast4Point5To1) {
  ScreenHarness harness(false, HARNESS_GL);
  TestState().selection.m_PlayerOptions[1].m_Turn = TURN_SHUFFLE;
  std::function<void(bool)> showWords;
  WindowOptions* pScreen = GetParam().make(showWords);
  WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(pScreen));
  harness.RunFor(0.75f);  // the fade in and the highlight boxes in place

  double fLowest = 1e9;
  std::string sLowest;
  for (int iMoment = 0; iMoment < 2; ++iMoment) {
    if (iMoment > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the movie plays on
    int width = 0, height = 0;
    showWords(true);
    const std::vector<uint8_t> withWords = harness.RenderAndReadFrame(width, height);
    showWords(false);
    const std::vector<uint8_t> behind = harness.RenderAndReadFrame(width, height);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
    if (const char* szDir = std::getenv("KOBALTRIX_SHOT_DIR")) {
      std::ofstream(std::filesystem::path(szDir) / (std::string(GetParam().name) + std::to_string(iMoment) + ".png"),
                    std::ios::binary)
          << MakePng(width, height, 6, 8, withWords);
    }

    for (int i = 0; i < MAX_OPTION_LINES; ++i) {
      for (int c = 0; c < MAX_OPTION_CHOICES; ++c) {
        const BitmapText& word = pScreen->GetChoiceText(i, c);
        if (word.GetText().empty()) continue;
        const float fHalfWidth = word.GetWidestLineWidth() * word.GetZoomX() / 2;
        const int x0 = std::max(0, static_cast<int>(word.GetX() - fHalfWidth));
        const int x1 = std::min(639, static_cast<int>(word.GetX() + fHalfWidth));
        const int y0 = static_cast<int>(word.GetY() - 10), y1 = static_cast<int>(word.GetY() + 10);
        double fWord = 1, fBehind = 1;
        int iMostChanged = 0;  // the largest change of a channel the word makes
        for (int y = y0; y <= y1; ++y) {
          for (int x = x0; x <= x1; ++x) {
            const size_t k = (static_cast<size_t>(y) * 640 + static_cast<size_t>(x)) * 4;
            const double fWith = Luminance(&withWords[k]), fWithout = Luminance(&behind[k]);
            fWord = std::min(fWord, fWith);
            fBehind = std::min(fBehind, fWithout);
            for (int ch = 0; ch < 3; ++ch)
              iMostChanged = std::max(iMostChanged, std::abs(behind[k + ch] - withWords[k + ch]));
          }
        }
        ASSERT_GT(iMostChanged, 8) << "no word drawn at line " << i << " choice " << c;
        const double fRatio = (fBehind + 0.05) / (fWord + 0.05);
        EXPECT_GE(fRatio, 4.5) << word.GetText() << " (line " << i << ") at moment " << iMoment;
        if (fRatio < fLowest) {
          fLowest = fRatio;
          sLowest = word.GetText();
        }
      }
    }
  }
  RecordProperty("lowest_contrast", std::to_string(fLowest) + " (" + sLowest + ")");
  std::printf("%s: lowest contrast %.2f:1 (%s)\n", GetParam().name, fLowest, sLowest.c_str());
}

INSTANTIATE_TEST_SUITE_P(Screens, OptionsContrast,
                         ::testing::Values(ContrastCase{"PlayerOptions", Make<WindowPlayerOptions, &GameState::selection>},
                                           ContrastCase{"SongOptions", Make<WindowSongOptions, &GameState::selection>},
                                           ContrastCase{"GameOptions", Make<WindowGameOptions, &GameState::settings>}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Choosing "Fullscreen" when the desktop refuses it: the game stays windowed, Display keeps its
// old setting, and the other lines changed on the way out are saved all the same.
TEST(WindowOptionsGl, GameOptionsBackWithFullScreenRefusedKeepsTheWindowAndSavesTheRest) {
  ScreenHarness harness(false, HARNESS_GL);
  TestState().settings.Value("IsFullscreen") = false;
  TestState().settings.Value("Shadows") = true;
  auto* pScreen = MakeScreenOf<WindowGameOptions>(ScreenName::GameOptions).release();
  WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(pScreen));
  harness.RunFor(0.5f);  // the fade in
  for (const int key : {SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT}) {
    harness.TapKey(key);  // Display "Fullscreen", then Shadows "OFF"
    harness.RunFrames(1);
  }
  ASSERT_EQ(pScreen->GetSelectedChoice(0, 0), 1);
  ASSERT_EQ(pScreen->GetSelectedChoice(0, 1), 1);

  {
    ScopedRefusedDisplayMode refused;
    harness.TapKey(SDL_SCANCODE_ESCAPE);
    harness.RunFor(0.75f);
    ASSERT_EQ(refused.Refusals(), 1);
  }
  EXPECT_FALSE(SCREEN->IsFullscreen());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  EXPECT_FALSE(TestState().settings.Value("IsFullscreen"));
  EXPECT_FALSE(TestState().settings.Value("Shadows"));
  std::ifstream file(harness.ProgramFolder() / "Kobaltrix.ini");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("IsFullscreen=0"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("Shadows=0"), std::string::npos) << text.str();
}

}  // namespace

// The song wheel, the steps selection and a prompt over it drawn by the real OpenGL device: the black band, the
// preview panel, the wheel's banners and the steps rows land where a player expects them. With
// KOBALTRIX_SCREENSHOTS set to a folder, each frame is also saved there as a PNG to look at.
#include <gtest/gtest.h>
#include <SDL.h>
#include <png.h>

#include <memory>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "menus/MenuFixtures.h"
#include "menus/MenuTestSupport.h"
#include "menus/WindowPrompt.h"
#include "menus/WindowSelectSong.h"
#include "song/ScoreBook.h"
#include "support/PictureFiles.h"
#include "support/ScreenHarness.h"
#include "ui/WindowManager.h"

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
  auto* pWheel = MakeScreenOf<WindowSelectSong>(ScreenName::SelectSong).release();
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
  WINDOWMGR->AddWindow(
      std::make_unique<WindowPrompt>("ERROR:\n \nThe song\n'Cobalt Rush'\ndoes not have a music file."));
  harness.RunFor(0.75f);
  Capture("prompt");
  EXPECT_LT(Pixel(320, 100).Brightest(), iPanelBefore / 2) << "the screen below dimmed";
  const Rgb box = Pixel(300, 360);
  EXPECT_GT(box.b, box.r) << "the bluish box behind OK";
}

// The best of each pattern with records: its letter over the meter on the wheel's panel, and its
// letter and score right of the rows on the steps selection; none where there are no records.
TEST_F(MenuScreensGl, BestGradesOverTheMetersAndBesideThePatterns) {
  const std::vector<PatternInfo> patterns = {{NOTES_TYPE_SINGLE, 3, "BASIC", DIFFICULTY_BASIC},
                                             {NOTES_TYPE_SINGLE, 6, "ANOTHER", DIFFICULTY_ANOTHER},
                                             {NOTES_TYPE_SINGLE, 9, "MANIAC", DIFFICULTY_MANIAC}};
  Song* pSong = AddSong("Kobaltrix Demo", "Cobalt Rush", {140}, patterns);
  for (int i = 0; i < 3; ++i) pSong->m_arraySteps[i].m_TapRows.Add(i * ROWS_PER_BEAT, 1);  // three different patterns
  ScoreRecord aaa, c;
  aaa.TakePattern(*pSong, pSong->m_arraySteps[0]);
  aaa.m_iGrade = 0;
  aaa.m_iScore = 123456789;
  c.TakePattern(*pSong, pSong->m_arraySteps[2]);
  c.m_iGrade = 4;
  c.m_iScore = 5432;
  for (ScoreRecord* pRecord : {&aaa, &c}) pRecord->m_sDate = "2025-03-01 21:04:17";
  TestState().scores.Add({aaa, c});
  auto* pWheel = MakeScreenOf<WindowSelectSong>(ScreenName::SelectSong).release();
  WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(pWheel));
  harness.RunFor(1.0f);
  Capture("select song with records");
  const Rgb golden = Pixel(292, 168), none = Pixel(329, 168), blue = Pixel(366, 168);
  EXPECT_GT(golden.r, golden.b + 40) << "the golden AAA over the easy meter";
  EXPECT_GT(blue.b, blue.r + 40) << "the blue C over the hard meter";
  EXPECT_LT(std::abs(none.r - none.b), 60) << "nothing over the medium meter";

  pWheel->MenuNext();
  harness.RunFor(1.0f);
  Capture("select steps with records");
  const Rgb rowGold = Pixel(543, 270), rowBlue = Pixel(543, 334);
  EXPECT_GT(rowGold.r, rowGold.b + 40) << "the golden AAA beside the first row";
  EXPECT_GT(rowBlue.b, rowBlue.r + 40) << "the blue C beside the third row";
  EXPECT_GT(Pixel(610, 270).Brightest(), 150) << "the first row's score";
  EXPECT_LT(Pixel(543, 302).Brightest(), 120) << "nothing beside the second row";
}

// A scores file with a line that cannot be read: the first wheel of the run says so over itself.
TEST_F(MenuScreensGl, DamagedScoresFileIsReportedOverTheFirstWheel) {
  AddSong("Kobaltrix Demo", "Cobalt Rush", {140}, {{NOTES_TYPE_SINGLE, 3, "BASIC", DIFFICULTY_BASIC}});
  ScoreRecord record;
  record.TakePattern(*TestState().library.m_pSongs.back(), TestState().library.m_pSongs.back()->m_arraySteps[0]);
  record.m_sDate = "2025-03-01 21:04:17";
  std::ofstream(harness.ProgramFolder() / SCORES_FILE)
      << ScoreBook::Serialize({record, record}) << "date=2025-03-01 21:0";
  TestState().scores.Load();
  WINDOWMGR->SetNewWindow(MakeScreenOf<WindowSelectSong>(ScreenName::SelectSong));
  harness.RunFor(1.0f);
  Capture("damaged scores prompt");
  ASSERT_NE(TopWindowAs<WindowPrompt>(), nullptr);
  EXPECT_LT(Pixel(320, 100).Brightest(), 120) << "the wheel dimmed under the prompt";
}

// Songs that share one banner picture show their titles under it; songs without a banner get the
// game's plate with their title and artist written on it; a song with a picture of its own shows
// it as it is. Saved as "wheel banners" and "wheel search" when asked to.
TEST_F(MenuScreensGl, BannersTellSongsApartAndTheSearchLineShows) {
  const char kShared[] = "Banners\\Kobaltrix Demo\\Neon Circuit.png";
  Song* pOwn = AddSong("Pack", "A Own Picture");
  pOwn->m_sBannerPath = "Banners\\Kobaltrix Demo\\Cobalt Sunrise.png";
  for (const char* title : {"B Shared One", "C Shared Two"}) AddSong("Pack", title)->m_sBannerPath = kShared;
  for (const char* title : {"D Plate Song", "E Plate Song"}) AddSong("Pack", title)->m_sArtist = "Plate Artist";
  auto* pWheel = MakeScreenOf<WindowSelectSong>(ScreenName::SelectSong).release();
  WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(pWheel));
  pWheel->MenuRight();  // on "B Shared One"
  harness.RunFor(1.0f);
  Capture("wheel banners");
  // The wheel's places: 5 the current (B), 4 A, 6 C, 7 D, 8 E, 9 the random entry.
  const struct {
    int k;
    const char* text;  // "" nothing written
  } places[] = {{4, ""}, {5, "B Shared One"}, {6, "C Shared Two"}, {7, "D Plate Song\nPlate Artist"},
                {8, "E Plate Song\nPlate Artist"}, {9, "Random song"}};
  for (const auto& p : places) {
    EXPECT_EQ(pWheel->BannerTextShown(p.k), *p.text != '\0') << p.k;
    if (*p.text != '\0') {
      EXPECT_EQ(pWheel->GetBannerText(p.k).GetText(), p.text) << p.k;
    }
  }
  // A shared picture's title lies below the banner's middle; a plate's writing on it.
  EXPECT_GT(pWheel->GetBannerText(6).GetY(), 345 + 8);
  EXPECT_FLOAT_EQ(pWheel->GetBannerText(7).GetY(), 345);
  const int iBannerMiddle = Pixel(320 + 85 * 2, 345).Brightest();
  EXPECT_GT(iBannerMiddle, 40) << "the plate under its writing";

  harness.TapKey(SDL_SCANCODE_P);
  harness.TapKey(SDL_SCANCODE_L);
  harness.RunFor(0.5f);
  Capture("wheel search");
  EXPECT_EQ(pWheel->GetSearchLine().GetText(), "Search: pl_");
  EXPECT_EQ(pWheel->GetGroup(0).m_Items.size(), 3u);  // D, E and the random entry
  EXPECT_LT(Pixel(130, 425).Brightest(), 60) << "the search line's dark box";

  harness.TapKey(SDL_SCANCODE_ESCAPE);
  harness.TapKey(SDL_SCANCODE_TAB);
  harness.RunFor(0.5f);
  Capture("wheel sort");
  EXPECT_EQ(pWheel->GetOrderText().GetText(), "Order: Title");
}

}  // namespace

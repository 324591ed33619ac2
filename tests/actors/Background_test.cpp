#include "actors/Background.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MovieEncoder.h"
#include "actors/WheelBanner.h"
#include "base/Utils.h"
#include "graphics/PictureCache.h"
#include "graphics/TarnScreen.h"
#include "graphics/TarnTexture.h"
#include "graphics/TextureCache.h"
#include "platform/FileSystem.h"
#include "state/GameState.h"
#include "song/Song.h"
#include "support/PictureFiles.h"
#include "support/ScreenHarness.h"
#include "support/TestSupport.h"

namespace {

const float kPi = 3.14159265358979f;

// A two-frame 32 x 24 movie.
void WriteTinyMovie(const std::filesystem::path& path) {
  MovieEncoder encoder;
  std::string sError;
  ASSERT_TRUE(encoder.Open(path, 32, 24, 25, MOVIE_MPEG1_MPG, 4, sError)) << sError;
  // Four bytes a pixel, so a row is 32 x 4 = 128 bytes; the same grey buffer serves both frames.
  // The function returns void because the ASSERT macros leave it with a plain return.
  const std::vector<uint8_t> picture(32 * 24 * 4, 128);
  for (int frame = 0; frame < 2; ++frame) ASSERT_TRUE(encoder.WriteFrame(picture.data(), 32 * 4));
  ASSERT_TRUE(encoder.Finish());
}

// The strip of a sprite's main pass (not its shadow).
const RecordedStrip* MainPass(const std::vector<RecordedStrip>& strips) {
  for (const RecordedStrip& strip : strips)
    if (strip.stageMode == STAGE_MODULATE && strip.texture != 0) return &strip;
  return nullptr;
}

class SongPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path& folder = m_Harness.ProgramFolder();
    std::filesystem::create_directories(folder / "Songs");
    // The test asks for this file as BG.MPEG, so finding it depends on a lookup that ignores case.
    WriteTinyMovie(folder / "Songs" / "bg.mpeg");
    auto picture = [&](const char* name, int width, int height) {
      std::ofstream(folder / "Songs" / name, std::ios::binary) << MakeSolidPng(width, height, 200, 100, 50, 255);
    };
    picture("bg.png", 64, 48);
    // The banner sizes differ in which side overflows 192 x 55 once the area is covered: height
    // for this one, width for the next. The square takes a path of its own.
    picture("wide.png", 256, 80);
    picture("long.png", 400, 55);
    picture("square.png", 256, 256);
  }

  ScreenHarness m_Harness{false};
};

TEST_F(SongPicturesTest, BackgroundsStretchMoviesFlippedAndLayAVisualizationOverPicturesOnly) {
  struct Case {
    const char* path;
    bool bRandomVis;
    bool bFlipped;
    bool bVisualization;
    int iChangesLayer = -1;  // a layer with a background change
  };
  const Case cases[] = {
      {"Songs\\BG.MPEG", true, true, false},   // a movie, by its ending: flipped, never a visualization
      {"Songs\\bg.png", false, false, false},  // the setting off: the picture alone
      {"Songs\\bg.png", true, false, true},
      {"Songs\\bg.png", true, false, false, 0},  // the song's own changes are not covered up
      {"Songs\\bg.png", true, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    SCOPED_TRACE(c.bRandomVis);
    Song song;
    song.m_sBackgroundPath = c.path;
    if (c.iChangesLayer >= 0) song.m_BackgroundChanges[c.iChangesLayer] = {{8.0f, "Songs\\wide.png"}};
    Background background;
    SeedRandom(7);
    background.LoadFromSong(&song, c.bRandomVis);
    ASSERT_NE(background.GetTexture(), nullptr);
    EXPECT_EQ(background.GetTexture()->GetFileName(), LowerCase(c.path));
    EXPECT_EQ(background.GetRotationX(), c.bFlipped ? kPi : 0.0f);
    EXPECT_EQ(background.GetX(), 320);
    EXPECT_EQ(background.GetY(), 240);
    EXPECT_EQ(background.GetScaledWidth(), 640);
    EXPECT_EQ(background.GetScaledHeight(), 480);
    EXPECT_EQ(background.GetColor(), (ColorRGBA{0.8f, 0.8f, 0.8f, 1}));
    EXPECT_EQ(background.IsShowingVisualization(), c.bVisualization);
    if (!c.bVisualization) {
      EXPECT_EQ(background.GetVisualization().GetTexture(), nullptr);
      continue;
    }
    std::vector<std::string> entries;
    ListDirectory("Visualizations\\*.*", entries, false);
    ASSERT_FALSE(entries.empty());
    SeedRandom(7);
    const std::string sExpected = "Visualizations\\" + entries[RandomValue() % entries.size()];
    const Sprite& vis = background.GetVisualization();
    ASSERT_NE(vis.GetTexture(), nullptr);
    EXPECT_EQ(vis.GetTexture()->GetFileName(), LowerCase(sExpected));
    EXPECT_EQ(vis.GetRotationX(), kPi);
    EXPECT_EQ(vis.GetScaledWidth(), 640);
    EXPECT_EQ(vis.GetColor(), (ColorRGBA{1, 1, 1, 1}));

    m_Harness.Device().ClearStrips();
    background.Draw();
    std::vector<TextureHandle> drawn;
    for (const RecordedStrip& strip : m_Harness.Device().GetStrips())
      if (strip.stageMode == STAGE_MODULATE) drawn.push_back(strip.texture);
    ASSERT_EQ(drawn.size(), 2u) << "the picture, then the visualization over it";
    EXPECT_EQ(drawn[1], vis.GetTexture()->GetD3DTexture());
  }
}

TEST_F(SongPicturesTest, OnlyPicturesAndMoviesInTheVisualizationFolderAreEverChosen) {
  struct Case {
    const char* label;
    std::vector<std::string> files;    // written into "Visualizations\"
    std::vector<std::string> folders;  // made there
    const char* expected;              // the only visualization ever chosen; nullptr: none
  };
  const Case cases[] = {
      {"a stray text file and a subfolder beside one movie", {"Notes.txt", "Glow.mpg"}, {"Old"}, "glow.mpg"},
      {"a folder named like a movie beside one picture", {"Stars.png", "thumbs.db"}, {"Extra.avi"}, "stars.png"},
      {"nothing but strays", {"readme.txt"}, {"Old"}, nullptr},
  };
  const std::filesystem::path folder = m_Harness.ProgramFolder() / "Visualizations";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The link to the generated folder goes (never what it links to), or the last case's folder.
    if (std::filesystem::is_symlink(folder))
      std::filesystem::remove(folder);
    else
      std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    for (const std::string& sFolder : c.folders) std::filesystem::create_directory(folder / sFolder);
    for (const std::string& sFile : c.files) {
      // The ending decides the content: a real movie, a real 8 x 8 picture, or plain text that
      // cannot be read as a picture. Choosing a stray would therefore be a failed load and not
      // just a wrong name.
      const std::string sExtension = LowerCase(sFile.substr(sFile.rfind('.') + 1));
      if (sExtension == "mpg")
        WriteTinyMovie(folder / sFile);
      else
        std::ofstream(folder / sFile, std::ios::binary)
            << (sExtension == "png" ? MakeSolidPng(8, 8, 0, 0, 255, 255) : std::string("not a picture"));
    }
    Song song;
    song.m_sBackgroundPath = "Songs\\bg.png";
    // Every seed picks among the entries differently; none may land on a stray.
    for (unsigned int seed = 0; seed < 12; ++seed) {
      SCOPED_TRACE(seed);
      SeedRandom(seed);
      // A new object for each seed, so a visualization chosen in an earlier round cannot hide a
      // failure in this one.
      Background background;
      ASSERT_EQ(CaptureFatal([&] { background.LoadFromSong(&song, true); }), "");
      EXPECT_EQ(background.IsShowingVisualization(), c.expected != nullptr);
      const TarnTexture* pVisualization = background.GetVisualization().GetTexture();
      if (c.expected == nullptr) {
        EXPECT_EQ(pVisualization, nullptr);
        continue;
      }
      ASSERT_NE(pVisualization, nullptr);
      EXPECT_EQ(pVisualization->GetFileName(), std::string("visualizations\\") + c.expected);
    }
  }
}

TEST_F(SongPicturesTest, WheelBannersCoverTheBannerAreaAndCutSquaresDiagonally) {
  struct Case {
    const char* path;
    float x, y;   // where the load leaves the banner
    float uv[8];  // bottom-left, top-left, bottom-right, top-right
  };
  // Covering 192 x 55 with 256 x 80 needs the larger of 192 / 256 = 0.75 and 55 / 80 = 0.6875. The
  // height becomes 60, 5 too many; half of that comes off each end, 2.5 / 60 = 5 / 120 of the
  // texture.
  const float kTrim = 5.0f / 120;
  const Case cases[] = {
      // 256 x 80: covering zoom 0.75 gives 192 x 60, trimmed 5/120 at top and bottom.
      {"Songs\\wide.png", 96, 27.5f, {0, 1 - kTrim, 0, kTrim, 1, 1 - kTrim, 1, kTrim}},
      // 400 x 55: zoom 1, trimmed (400 - 192) / 400 / 2 = 0.26 left and right.
      {"Songs\\long.png", 96, 27.5f, {0.26f, 1, 0.26f, 0, 0.74f, 1, 0.74f, 0}},
      // 256 x 256: the diagonal strip, left at 0, 0.
      {"Songs\\square.png", 0, 0, {0.22f, 0.98f, 0.02f, 0.78f, 0.98f, 0.22f, 0.78f, 0.02f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Song song;
    song.m_sBannerPath = c.path;
    WheelBanner banner;
    EXPECT_TRUE(banner.LoadFromSong(&song));
    // The size is that of the banner area in all three cases, whatever the picture's shape: the
    // part cut away does not count towards it.
    EXPECT_EQ(banner.GetScaledWidth(), 192);
    EXPECT_EQ(banner.GetScaledHeight(), 55);
    EXPECT_FLOAT_EQ(banner.GetX(), c.x);
    EXPECT_FLOAT_EQ(banner.GetY(), c.y);
    m_Harness.Device().ClearStrips();
    banner.Draw();
    const RecordedStrip* pStrip = MainPass(m_Harness.Device().GetStrips());
    ASSERT_NE(pStrip, nullptr);
    for (int corner = 0; corner < 4; ++corner) {
      SCOPED_TRACE(corner);
      // The expected pairs are in the strip's own vertex order, u at the even index and v right
      // after it.
      EXPECT_NEAR(pStrip->vertices[corner].u, c.uv[corner * 2], 1e-6);
      EXPECT_NEAR(pStrip->vertices[corner].v, c.uv[corner * 2 + 1], 1e-6);
    }
  }
}

// A player's banner, background or movie that cannot be decoded: the game's default one shows
// in its place, unflipped, and the fault joins the songs not read once, whatever the number of
// loads.
TEST_F(SongPicturesTest, APictureOrMovieThatCannotBeShownGivesTheDefaultOneAndIsReportedOnce) {
  const std::filesystem::path& folder = m_Harness.ProgramFolder();
  std::string png = MakeSolidPng(256, 80, 1, 2, 3, 255);
  png.replace(png.find("IDAT"), 4, "ID!T");
  std::ofstream(folder / "Songs" / "chunk.png", std::ios::binary) << png;
  std::ofstream(folder / "Songs" / "noise.mpg", std::ios::binary) << std::string(3000, '\x5a');
  Song song;
  song.m_sSongFilePath = "Songs\\Pack\\Damaged\\steps.dwi";
  song.m_bSongFolder = true;
  song.m_sBannerPath = "Songs\\chunk.png";
  const size_t iListed = TestState().library.m_SongsNotRead.size();
  for (const char* sBackground : {"Songs\\chunk.png", "Songs\\noise.mpg"}) {
    SCOPED_TRACE(sBackground);
    song.m_sBackgroundPath = sBackground;
    for (int iLoad = 0; iLoad < 2; ++iLoad) {
      WheelBanner banner;
      banner.LoadFromSong(&song);
      ASSERT_NE(banner.GetTexture(), nullptr);
      EXPECT_EQ(banner.GetTexture()->GetFileName(), "banners\\default.png");
      Background background;
      background.LoadFromSong(&song, false);
      ASSERT_NE(background.GetTexture(), nullptr);
      EXPECT_EQ(background.GetTexture()->GetFileName(), "backgrounds\\default.png");
      EXPECT_EQ(background.GetRotationX(), 0.0f) << "a picture, not a movie";
    }
  }
  const std::vector<SongNotRead>& listed = TestState().library.m_SongsNotRead;
  const char* const reasons[] = {
      "the banner cannot be shown (ID[21]T: invalid chunk type); the default one is shown",
      "the background cannot be shown (ID[21]T: invalid chunk type); the default one is shown",
      "the background cannot be shown (Could not open the movie file! (",
  };
  // One entry for the song, its reasons one a line.
  ASSERT_EQ(listed.size(), iListed + 1);
  const SongNotRead& fault = listed.back();
  EXPECT_EQ(fault.sPath, song.m_sSongFilePath);
  EXPECT_EQ(fault.sName, "Damaged");
  std::vector<std::string> lines;
  Split(fault.sReason, "\n", lines, true);
  ASSERT_EQ(lines.size(), 3u) << fault.sReason;
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i].rfind(reasons[i], 0), 0u) << lines[i];
  const std::filesystem::path notRead = folder / SONGS_NOT_READ_FILE;
  std::ifstream file(notRead);
  const std::string sText((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(sText.find("\n    the banner cannot be shown (ID[21]T: invalid chunk type)"), std::string::npos) << sText;
}

// With the picture cache: a banner is a plain plate (no texture) until its picture has been read
// off the drawing thread and uploaded, then the picture with the usual covering crop; one that
// cannot be decoded shows the default banner and is reported once. A background asked for
// ahead is taken over by the play screen's background, out of the cache.
TEST_F(SongPicturesTest, CachedPicturesShowAPlateUntilReadyThenThePictureOrTheDefault) {
  PictureCache cache(SCREEN);
  PICTURES = &cache;
  const auto settle = [&cache] {
    cache.Update();
    cache.WaitForLoader();
    cache.Update();
  };
  std::string png = MakeSolidPng(256, 80, 1, 2, 3, 255);
  png.replace(png.find("IDAT"), 4, "ID!T");
  std::ofstream(m_Harness.ProgramFolder() / "Songs" / "broken.png", std::ios::binary) << png;
  Song song;
  song.m_sSongFilePath = "Songs\\Pack\\Cached\\steps.dwi";
  song.m_bSongFolder = true;
  song.m_sBannerPath = "Songs\\wide.png";
  WheelBanner banner;
  banner.LoadFromSong(&song);
  m_Harness.Device().ClearStrips();
  banner.Draw();
  ASSERT_EQ(m_Harness.Device().GetStrips().size(), 1u) << "the plate alone";
  EXPECT_EQ(m_Harness.Device().GetStrips()[0].texture, 0u);
  EXPECT_FALSE(banner.IsPictureShown());
  settle();
  m_Harness.Device().ClearStrips();
  banner.Draw();
  const RecordedStrip* pStrip = MainPass(m_Harness.Device().GetStrips());
  ASSERT_NE(pStrip, nullptr);
  EXPECT_EQ(banner.GetScaledWidth(), 192);
  EXPECT_NEAR(pStrip->vertices[1].v, 5.0f / 120, 1e-6) << "the covering crop";

  const size_t iListed = TestState().library.m_SongsNotRead.size();
  song.m_sBannerPath = "Songs\\broken.png";
  WheelBanner broken;
  broken.LoadFromSong(&song);
  broken.Draw();
  settle();
  for (int i = 0; i < 2; ++i) broken.Draw();
  ASSERT_NE(broken.GetTexture(), nullptr);
  EXPECT_EQ(broken.GetTexture()->GetFileName(), "banners\\default.png");
  EXPECT_EQ(TestState().library.m_SongsNotRead.size(), iListed + 1) << "reported once";

  song.m_sBackgroundPath = "Songs\\bg.png";
  cache.Prefetch(song.m_sBackgroundPath);
  settle();
  const int iHeld = cache.GetNumTextures();
  {
    Background background;
    background.LoadFromSong(&song, false);
    ASSERT_NE(background.GetTexture(), nullptr);
    EXPECT_EQ(background.GetTexture()->GetImageWidth(), 64u);
    EXPECT_EQ(cache.GetNumTextures(), iHeld - 1) << "taken over";
  }
  PICTURES = nullptr;
}

// The song beat moving forwards and back over the changes: each layer shows its last change at
// or before the beat (layer 0 the song's picture before its first, layer 1 nothing), drawn in
// layer order; a change to nothing draws nothing; a movie lies flipped as a song's movie does.
TEST_F(SongPicturesTest, BackgroundChangesFollowTheBeatBothWays) {
  Song song;
  song.m_sBackgroundPath = "Songs\\bg.png";
  song.m_BackgroundChanges[0] = {{4.0f, "Songs\\wide.png"}, {8.0f, "Songs\\bg.mpeg"}, {12.0f, ""}};
  song.m_BackgroundChanges[1] = {{6.0f, "Songs\\square.png"}, {10.0f, ""}};
  Background background;
  background.LoadFromSong(&song, false);
  const struct {
    float fBeat;
    const char* layer0;  // the texture drawn on each layer; "" none
    const char* layer1;
  } steps[] = {
      {-2.0f, "songs\\bg.png", ""},           {3.99f, "songs\\bg.png", ""},
      {4.0f, "songs\\wide.png", ""},          {7.0f, "songs\\wide.png", "songs\\square.png"},
      {9.0f, "songs\\bg.mpeg", "songs\\square.png"}, {11.0f, "songs\\bg.mpeg", ""},
      {30.0f, "", ""},                        {6.5f, "songs\\wide.png", "songs\\square.png"},
      {0.0f, "songs\\bg.png", ""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.fBeat);
    background.SetSongBeat(song, step.fBeat);
    std::vector<TextureHandle> expected;
    for (const char* sName : {step.layer0, step.layer1}) {
      if (*sName == '\0') continue;
      TarnTexture* pTexture = TEXTURES->LoadTexture(sName);  // the one already loaded, counted once more
      expected.push_back(pTexture->GetD3DTexture());
      TEXTURES->UnloadTexture(sName);
    }
    m_Harness.Device().ClearStrips();
    background.Draw();
    std::vector<TextureHandle> drawn;
    for (const RecordedStrip& strip : m_Harness.Device().GetStrips())
      if (strip.stageMode == STAGE_MODULATE) drawn.push_back(strip.texture);
    EXPECT_EQ(drawn, expected);
    if (*step.layer0 != '\0') {
      EXPECT_EQ(background.GetRotationX(), std::string(step.layer0).ends_with("mpeg") ? kPi : 0.0f);
    }
    EXPECT_EQ(background.GetScaledWidth(), 640);
  }
}

}  // namespace

#include "graphics/TarnMovieTexture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "graphics/TarnTextureManager.h"
#include "support/RecordingScreen.h"
#include "support/TestMovies.h"
#include "support/TestSupport.h"

namespace {

using ::testing::StartsWith;

const int kWidth = kTestMovieWidth, kHeight = kTestMovieHeight, kSegments = kTestMovieSegments;

// RGBA of the texture at column x of memory row (the first memory row is the first uploaded).
const uint8_t* TexturePixel(const RecordedTexture& texture, int x, int row) {
  return &texture.pixels[(static_cast<size_t>(row) * texture.width + x) * 4];
}

// The segment the texture shows, read from the grey half.
int ShownSegment(const RecordedTexture& texture) {
  return TestMovieSegment(TexturePixel(texture, kWidth * 3 / 4, kHeight / 2)[1]);
}

// Binds the movie as a drawing sprite would, every 2 ms, and hands each newly shown segment to
// the check until it returns true or 10 s have gone by (a hang, not a speed figure).
template <typename Check>
void WatchSegments(TarnTexture* pMovie, RecordingDevice& device, Check check) {
  int iLast = -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    const int segment = ShownSegment(*device.FindTexture(pMovie->GetD3DTexture()));
    if (segment != iLast && check(segment)) return;
    iLast = segment;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ADD_FAILURE() << "the movie stopped changing at segment " << iLast;
}

struct Container {
  const char* name;
  MovieCodec codec;
};

class MovieContainers : public ::testing::TestWithParam<Container> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteTestMovie(m_Folder.Path() / GetParam().name, GetParam().codec));
    m_pMovie = TEXTURES->LoadTexture(GetParam().name);
  }

  TempFolder m_Folder;
  ScopedCurrentDirectory m_Current{m_Folder.Path()};
  ScopedRecordingScreen m_Screen;
  TarnTexture* m_pMovie = nullptr;
};

TEST_P(MovieContainers, TheTextureHasTheVideosSizeAndHoldsThePictureBottomRowFirst) {
  ASSERT_NE(dynamic_cast<TarnMovieTexture*>(m_pMovie), nullptr);
  EXPECT_EQ(m_pMovie->GetImageWidth(), 320u);
  EXPECT_EQ(m_pMovie->GetImageHeight(), 240u);
  EXPECT_EQ(m_pMovie->GetFrameWidth(), 320u);
  EXPECT_EQ(m_pMovie->GetNumFrames(), 1);

  const RecordedTexture* pTexture = m_Screen.Device().FindTexture(m_pMovie->GetD3DTexture());
  ASSERT_NE(pTexture, nullptr);
  ASSERT_EQ(pTexture->width, 320);
  ASSERT_EQ(pTexture->height, 240);
  const uint8_t* first = TexturePixel(*pTexture, 40, 0);
  const uint8_t* last = TexturePixel(*pTexture, 40, kHeight - 1);
  EXPECT_GT(first[2], 150) << "the first row is the picture's blue bottom";
  EXPECT_LT(first[0], 90);
  EXPECT_GT(last[0], 150) << "the last row is the picture's red top";
  EXPECT_LT(last[2], 90);
  EXPECT_EQ(ShownSegment(*pTexture), 0);
}

TEST_P(MovieContainers, PlaysOnAndStartsAgainAfterTheEnd) {
  int iHighest = 0;
  WatchSegments(m_pMovie, m_Screen.Device(), [&](int segment) {
    iHighest = std::max(iHighest, segment);
    return iHighest == kSegments - 1 && segment == 0;
  });
  EXPECT_EQ(iHighest, kSegments - 1);
}

TEST_P(MovieContainers, AMovieNotDrawnForAWhileShowsTheFrameItsClockHasReached) {
  m_pMovie->GetD3DTexture();
  // The clock goes on while nobody draws: at 1.4 s it is in segment 3.
  std::this_thread::sleep_for(std::chrono::milliseconds(1400));
  int iFirstNew = -1;
  WatchSegments(m_pMovie, m_Screen.Device(), [&](int segment) {
    if (segment <= 1) return false;  // what was decoded before the decoder parked
    iFirstNew = segment;
    return true;
  });
  EXPECT_GE(iFirstNew, 3) << "the movie went on from where it parked instead of jumping";
}

INSTANTIATE_TEST_SUITE_P(AviAndMpg, MovieContainers,
                         ::testing::Values(Container{"clip.avi", MOVIE_MPEG4_AVI}, Container{"clip.mpg", MOVIE_MPEG1_MPG}),
                         [](const auto& testInfo) { return std::string(testInfo.param.codec == MOVIE_MPEG4_AVI ? "Avi" : "Mpg"); });

TEST(TarnTextureManagerMovies, MovieEndingsMakeMovieTexturesWhateverTheLetterCase) {
  TempFolder folder;
  ASSERT_TRUE(WriteTestMovie(folder.Path() / "clip.mpeg", MOVIE_MPEG1_MPG));
  ScopedCurrentDirectory current(folder.Path());
  ScopedRecordingScreen screen;
  TarnTexture* pMovie = TEXTURES->LoadTexture("CLIP.MPEG");
  EXPECT_NE(dynamic_cast<TarnMovieTexture*>(pMovie), nullptr);
  EXPECT_EQ(pMovie->GetFileName(), "clip.mpeg");
  EXPECT_EQ(TEXTURES->LoadTexture("clip.mpeg"), pMovie);
  EXPECT_EQ(pMovie->GetRefCount(), 2);
}

// The codec prompt as the tests answer it: always No, counting the questions.
int g_iPrompts = 0;
std::string g_sPromptCaption;
bool AnswerNo(const std::string& caption, const std::string&) {
  ++g_iPrompts;
  g_sPromptCaption = caption;
  return false;
}

// A minimal WAV file: sound, and no video at all.
std::string WavFile() {
  std::string wav = "RIFF";
  auto put32 = [&](uint32_t value) {
    for (int i = 0; i < 4; ++i) wav += static_cast<char>(value >> (8 * i));
  };
  auto put16 = [&](uint16_t value) {
    wav += static_cast<char>(value);
    wav += static_cast<char>(value >> 8);
  };
  const uint32_t samples = 4410;
  put32(36 + samples * 2);
  wav += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(1);
  put32(44100);
  put32(88200);
  put16(2);
  put16(16);
  wav += "data";
  put32(samples * 2);
  wav += std::string(samples * 2, '\0');
  return wav;
}

TEST(TarnMovieTextureFailures, UnplayableFilesAskTheSorryQuestionAndThenEndInTheStepsFatalError) {
  struct Case {
    const char* name;
    std::string content;
    const char* fatal;
  };
  const Case cases[] = {
      {"notes.avi", "These are not the frames you are looking for.\n", "Could not create source filter to graph!"},
      {"missing.avi", "", "Could not create source filter to graph!"},
      {"sound.avi", WavFile(), "Could not connect pins!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    if (!c.content.empty()) folder.Write(c.name, c.content);
    ScopedCurrentDirectory current(folder.Path());
    ScopedRecordingScreen screen;
    TarnMovieTexture::SetPrompt(&AnswerNo);
    g_iPrompts = 0;
    const std::string fatal = CaptureFatal([&] { TEXTURES->LoadTexture(c.name); });
    TarnMovieTexture::SetPrompt(nullptr);
    EXPECT_THAT(fatal, StartsWith(c.fatal));
    EXPECT_EQ(g_iPrompts, 1);
    EXPECT_EQ(g_sPromptCaption, "Sorry");
  }
}

TEST(TarnMovieTextureFailures, ATextureThatCannotBeCreatedIsFatal) {
  TempFolder folder;
  ASSERT_TRUE(WriteTestMovie(folder.Path() / "clip.avi", MOVIE_MPEG4_AVI));
  ScopedCurrentDirectory current(folder.Path());
  ScopedRecordingScreen screen;
  screen.Device().SetFailTextureCreation(true);
  EXPECT_THAT(CaptureFatal([] { TEXTURES->LoadTexture("clip.avi"); }),
              StartsWith("Could not create the D3DX texture! (GL_OUT_OF_MEMORY)\n\nTarnMovieTexture.cpp("));
}

}  // namespace

#include "graphics/TarnMovieTexture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "MovieEncoder.h"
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
    if (!MovieEncoder::CanEncode(GetParam().codec)) GTEST_SKIP() << "this FFmpeg cannot write " << GetParam().name;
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
    if (segment <= 1) return false;  // what was shown before the decoder closed
    iFirstNew = segment;
    return true;
  });
  EXPECT_GE(iFirstNew, 3) << "the movie went on from where it stopped instead of jumping";
}

// Every container packs bring movies in, under the extensions they use.
INSTANTIATE_TEST_SUITE_P(PacksContainers, MovieContainers,
                         ::testing::Values(Container{"clip.avi", MOVIE_MPEG4_AVI}, Container{"clip.mpg", MOVIE_MPEG1_MPG},
                                           Container{"clip.mpeg", MOVIE_MPEG1_MPG},
                                           Container{"clip.mp4", MOVIE_MPEG4_MP4},
                                           Container{"clip.m4v", MOVIE_MPEG4_MP4},
                                           Container{"clip.webm", MOVIE_VP8_WEBM},
                                           Container{"clip.mkv", MOVIE_MPEG4_MKV},
                                           Container{"clip.ogv", MOVIE_THEORA_OGV},
                                           Container{"clip.wmv", MOVIE_WMV2_WMV},
                                           Container{"Clip.FLV", MOVIE_FLV1_FLV}),
                         [](const auto& testInfo) {
                           std::string sName = testInfo.param.name;
                           return std::string(sName.substr(sName.rfind('.') + 1));
                         });

// A decoder held up, as a busy machine may hold it, on its way to the wait for the movie's last
// frame: long enough for the movie's clock to pass the end of the loop.
std::atomic<int> g_iLateFrames{0};
void LateForTheLastFrame(double fFrameSeconds) {
  const double fLastFrame = (kSegments * kTestMovieFramesPerSegment - 1.0) / kTestMovieFramesPerSecond;
  if (fFrameSeconds < fLastFrame - 0.01) return;
  ++g_iLateFrames;
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

// Sets the decoders' frame wait hook for the scope.
class ScopedFrameWaitHook {
 public:
  explicit ScopedFrameWaitHook(MovieFrameHook pHook) { TarnMovieTexture::SetFrameWaitHook(pHook); }
  ~ScopedFrameWaitHook() { TarnMovieTexture::SetFrameWaitHook(nullptr); }
};

TEST(TarnMovieTextureClock, ADecoderLateForTheLastFrameGoesOnWithTheNextLoopInsteadOfStandingStill) {
  TempFolder folder;
  ASSERT_TRUE(WriteTestMovie(folder.Path() / "clip.avi", MOVIE_MPEG4_AVI));
  ScopedCurrentDirectory current(folder.Path());
  g_iLateFrames = 0;
  ScopedFrameWaitHook hook(&LateForTheLastFrame);  // outlives the decoder
  ScopedRecordingScreen screen;
  TarnTexture* pMovie = TEXTURES->LoadTexture("clip.avi");

  // Two loops, each ending late: after the first the clock knows the movie's length and wraps
  // by itself. Every segment lasts 0.4 s; none may stay on screen for long.
  using Clock = std::chrono::steady_clock;
  Clock::time_point lastChange = Clock::now();
  double fLongestStill = 0;
  int iWraps = 0, iLast = 0;
  WatchSegments(pMovie, screen.Device(), [&](int segment) {
    const Clock::time_point now = Clock::now();
    fLongestStill = std::max(fLongestStill, std::chrono::duration<double>(now - lastChange).count());
    lastChange = now;
    if (segment < iLast) ++iWraps;
    iLast = segment;
    return iWraps == 2 || fLongestStill > 1.0;
  });
  EXPECT_GE(g_iLateFrames, 2) << "the decoder was late at the end of both loops";
  EXPECT_LT(fLongestStill, 1.0) << "the movie stood still for " << fLongestStill << " s";
  EXPECT_EQ(iWraps, 2);
}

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
      {"notes.avi", "These are not the frames you are looking for.\n", "Could not open the movie file!"},
      {"missing.avi", "", "Could not open the movie file!"},
      {"sound.avi", WavFile(), "Could not decode the movie's video!"},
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
              StartsWith("Could not create the movie's texture! (GL_OUT_OF_MEMORY)\n\nTarnMovieTexture.cpp("));
}

TEST(TarnMovieTextureFailures, AMovieWhoseFileWentAwayWhileItWasNotDrawnIsFatalWhenDrawnAgain) {
  TempFolder folder;
  ASSERT_TRUE(WriteTestMovie(folder.Path() / "clip.avi", MOVIE_MPEG4_AVI));
  ScopedCurrentDirectory current(folder.Path());
  ScopedRecordingScreen screen;
  TarnTexture* pMovie = TEXTURES->LoadTexture("clip.avi");
  std::filesystem::remove(folder.Path() / "clip.avi");
  // Drawn every 10 ms: the first bind opens the decoder again, a later one reports its failure
  // (within 3 s: a hang, not a speed figure).
  const std::string fatal = CaptureFatal([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < deadline) {
      pMovie->GetD3DTexture();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  EXPECT_THAT(fatal, StartsWith("Could not open the movie file! (No such file or directory)"));
}

// A one-frame black movie of any size, as lossless PNG in an AVI file (small on disk).
void WriteBlackMovie(const std::filesystem::path& path, int width, int height) {
  MovieEncoder encoder;
  std::string sError;
  ASSERT_TRUE(encoder.Open(path, width, height, 25, MOVIE_MONO_PNG_AVI, 2, sError)) << sError;
  const std::vector<uint8_t> black(static_cast<size_t>(width) * height * 4, 0);
  ASSERT_TRUE(encoder.WriteFrame(black.data(), width * 4));
  ASSERT_TRUE(encoder.Finish());
}

TEST(TarnMovieTextureFailuresDeathTest, MoviesTooLargeForATextureOrTheirFrameBuffersEndInTheTexturesFatalError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // decoder threads of other tests may be running
  struct Case {
    const char* name;
    int width, height;
    size_t iMegabytesLeft;  // 0: no limit
    const char* reason;
  };
  const Case cases[] = {
      {"wide.avi", 16400, 8, 0, "the video is 16400 x 8, larger than 16384 pixels a side or 8294400 pixels in all"},
      {"tall.avi", 8, 16386, 0, "the video is 8 x 16386, larger than 16384 pixels a side or 8294400 pixels in all"},
      {"many pixels.avi", 4000, 2100, 0,
       "the video is 4000 x 2100, larger than 16384 pixels a side or 8294400 pixels in all"},
      // 3840 x 2160, the most pixels taken: each BGR frame buffer needs 25 MB.
      {"large.avi", 3840, 2160, 30, "out of memory for the frame buffers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.iMegabytesLeft != 0 && kSanitizerShadowMemory) continue;  // it cannot live under a limit
    TempFolder folder;
    WriteBlackMovie(folder.Path() / c.name, c.width, c.height);
    ScopedCurrentDirectory current(folder.Path());
    ScopedRecordingScreen screen;
    EXPECT_EXIT(
        {
          if (c.iMegabytesLeft != 0) LimitAddressSpace(c.iMegabytesLeft);
          TEXTURES->LoadTexture(c.name);
        },
        ::testing::ExitedWithCode(1),
        std::string("Fatal Error: Could not create the movie's texture! \\(") + c.reason + "\\)");
  }
}

// How many files the process has open, and how many threads it runs.
struct Holdings {
  int iFiles = 0, iThreads = 0;
  bool operator==(const Holdings&) const = default;
};

int CountEntries(const char* folder) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

Holdings Held() { return {CountEntries("/proc/self/fd"), CountEntries("/proc/self/task")}; }

std::ostream& operator<<(std::ostream& out, const Holdings& held) {
  return out << held.iFiles << " files, " << held.iThreads << " threads";
}

TEST(TarnMovieTextureResources, AMovieHoldsAFileAndADecoderThreadOnlyWhileItIsDrawn) {
  TempFolder folder;
  ASSERT_TRUE(WriteTestMovie(folder.Path() / "clip.avi", MOVIE_MPEG4_AVI));
  ScopedCurrentDirectory current(folder.Path());
  ScopedRecordingScreen screen;
  const Holdings before = Held();
  // A library's worth in little: twenty songs' backgrounds, loaded as the caution screen does.
  std::vector<TarnTexture*> movies;
  for (int song = 0; song < 20; ++song) {
    const std::string sName = "song " + std::to_string(song) + ".avi";
    std::filesystem::create_hard_link(folder.Path() / "clip.avi", folder.Path() / sName);
    movies.push_back(TEXTURES->LoadTexture(sName));
  }
  // Draws the first movie the way gameplay does, every 10 ms for a while.
  auto draw = [&](int iMilliseconds) {
    for (int i = 0; i < iMilliseconds / 10; ++i) {
      movies[0]->GetD3DTexture();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };
  // Waits (at most 3 s: a hang, not a speed figure) for the holdings to come to the expected.
  auto settle = [](const Holdings& expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (Held() != expected && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return Held();
  };
  const Holdings drawn = {before.iFiles + 1, before.iThreads + 1};
  struct Step {
    const char* label;
    int iDrawMilliseconds;
    Holdings expected;
  };
  const Step steps[] = {
      {"twenty loaded, none drawn", 0, before},
      {"one drawn", 300, drawn},
      {"no longer drawn", 0, before},
      {"drawn again", 300, drawn},
  };
  const RecordedTexture* pTexture = screen.Device().FindTexture(movies[0]->GetD3DTexture());
  ASSERT_NE(pTexture, nullptr);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    const int iUpdates = pTexture->iUpdates;
    draw(step.iDrawMilliseconds);
    if (step.iDrawMilliseconds == 0) {
      EXPECT_EQ(settle(step.expected), step.expected);
      continue;
    }
    EXPECT_EQ(Held(), step.expected);
    EXPECT_GT(pTexture->iUpdates, iUpdates) << "the movie played";
  }
}

}  // namespace

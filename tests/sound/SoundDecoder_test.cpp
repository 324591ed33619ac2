#include "sound/SoundDecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "sound/SoundFixtures.h"
#include "support/TestSupport.h"

namespace {

struct DecodeCase {
  const char* name;
  FixtureFormat format;
  int rate;
  int channels;
  int frameTolerance;  // device frames the decoded length may differ from 2.000 s
};

// WAV and OGG at the device rate decode to the exact frame; MP3 within one MPEG frame. The
// mono and 22050 Hz cases go through the channel and rate conversion.
const DecodeCase kDecodeCases[] = {
    {"WavStereo44100", FIXTURE_WAV, 44100, 2, 0},    {"OggStereo44100", FIXTURE_OGG, 44100, 2, 0},
    {"Mp3Stereo44100", FIXTURE_MP3, 44100, 2, 1152}, {"WavMono44100", FIXTURE_WAV, 44100, 1, 0},
    {"OggMono22050", FIXTURE_OGG, 22050, 1, 0},      {"Mp3Mono48000", FIXTURE_MP3, 48000, 1, 1152},
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class SoundDecoderDecodes : public testing::TestWithParam<DecodeCase> {};

std::vector<float> DecodeAll(SoundDecoder& decoder) {
  std::vector<float> frames;
  std::vector<float> piece(2 * 1000);
  int got = 0;
  while ((got = decoder.Read(piece.data(), 1000)) > 0)
    frames.insert(frames.end(), piece.begin(), piece.begin() + 2 * got);
  return frames;
}

TEST_P(SoundDecoderDecodes, ToTheDeviceFormatWithTheRightLengthAndTone) {
  const DecodeCase& c = GetParam();
  TempFolder folder;
  const char* extension = c.format == FIXTURE_WAV ? "wav" : c.format == FIXTURE_OGG ? "ogg" : "mp3";
  const auto path = folder.Path() / (std::string("tone.") + extension);
  WriteToneFile(path, c.format, c.rate, c.channels, 2.0, 440.0);

  SoundDecoder decoder;
  ASSERT_TRUE(decoder.Open(path.string()));
  EXPECT_EQ(decoder.GetSourceRate(), c.rate);
  const std::vector<float> frames = DecodeAll(decoder);
  const int64_t count = static_cast<int64_t>(frames.size() / 2);
  EXPECT_NEAR(count, 88200, c.frameTolerance) << decoder.GetSourceFramesRead() << " of " << decoder.GetSourceFrames();
  EXPECT_EQ(decoder.Read(nullptr, 0), 0);

  EXPECT_NEAR(EstimateFrequency(frames, 0, 22050, 66150, 44100), 440.0, 1.0);
  EXPECT_NEAR(EstimateFrequency(frames, 1, 22050, 66150, 44100), 440.0, 1.0);
  for (size_t i = 22050; i < 66150; i += 997) EXPECT_FLOAT_EQ(frames[2 * i], frames[2 * i + 1]) << i;
}

// A seek lands in the right half of a file whose tone changes half way, leaves the rest of the
// file to read, and can go back again; the frames read still count from the file's start.
TEST_P(SoundDecoderDecodes, SeeksForwardAndBackBeforeReading) {
  const DecodeCase& c = GetParam();
  TempFolder folder;
  const char* extension = c.format == FIXTURE_WAV ? "wav" : c.format == FIXTURE_OGG ? "ogg" : "mp3";
  const auto path = folder.Path() / (std::string("tones.") + extension);
  WriteToneFile(path, c.format, c.rate, c.channels, 2.0, 440.0, 660.0);
  struct Seek {
    double seconds;
    double frequency;  // of the half second read from 0.1 s after it (an MP3 needs a moment)
  };
  for (const Seek& seek : {Seek{1.25, 660.0}, Seek{0.25, 440.0}}) {
    SoundDecoder decoder;
    ASSERT_TRUE(decoder.Open(path.string()));
    if (seek.seconds < 1) {
      std::vector<float> piece(2 * 4000);
      ASSERT_EQ(decoder.Read(piece.data(), 4000), 4000);  // a seek back after reading
      ASSERT_TRUE(decoder.SeekSeconds(1.5));
      ASSERT_EQ(decoder.Read(piece.data(), 4000), 4000);
    }
    ASSERT_TRUE(decoder.SeekSeconds(seek.seconds));
    const std::vector<float> frames = DecodeAll(decoder);
    EXPECT_NEAR(static_cast<double>(frames.size() / 2), (2.0 - seek.seconds) * 44100, c.frameTolerance + 1)
        << seek.seconds;
    EXPECT_NEAR(EstimateFrequency(frames, 0, 4410, 26460, 44100), seek.frequency, 2.0) << seek.seconds;
    EXPECT_NEAR(static_cast<double>(decoder.GetSourceFramesRead()) / c.rate, 2.0, 1152.0 / c.rate) << seek.seconds;
  }
  SoundDecoder closed;
  EXPECT_FALSE(closed.SeekSeconds(1.0));
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundDecoderDecodes, testing::ValuesIn(kDecodeCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SoundDecoder, ReportsWhyAFileCannotBeOpened) {
  TempFolder folder;
  const auto text = folder.Write("not a sound.mp3", "this is plain text, not audio");
  SoundDecoder decoder;
  EXPECT_FALSE(decoder.Open((folder.Path() / "missing.ogg").string()));
  EXPECT_EQ(decoder.GetErrorCode(), 2);
  EXPECT_FALSE(decoder.Open(text.string()));
  EXPECT_NE(decoder.GetErrorCode(), 0);
  EXPECT_EQ(decoder.Read(nullptr, 10), 0);
}

TEST(SoundDecoder, FindsGamePathsWithBackslashesAndOtherLetterCase) {
  TempFolder folder;
  WriteToneFile(folder.Path() / "Sounds" / "Beep.wav", FIXTURE_WAV, 44100, 1, 0.1, 1000.0);
  ScopedCurrentDirectory here(folder.Path());
  SoundDecoder decoder;
  EXPECT_TRUE(decoder.Open("sounds\\BEEP.WAV"));
}

}  // namespace

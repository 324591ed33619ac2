// The stretcher and the music reader: a stream played faster or slower keeps its pitch and lasts
// its length divided by the rate, a pitch shift keeps the length, the music starts where it
// should, the stretched sound has no clicks, and at 100% and +0 the frames are the decoder's
// own, bit for bit.
#include "sound/TimeStretcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sound/MusicReader.h"
#include "sound/SoundDecoder.h"
#include "sound/SoundFixtures.h"
#include "support/TestSupport.h"

namespace {

const int kRate = 44100;
const int kTenMilliseconds = kRate / 100;

// A sine tone of level 0.5 on both channels, after some silence.
class ToneSource : public FrameSource {
 public:
  ToneSource(double frequency, double seconds, double silentSeconds = 0)
      : m_fFrequency(frequency),
        m_iSilent(std::lround(silentSeconds * kRate)),
        m_iTotal(m_iSilent + std::lround(seconds * kRate)) {}
  int Read(float* out, int count) override {
    const int n = static_cast<int>(std::min<int64_t>(count, m_iTotal - m_iNext));
    for (int i = 0; i < n; ++i, ++m_iNext) {
      const int64_t t = m_iNext - m_iSilent;
      const float v = t < 0 ? 0.0f : 0.5f * static_cast<float>(std::sin(2 * M_PI * m_fFrequency * t / kRate));
      out[2 * i] = out[2 * i + 1] = v;
    }
    return n;
  }

 private:
  double m_fFrequency;
  int64_t m_iSilent, m_iTotal, m_iNext = 0;
};

// Everything a reader gives, in pieces of the decoder thread's size.
template <typename ReadFunction>
std::vector<float> ReadAll(ReadFunction read) {
  const int kPiece = 4096;
  std::vector<float> all;
  for (;;) {
    const size_t used = all.size();
    all.resize(used + 2 * kPiece);
    const int got = read(all.data() + used, kPiece);
    all.resize(used + 2 * static_cast<size_t>(got));
    if (got < kPiece) break;
  }
  return all;
}

std::vector<float> Stretch(double rate, double pitch, FrameSource&& source) {
  TimeStretcher stretcher(rate, pitch);
  auto all = ReadAll([&](float* out, int count) { return stretcher.Read(source, out, count); });
  float more[2];
  EXPECT_EQ(stretcher.Read(source, more, 1), 0) << "nothing after the end";
  return all;
}

size_t Frames(const std::vector<float>& stereo) { return stereo.size() / 2; }

// The largest step between neighbouring samples of one channel.
float LargestStep(const std::vector<float>& stereo, int channel) {
  float largest = 0;
  for (size_t i = 1; i < Frames(stereo); ++i)
    largest = std::max(largest, std::fabs(stereo[2 * i + channel] - stereo[2 * (i - 1) + channel]));
  return largest;
}

// A 60 s music file, written once for the length cases.
class SixtySecondFile : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_pFolder = new TempFolder;
    WriteToneFile(s_pFolder->Path() / "sixty.wav", FIXTURE_WAV, kRate, 2, 60.0, 440);
  }
  static void TearDownTestSuite() {
    delete s_pFolder;
    s_pFolder = nullptr;
  }
  static TempFolder* s_pFolder;
  ScopedCurrentDirectory here{s_pFolder->Path()};
};
TempFolder* SixtySecondFile::s_pFolder = nullptr;

TEST_F(SixtySecondFile, PlaysForItsLengthDividedByTheRate) {
  const struct { double rate, pitch, seconds; } cases[] = {{1.5, 0, 40.0}, {0.5, 0, 120.0}};
  for (const auto& c : cases) {
    MusicReader reader;
    ASSERT_TRUE(reader.Open("sixty.wav", c.rate, c.pitch));
    const auto frames = ReadAll([&](float* out, int count) { return reader.Read(out, count); });
    EXPECT_NEAR(static_cast<double>(Frames(frames)), c.seconds * kRate, kTenMilliseconds)
        << "rate " << c.rate << " pitch " << c.pitch;
    EXPECT_DOUBLE_EQ(reader.GetSecondsRead(), 60.0) << "the music's own length stays";
  }
}

// The stretcher's own delay is made up for: a tone after a second of silence sounds after
// 1 / rate seconds, not a few thousand frames late or early. The stretcher's window smears the
// onset a little, so it is taken where the tone reaches half its level.
TEST(TimeStretcherTest, TheMusicStartsWhereItsTimeFallsAtTheRate) {
  for (double rate : {0.5, 0.75, 1.5, 2.0}) {
    const auto out = Stretch(rate, 0, ToneSource(1000, 1.0, 1.0));
    size_t onset = 0;
    while (onset < Frames(out) && std::fabs(out[2 * onset]) < 0.25f) ++onset;
    EXPECT_NEAR(static_cast<double>(onset), kRate / rate, kTenMilliseconds) << "rate " << rate;
  }
}

// A shift alone is exact to 1 Hz; while the music is stretched as well the real-time stretcher
// lets the pitch wander by a few cents, which is held to 5 cents (0.3 %).
TEST(TimeStretcherTest, RateKeepsThePitchAndPitchShiftsBySemitones) {
  const double kFiveCents = 0.003;
  const struct {
    double rate, pitch, frequency, tolerance;
  } cases[] = {{1.0, 1.0, 1059.46, 1.0},
               {1.0, -1.5, 917.00, 1.0},
               {1.0, 0.5, 1029.30, 1.0},
               {1.5, 0.0, 1000.0, kFiveCents * 1000},
               {0.5, 0.0, 1000.0, kFiveCents * 1000},
               {2.0, 0.0, 1000.0, kFiveCents * 1000},
               {1.5, 1.0, 1059.46, kFiveCents * 1059.46}};
  for (const auto& c : cases) {
    const auto out = Stretch(c.rate, c.pitch, ToneSource(1000, 6.0));
    const size_t n = Frames(out);
    ASSERT_GT(n, static_cast<size_t>(kRate)) << c.rate;
    for (int channel : {0, 1})
      EXPECT_NEAR(EstimateFrequency(out, channel, n / 4, 3 * n / 4, kRate), c.frequency, c.tolerance)
          << "rate " << c.rate << " pitch " << c.pitch << " channel " << channel;
    EXPECT_NEAR(static_cast<double>(n), 6.0 * kRate / c.rate, kTenMilliseconds) << c.rate;
  }
}

TEST(TimeStretcherTest, AStretchedSineHasNoClicks) {
  const float unstretched = LargestStep(Stretch(1.0, 0.5, ToneSource(440, 4.0)), 0) / std::pow(2.0f, 0.5f / 12);
  const float reference = [] {
    std::vector<float> plain(2 * 4 * static_cast<size_t>(kRate));
    ToneSource(440, 4.0).Read(plain.data(), 4 * kRate);
    return LargestStep(plain, 0);
  }();
  EXPECT_NEAR(unstretched, reference, reference * 0.2f) << "the shifted tone itself is smooth";
  const struct { double rate, pitch; } cases[] = {{1.5, 0}, {0.5, 0}, {2.0, 0}, {0.75, 0}, {1.0, 1.0}, {1.5, -1.5}};
  for (const auto& c : cases) {
    const auto out = Stretch(c.rate, c.pitch, ToneSource(440, 4.0));
    for (int channel : {0, 1})
      EXPECT_LT(LargestStep(out, channel), 2 * reference) << "rate " << c.rate << " pitch " << c.pitch;
  }
}

// At 100% and +0 nothing stands between the decoder and the stream.
TEST(MusicReaderTest, AtFullRateAndNoPitchTheFramesAreTheDecodersOwn) {
  TempFolder folder;
  ScopedCurrentDirectory here{folder.Path()};
  WriteToneFile(folder.Path() / "stereo.wav", FIXTURE_WAV, kRate, 2, 1.5, 440);
  WriteToneFile(folder.Path() / "mono.ogg", FIXTURE_OGG, 22050, 1, 1.5, 330);
  for (const char* file : {"stereo.wav", "mono.ogg"}) {
    SoundDecoder decoder;
    ASSERT_TRUE(decoder.Open(file));
    const auto decoded = ReadAll([&](float* out, int count) { return decoder.Read(out, count); });
    MusicReader reader;
    ASSERT_TRUE(reader.Open(file, 1.0, 0.0));
    EXPECT_FALSE(reader.IsStretched());
    const auto played = ReadAll([&](float* out, int count) { return reader.Read(out, count); });
    ASSERT_EQ(played.size(), decoded.size()) << file;
    EXPECT_EQ(memcmp(played.data(), decoded.data(), played.size() * sizeof(float)), 0) << file;

    MusicReader fast;
    ASSERT_TRUE(fast.Open(file, 1.5, 0.0));
    EXPECT_TRUE(fast.IsStretched());
    EXPECT_NEAR(reader.GetSecondsRead(), 1.5, 1e-9);
  }
}

TEST(MusicReaderTest, AMissingFileFailsWithTheDecodersReason) {
  TempFolder folder;
  ScopedCurrentDirectory here{folder.Path()};
  MusicReader reader;
  EXPECT_FALSE(reader.Open("missing.ogg", 1.5, 0.0));
  EXPECT_EQ(reader.GetErrorCode(), 2);
  EXPECT_FALSE(reader.IsStretched());
}

}  // namespace

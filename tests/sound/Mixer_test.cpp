#include "sound/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "sound/RingBuffer.h"

namespace {

double g_fNow = 100.0;
double FakeClock() { return g_fNow; }

const int kBuffer = 512;
const double kFrame = 1.0 / 44100;

std::vector<float> Constant(int frames, float left, float right) {
  std::vector<float> v(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    v[2 * i] = left;
    v[2 * i + 1] = right;
  }
  return v;
}

class MixerTest : public testing::Test {
 protected:
  void SetUp() override { g_fNow = 100.0; }
  std::vector<float> Mix(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
  }
  void Feed(int frames, float value) {
    const auto v = Constant(frames, value, value);
    ASSERT_EQ(ring.Write(v.data(), frames), frames);
  }
  double Position() { return mixer.GetStreamPositionSeconds(7); }
  // One device callback, with the clock then on to when the next one is due.
  std::vector<float> Callback() {
    auto out = Mix(kBuffer);
    g_fNow += kBuffer * kFrame;
    return out;
  }

  Mixer mixer{kBuffer, &FakeClock};
  RingBuffer ring{1 << 16};
};

TEST_F(MixerTest, SilenceWhenNothingPlays) {
  for (float s : Mix(3000)) EXPECT_EQ(s, 0.0f);
}

TEST_F(MixerTest, SampleOverStreamSumsAndClips) {
  mixer.AddStream(7, &ring);
  Feed(2000, 0.25f);
  ASSERT_TRUE(mixer.PlayStream(7));
  const auto loud = Constant(100, 0.5f, 0.9f);
  const auto quiet = Constant(50, -0.125f, -0.125f);
  mixer.PlaySample(1, loud.data(), 100);
  mixer.PlaySample(2, quiet.data(), 50);
  const auto out = Mix(200);
  EXPECT_FLOAT_EQ(out[0], 0.25f + 0.5f - 0.125f);
  EXPECT_FLOAT_EQ(out[1], 1.0f);               // 0.25 + 0.9 - 0.125 clips
  EXPECT_FLOAT_EQ(out[2 * 60], 0.25f + 0.5f);  // the short sample has ended
  EXPECT_FLOAT_EQ(out[2 * 60 + 1], 1.0f);
  EXPECT_FLOAT_EQ(out[2 * 150], 0.25f);  // only the stream is left
  EXPECT_FLOAT_EQ(out[2 * 150 + 1], 0.25f);
  EXPECT_EQ(mixer.GetActiveVoices(), 0);
}

TEST_F(MixerTest, ClipsEachSampleToTheFullScale) {
  const auto up = Constant(10, 0.8f, -0.8f);
  mixer.PlaySample(1, up.data(), 10);
  mixer.PlaySample(1, up.data(), 10);
  const auto out = Mix(10);
  EXPECT_EQ(out[0], 1.0f);
  EXPECT_EQ(out[1], -1.0f);
}

TEST_F(MixerTest, StopSampleSilencesEveryVoiceOfThatSampleOnly) {
  const auto a = Constant(1000, 0.1f, 0.1f);
  const auto b = Constant(1000, 0.3f, 0.3f);
  mixer.PlaySample(1, a.data(), 1000);
  mixer.PlaySample(1, a.data(), 1000);
  mixer.PlaySample(2, b.data(), 1000);
  mixer.StopSample(1);
  EXPECT_EQ(mixer.GetActiveVoices(), 1);
  EXPECT_FLOAT_EQ(Mix(1)[0], 0.3f);
}

TEST_F(MixerTest, WithAllVoicesBusyTheOldestMakesWay) {
  std::vector<std::vector<float>> samples;
  for (int i = 0; i <= Mixer::kMaxVoices; ++i) samples.push_back(Constant(10, 0.0001f * (i + 1), 0));
  for (int i = 0; i <= Mixer::kMaxVoices; ++i) mixer.PlaySample(i + 1, samples[i].data(), 10);
  EXPECT_EQ(mixer.GetActiveVoices(), Mixer::kMaxVoices);
  float expected = 0;
  for (int i = 1; i <= Mixer::kMaxVoices; ++i) expected += 0.0001f * (i + 1);
  EXPECT_NEAR(Mix(1)[0], expected, 1e-5);
}

TEST_F(MixerTest, AStreamHoldsUntilItsFirstFrameReachesTheSpeaker) {
  mixer.AddStream(7, &ring);
  Feed(10000, 0.1f);
  EXPECT_EQ(Position(), 0.0);
  mixer.PlayStream(7);
  EXPECT_EQ(Position(), 0.0);  // nothing handed yet
  Mix(kBuffer);
  g_fNow += 300 * kFrame;
  EXPECT_EQ(Position(), 0.0);  // the speaker is still a buffer behind
  g_fNow += (kBuffer - 300) * kFrame;
  Mix(kBuffer);
  EXPECT_NEAR(Position(), 0.0, 1e-9);
  g_fNow += 200 * kFrame;
  EXPECT_NEAR(Position(), 200 * kFrame, 1e-9);
}

TEST_F(MixerTest, PauseFreezesThePositionAndPlayResumesWhereItWas) {
  mixer.AddStream(7, &ring);
  Feed(10000, 0.1f);
  mixer.PlayStream(7);
  Callback();
  Callback();
  g_fNow += 100 * kFrame;
  ASSERT_TRUE(mixer.PauseStream(7));
  const double paused = Position();
  EXPECT_NEAR(paused, (kBuffer + 100) * kFrame, 1e-9);
  const int readable = ring.GetReadableFrames();
  g_fNow -= 100 * kFrame;
  for (int i = 0; i < 10; ++i)
    for (float s : Callback()) ASSERT_EQ(s, 0.0f);
  EXPECT_EQ(ring.GetReadableFrames(), readable);  // a paused stream consumes nothing
  EXPECT_EQ(Position(), paused);

  // The frames the device still held at the pause are gone; the stream goes on from the first
  // frame it had not handed, once that reaches the speaker.
  mixer.PlayStream(7);
  EXPECT_EQ(Position(), paused);
  double last = paused;
  for (int i = 0; i < 6; ++i) {
    Mix(kBuffer);
    for (int step = 0; step < 4; ++step) {
      g_fNow += 128 * kFrame;
      const double now = Position();
      EXPECT_GE(now, last);
      last = now;
    }
  }
  EXPECT_NEAR(last, (2 + 5) * kBuffer * kFrame, 1e-9);
}

// Each frame of a stream played 1.5 times as fast stands for 1.5 frames of music: the position
// counts seconds of music and moves 1.5 s a second with the clock, smooth and monotonic.
TEST_F(MixerTest, AStreamAtARateCountsItsPositionInSecondsOfMusic) {
  const double kRate = 1.5;
  mixer.AddStream(7, &ring, kRate);
  Feed(10000, 0.1f);
  mixer.PlayStream(7);
  Callback();
  Callback();
  EXPECT_NEAR(Position(), kRate * kBuffer * kFrame, 1e-9);
  double last = Position();
  for (int step = 1; step <= 3; ++step) {
    g_fNow += 80 * kFrame;
    EXPECT_NEAR(Position(), kRate * (kBuffer + 80 * step) * kFrame, 1e-9);
    EXPECT_GT(Position(), last);
    last = Position();
  }
  mixer.PauseStream(7);
  g_fNow += 1.0;
  EXPECT_NEAR(Position(), kRate * (kBuffer + 240) * kFrame, 1e-9);
}

TEST_F(MixerTest, ADecoderThatFallsBehindGivesSilenceAndTheStreamCatchesUp) {
  mixer.AddStream(7, &ring);
  Feed(100, 0.5f);
  mixer.PlayStream(7);
  auto out = Callback();
  EXPECT_FLOAT_EQ(out[2 * 99], 0.5f);
  EXPECT_EQ(out[2 * 100], 0.0f);
  EXPECT_EQ(out[2 * 511 + 1], 0.0f);
  out = Callback();
  EXPECT_EQ(out[0], 0.0f);
  Callback();
  EXPECT_NEAR(Position(), 100 * kFrame, 1e-9);  // the position stays with the music
  Feed(kBuffer, 0.25f);
  out = Callback();
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[2 * 511], 0.25f);
  EXPECT_NEAR(Position(), 100 * kFrame, 1e-9);  // the speaker is a buffer behind
  g_fNow -= 100 * kFrame;
  EXPECT_NEAR(Position(), 100 * kFrame, 1e-9);
  Callback();
  Callback();
  EXPECT_NEAR(Position(), (100 + kBuffer) * kFrame, 1e-9);
}

TEST_F(MixerTest, AStreamAtItsEndStaysSilentAtItsLength) {
  mixer.AddStream(7, &ring);
  Feed(700, 0.5f);
  ring.MarkFinished();
  mixer.PlayStream(7);
  Callback();
  Callback();
  EXPECT_TRUE(ring.IsDrained());
  for (int i = 0; i < 4; ++i)
    for (float s : Callback()) EXPECT_EQ(s, 0.0f);
  EXPECT_NEAR(Position(), 700 * kFrame, 1e-9);
  g_fNow += 10.0;
  EXPECT_NEAR(Position(), 700 * kFrame, 1e-9);
  EXPECT_TRUE(mixer.PlayStream(7));
}

// A fade moves the volume a straight line over the frames played, holds at its target, waits
// through a pause, and a fade of no length sets the volume at once.
TEST_F(MixerTest, AFadeRampsTheStreamsVolumeOverThePlayedFrames) {
  mixer.AddStream(7, &ring);
  Feed(6000, 0.5f);
  ASSERT_TRUE(mixer.FadeStream(7, 0.0f, 1000 * kFrame));
  mixer.PlayStream(7);
  auto out = Mix(kBuffer);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_NEAR(out[2 * 250 + 1], 0.5f * 0.75f, 1e-4);
  EXPECT_NEAR(out[2 * 500], 0.25f, 1e-4);
  mixer.PauseStream(7);
  Mix(kBuffer);
  mixer.PlayStream(7);
  out = Mix(kBuffer);  // frames 512 on: the fade goes on where the pause held it
  EXPECT_NEAR(out[0], 0.5f * (1 - 512 / 1000.0f), 1e-4);
  EXPECT_NEAR(out[2 * 238], 0.5f * (1 - 750 / 1000.0f), 1e-4);
  EXPECT_EQ(out[2 * 500], 0.0f);
  out = Mix(kBuffer);
  for (float s : out) EXPECT_EQ(s, 0.0f) << "held at its target";
  ASSERT_TRUE(mixer.FadeStream(7, 0.5f, 0));
  out = Mix(kBuffer);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[2 * 511 + 1], 0.25f);
  ASSERT_TRUE(mixer.FadeStream(7, 1.0f, 100 * kFrame));  // and up again
  out = Mix(kBuffer);
  EXPECT_NEAR(out[2 * 50], 0.5f * 0.75f, 1e-4);
  EXPECT_FLOAT_EQ(out[2 * 200], 0.5f);
  EXPECT_FALSE(mixer.FadeStream(8, 0.0f, 1.0));
}

TEST_F(MixerTest, UnknownAndRemovedStreamsAreRefused) {
  EXPECT_FALSE(mixer.PlayStream(7));
  EXPECT_FALSE(mixer.PauseStream(7));
  EXPECT_EQ(Position(), 0.0);
  mixer.AddStream(7, &ring);
  Feed(5000, 0.5f);
  mixer.PlayStream(7);
  Mix(kBuffer);
  Mix(kBuffer);
  mixer.RemoveStream(7);
  EXPECT_FALSE(mixer.PlayStream(7));
  EXPECT_EQ(Position(), 0.0);
  for (float s : Mix(kBuffer)) EXPECT_EQ(s, 0.0f);
}

// The device clock under a schedule of callbacks: callback k is due at k buffers after the
// start and comes up to fLateMs late (never early), the way a busy audio thread wakes up. The
// speaker plays at exactly the nominal rate from the first due time, latencyFrames behind the
// frames handed before each callback.
struct CallbackSchedule {
  const char* sName;
  double fLateMs;      // the most a callback comes late (pseudo-random below it)
  int iEveryNth;       // only every nth callback is late (1: any of them)
  int iLatencyFrames;  // the output latency the mixer is told
  double fCreepPpm;    // the device runs faster than the clock by so much (its callbacks too)
  double fMaxErrorMs;  // the most the position may stray from the speaker's frame once settled
};

class DeviceClock : public testing::TestWithParam<CallbackSchedule> {};

TEST_P(DeviceClock, IsSmoothMonotonicAndStaysOnTheSpeakerForAWholeSong) {
  const CallbackSchedule& schedule = GetParam();
  const double kStart = 100.0, kSeconds = 95.0, kStep = 0.25e-3, kPeriod = kBuffer * kFrame;
  Mixer mixer(kBuffer, &FakeClock, schedule.iLatencyFrames);
  RingBuffer ring(1 << 14);
  const auto silence = Constant(4096, 0.0f, 0.0f);
  mixer.AddStream(7, &ring);
  mixer.PlayStream(7);
  std::vector<float> out(2 * kBuffer);
  uint32_t seed = 12345;
  auto lateness = [&](int k) {
    seed = seed * 1664525u + 1013904223u;
    return k % schedule.iEveryNth == 0 ? schedule.fLateMs * 1e-3 * (seed >> 8) / double(1 << 24) : 0.0;
  };
  int k = 0;
  double nextCallback = kStart + lateness(0);
  double last = -1, worst = 0, lastError = 0;
  for (double t = kStart; t < kStart + kSeconds; t += kStep) {
    while (nextCallback <= t) {
      while (ring.GetWritableFrames() >= 4096) ring.Write(silence.data(), 4096);
      g_fNow = nextCallback;
      mixer.Mix(out.data(), kBuffer);
      ++k;
      nextCallback = kStart + k * kPeriod * (1 - schedule.fCreepPpm * 1e-6) + lateness(k);
    }
    g_fNow = t;
    const double now = mixer.GetStreamPositionSecondsAt(7, t);
    const double truth =
        std::max(0.0, (t - kStart) / (1 - schedule.fCreepPpm * 1e-6) - schedule.iLatencyFrames * kFrame);
    EXPECT_EQ(mixer.GetStreamPositionSeconds(7), now);
    if (t > kStart + 1.0) {
      // Never back, never a step: each step of the clock moves the music by nearly as much.
      ASSERT_GE(now - last, kStep * 0.94) << schedule.sName << " at " << t - kStart;
      ASSERT_LE(now - last, kStep * 1.06) << schedule.sName << " at " << t - kStart;
      worst = std::max(worst, std::abs(now - truth));
      lastError = now - truth;
    }
    last = now;
  }
  RecordProperty("worst_error_ms", std::to_string(worst * 1e3));
  RecordProperty("end_error_ms", std::to_string(lastError * 1e3));
  EXPECT_LE(worst * 1e3, schedule.fMaxErrorMs) << schedule.sName;
  EXPECT_LE(std::abs(lastError) * 1e3, schedule.fMaxErrorMs) << schedule.sName << ": drift by the end";
  // An instant a moment ago reads the music of that moment.
  const double t = kStart + kSeconds;
  EXPECT_NEAR(mixer.GetStreamPositionSecondsAt(7, t) - mixer.GetStreamPositionSecondsAt(7, t - 0.004), 0.004,
              0.004 * 0.06);
}

INSTANTIATE_TEST_SUITE_P(Schedules, DeviceClock,
                         testing::Values(CallbackSchedule{"on time", 0, 1, kBuffer, 0, 1e-6},
                                         CallbackSchedule{"on time, no latency", 0, 1, 0, 0, 1e-6},
                                         CallbackSchedule{"on time, long latency", 0, 1, 3000, 0, 1e-6},
                                         CallbackSchedule{"quiet", 0.3, 1, kBuffer, 0, 0.3},
                                         CallbackSchedule{"busy", 4.0, 1, kBuffer, 0, 1.5},
                                         CallbackSchedule{"odd late one", 5.0, 37, kBuffer, 0, 0.5},
                                         CallbackSchedule{"fast device", 0.3, 1, kBuffer, 160, 3.2},
                                         CallbackSchedule{"slow device", 0.3, 1, kBuffer, -50, 3.2}),
                         [](const testing::TestParamInfo<CallbackSchedule>& schedule) {
                           std::string name = schedule.param.sName;
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// The device clock fed by a sound server's latency reports: the speaker starts playing two
// callbacks and fStartMs after the first callback (the server's prebuffer), then runs fCreepPpm
// fast; the
// callbacks come every fPeriodFrames, up to fLateMs late, and each reports the frames handed
// less the speaker's frame then, give or take fNoiseUs. The position must be on the speaker
// from its first heard frame on, and never move back.
struct MeasuredSchedule {
  const char* sName;
  int iPeriodFrames;
  double fLateMs;
  double fStartMs;
  double fCreepPpm;
  double fNoiseUs;
  double fMaxErrorMs;  // the most the position may stray from the speaker's frame
};

class MeasuredDeviceClock : public testing::TestWithParam<MeasuredSchedule> {};

TEST_P(MeasuredDeviceClock, IsOnTheSpeakerFromTheFirstFrameHeardAndFollowsItsRate) {
  const MeasuredSchedule& schedule = GetParam();
  const double kStart = 100.0, kSeconds = 60.0, kStep = 0.25e-3;
  const double kPeriod = schedule.iPeriodFrames * kFrame, kRatio = 1 + schedule.fCreepPpm * 1e-6;
  const double kHeardFrom = kStart + 2 * kPeriod + schedule.fStartMs * 1e-3;
  Mixer mixer(schedule.iPeriodFrames, &FakeClock, 320);
  RingBuffer ring(1 << 14);
  const auto silence = Constant(4096, 0.0f, 0.0f);
  mixer.AddStream(7, &ring);
  mixer.PlayStream(7);
  std::vector<float> out(2 * static_cast<size_t>(schedule.iPeriodFrames));
  uint32_t seed = 777;
  auto random = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / double(1 << 24);
  };
  auto speaker = [&](double t) { return std::max(0.0, (t - kHeardFrom) * kRatio * 44100); };
  int k = 0;
  int64_t handed = 0;
  double nextCallback = kStart;
  double last = -1, worst = 0, worstAfterOneSecond = 0;
  for (double t = kStart; t < kStart + kSeconds; t += kStep) {
    while (nextCallback <= t) {
      while (ring.GetWritableFrames() >= 4096) ring.Write(silence.data(), 4096);
      g_fNow = nextCallback;
      const double unheard = static_cast<double>(handed) - speaker(nextCallback) +
                             schedule.fNoiseUs * 1e-6 * 44100 * (2 * random() - 1);
      mixer.MixMeasured(out.data(), schedule.iPeriodFrames, unheard);
      handed += schedule.iPeriodFrames;
      ++k;
      nextCallback = kStart + k * kPeriod / kRatio + schedule.fLateMs * 1e-3 * random();
    }
    g_fNow = t;
    const double now = mixer.GetStreamPositionSecondsAt(7, t);
    EXPECT_EQ(mixer.GetStreamPositionSeconds(7), now);
    ASSERT_GE(now, last) << schedule.sName << " at " << t - kStart;
    last = now;
    // From a callback after the first frame is heard.
    if (t < kHeardFrom + kPeriod + schedule.fLateMs * 1e-3) continue;
    const double error = std::abs(now - speaker(t) * kFrame);
    worst = std::max(worst, error);
    if (t > kStart + 1.0) worstAfterOneSecond = std::max(worstAfterOneSecond, error);
  }
  RecordProperty("worst_error_ms", std::to_string(worst * 1e3));
  EXPECT_LE(worst * 1e3, schedule.fMaxErrorMs) << schedule.sName;
  EXPECT_LE(worstAfterOneSecond * 1e3, schedule.fMaxErrorMs / 2) << schedule.sName << ": after a second";
}

INSTANTIATE_TEST_SUITE_P(Reports, MeasuredDeviceClock,
                         testing::Values(MeasuredSchedule{"exact", 1024, 0, 0, 0, 0, 0.01},
                                         MeasuredSchedule{"late callbacks", 1024, 4.0, 0, 0, 0, 0.01},
                                         MeasuredSchedule{"noisy reports", 256, 1.0, 0, 0, 50, 0.1},
                                         MeasuredSchedule{"prebuffered start", 256, 1.0, 23, 0, 20, 0.1},
                                         MeasuredSchedule{"fast device", 256, 1.0, 0, 170, 20, 0.1},
                                         MeasuredSchedule{"slow device", 1024, 2.0, 40, -170, 20, 0.1}),
                         [](const testing::TestParamInfo<MeasuredSchedule>& schedule) {
                           std::string name = schedule.param.sName;
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST_F(MixerTest, AStalledDeviceHoldsThePositionAndGoesOnWhenItCallsAgain) {
  mixer.AddStream(7, &ring);
  Feed(30000, 0.1f);
  mixer.PlayStream(7);
  for (int i = 0; i < 20; ++i) {
    Mix(kBuffer);
    g_fNow += kBuffer * kFrame;
  }
  // 20 callbacks handed 20 buffers; the speaker is one buffer behind, and the clock may run at
  // most a buffer and a half past the last callback.
  const double held = (19 + 1.5) * kBuffer * kFrame - kBuffer * kFrame;
  g_fNow += 10.0;
  EXPECT_NEAR(Position(), held, 1e-9);
  g_fNow += 10.0;
  EXPECT_NEAR(Position(), held, 1e-9);
  // The device calls again: the speaker starts again half a buffer behind where the clock
  // held, so the position holds until it gets there, then goes on with the speaker.
  Mix(kBuffer);
  EXPECT_NEAR(Position(), held, 1e-9);
  g_fNow += kBuffer / 2 * kFrame;
  EXPECT_NEAR(Position(), held, 1e-9);
  g_fNow += 100 * kFrame;
  EXPECT_NEAR(Position(), held + 100 * kFrame, 1e-9);
  g_fNow += (kBuffer / 2 - 100) * kFrame;
  for (int i = 0; i < 200; ++i) {
    Feed(kBuffer, 0.1f);
    Callback();
  }
  // A buffer's time after the last callback, everything handed before it less the latency.
  EXPECT_NEAR(Position(), (20 + 1 + 200 - 1) * kBuffer * kFrame, 0.1e-3);
}

TEST(RingBuffer, WrapsAroundAndRefusesWhatDoesNotFit) {
  RingBuffer ring(8);
  std::vector<float> in(2 * 12), out(2 * 12);
  for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<float>(i);
  EXPECT_EQ(ring.Write(in.data(), 6), 6);
  EXPECT_EQ(ring.Read(out.data(), 4), 4);
  EXPECT_EQ(ring.Write(in.data() + 12, 12), 6);  // 2 left + 6 new fill all 8
  EXPECT_EQ(ring.GetWritableFrames(), 0);
  EXPECT_EQ(ring.Read(out.data(), 12), 8);
  EXPECT_EQ(out[0], in[8]);       // the frames left from the first write
  EXPECT_EQ(out[2 * 2], in[12]);  // then the new ones, across the wrap
  EXPECT_EQ(out[2 * 7 + 1], in[12 + 2 * 5 + 1]);
  EXPECT_FALSE(ring.IsDrained());
  ring.MarkFinished();
  EXPECT_TRUE(ring.IsDrained());
}

TEST(RingBuffer, OneWriterThreadAndOneReaderSeeEveryFrameInOrder) {
  RingBuffer ring(256);
  const int kTotal = 200000;
  std::thread writer([&] {
    float frames[2 * 100];
    for (int next = 0; next < kTotal;) {
      const int count = std::min(100, kTotal - next);
      for (int i = 0; i < count; ++i) frames[2 * i] = frames[2 * i + 1] = static_cast<float>(next + i);
      int done = 0;
      while (done < count) done += ring.Write(frames + 2 * done, count - done);
      next += count;
    }
    ring.MarkFinished();
  });
  float out[2 * 77];
  int expected = 0;
  bool bInOrder = true;
  while (!ring.IsDrained()) {
    const int got = ring.Read(out, 77);
    for (int i = 0; i < got; ++i, ++expected)
      if (out[2 * i] != expected || out[2 * i + 1] != expected) bInOrder = false;
  }
  writer.join();
  EXPECT_TRUE(bInOrder);
  EXPECT_EQ(expected, kTotal);
}

}  // namespace

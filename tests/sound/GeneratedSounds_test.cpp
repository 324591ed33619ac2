// The sounds and music that the asset generator writes into the program folder.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sound/SoundDecoder.h"
#include "sound/SoundDevice.h"
#include "sound/SoundSet.h"
#include "support/TestSupport.h"

namespace {

class GeneratedSoundsTest : public testing::Test {
 protected:
  ScopedAudio audio;
  ScopedCurrentDirectory here{KOBALTRIX_GAME_DIR};
};

TEST_F(GeneratedSoundsTest, EverySoundSetHasSeveralLoadableSounds) {
  const struct {
    const char* file;
    int minimum;
  } sets[] = {
      {"SoundSets\\change.sound", 2}, {"SoundSets\\select.sound", 2},        {"SoundSets\\song comment.sound", 3},
      {"SoundSets\\result.sound", 3}, {"SoundSets\\encouragement.sound", 3}, {"SoundSets\\good.sound", 3},
      {"SoundSets\\bad.sound", 3},    {"SoundSets\\cleared.sound", 3},       {"SoundSets\\failed.sound", 3}};
  for (const auto& s : sets) {
    SoundSet set;
    set.LoadFromSoundSetFile(s.file);
    EXPECT_GE(set.GetNumSounds(), s.minimum) << s.file;
    set.PlayRandom();
  }
}

TEST_F(GeneratedSoundsTest, TheFixedSoundsLoad) {
  for (const char* file : {"Sounds\\next.mp3", "Sounds\\back.mp3", "Sounds\\change.mp3", "Sounds\\Failed Close.mp3",
                           "Sounds\\Title Call.mp3"}) {
    const HSAMPLE sample = AUDIO->LoadSound(file);
    AUDIO->PlaySound(sample);
    AUDIO->UnloadSound(sample);
  }
  const HSTREAM intro = AUDIO->LoadStream("Sounds\\CD Cover music.mp3");
  EXPECT_GT(AUDIO->GetStreamLengthSeconds(intro), 20.0f);
  AUDIO->UnloadStream(intro);
}

struct DemoSong {
  const char* stem;
  double fFirstBeat;  // seconds
  double fLength;     // seconds
};

// The timings the step patterns are written against (see tools/assetgen/Music.cpp).
const DemoSong kDemoSongs[] = {
    {"DWIs\\Kobaltrix Demo\\Cobalt Sunrise\\Cobalt Sunrise", 0.5, 0.5 + 152 * 60.0 / 96 + 2},
    {"DWIs\\Kobaltrix Demo\\Neon Circuit\\Neon Circuit", 0.25, 0.25 + 208 * 60.0 / 128 + 2},
    {"DWIs\\Kobaltrix Demo\\Overdrive Run\\Overdrive Run", 0.3, 0.3 + 160 * 60.0 / 150 + 1.6 + 80 * 60.0 / 180 + 2},
};

// Seconds until the first sample louder than the threshold, from the first two seconds.
double FirstSound(SoundDecoder& decoder) {
  std::vector<float> frames(2 * 88200);
  const int got = decoder.Read(frames.data(), 88200);
  for (int i = 0; i < 2 * got; ++i)
    if (std::fabs(frames[i]) > 0.02f) return (i / 2) / 44100.0;
  return -1;
}

// The timing screen takes its beats from the click track's position: every click must start on
// its beat's very frame (1 s, then every 0.5 s), with silence before the first.
TEST_F(GeneratedSoundsTest, TheClickTrackClicksOnEveryBeatAt120BPM) {
  SoundDecoder decoder;
  ASSERT_TRUE(decoder.Open("Sounds\\Calibration clicks.ogg"));
  std::vector<float> frames(2 * 44100 * 40);
  const int got = decoder.Read(frames.data(), 44100 * 40);
  std::vector<double> onsets;
  for (int i = 0; i < got; ++i) {
    const bool bLoud = std::fabs(frames[2 * i]) > 0.3f;
    if (bLoud && (onsets.empty() || i / 44100.0 > onsets.back() + 0.25)) onsets.push_back(i / 44100.0);
  }
  ASSERT_GE(onsets.size(), 64u);
  for (size_t k = 0; k < onsets.size(); ++k) EXPECT_NEAR(onsets[k], 1.0 + 0.5 * static_cast<double>(k), 0.5e-3) << k;
}

TEST_F(GeneratedSoundsTest, DemoMusicStartsOnItsFirstBeatAndHasItsLength) {
  for (const DemoSong& song : kDemoSongs) {
    for (const char* extension : {".mp3", ".ogg"}) {
      const std::string path = std::string(song.stem) + extension;
      SoundDecoder decoder;
      ASSERT_TRUE(decoder.Open(path)) << path;
      EXPECT_GE(song.fLength, 90.0);
      EXPECT_NEAR(static_cast<double>(decoder.GetSourceFrames()) / decoder.GetSourceRate(), song.fLength,
                  1152.0 / 44100)
          << path;
      EXPECT_NEAR(FirstSound(decoder), song.fFirstBeat, 0.004) << path;
    }
  }
}

// Mean power in dB of the left channel over [from, to) seconds.
double PowerDb(const std::vector<float>& frames, double from, double to) {
  const size_t first = static_cast<size_t>(from * 44100), last = static_cast<size_t>(to * 44100);
  double sum = 0;
  for (size_t i = first; i < last; ++i) sum += frames[2 * i] * frames[2 * i];
  return 10 * std::log10(sum / static_cast<double>(last - first) + 1e-12);
}

// Beats with a kick on them, where the tempo map says they are: across the tempo change and the
// stop too. The beat is clearly louder than the moment just before it.
TEST_F(GeneratedSoundsTest, DemoMusicBeatsLandWhereTheTempoMapPutsThem) {
  const struct {
    const char* stem;
    double fSeconds;
  } beats[] = {
      {kDemoSongs[0].stem, 0.5 + 32 * 60.0 / 96},
      {kDemoSongs[0].stem, 0.5 + 112 * 60.0 / 96},
      {kDemoSongs[1].stem, 0.25 + 120 * 60.0 / 128},
      {kDemoSongs[2].stem, 0.3 + 100 * 60.0 / 150 + 1.6},                    // after the stop
      {kDemoSongs[2].stem, 0.3 + 160 * 60.0 / 150 + 1.6 + 40 * 60.0 / 180},  // 40 beats into 180 BPM
  };
  for (const auto& beat : beats) {
    for (const char* extension : {".mp3", ".ogg"}) {
      const std::string path = std::string(beat.stem) + extension;
      SoundDecoder decoder;
      ASSERT_TRUE(decoder.Open(path));
      const int frames = static_cast<int>((beat.fSeconds + 0.1) * 44100);
      std::vector<float> music(2 * static_cast<size_t>(frames));
      ASSERT_EQ(decoder.Read(music.data(), frames), frames);
      const double before = PowerDb(music, beat.fSeconds - 0.015, beat.fSeconds - 0.005);
      const double on = PowerDb(music, beat.fSeconds, beat.fSeconds + 0.010);
      EXPECT_GT(on, before + 6) << path << " at " << beat.fSeconds << " s";
    }
  }
}

}  // namespace

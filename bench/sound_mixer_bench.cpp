// The mixer's cost per device callback with one stream and 16 samples playing; one callback
// covers 1024 frames (the device buffer), 23220 microseconds of sound, so the time per
// iteration over 23220 us is the share of the callback's real time. The stream's ring is refilled inside the loop, as
// the decoder would.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/Clock.h"
#include "sound/Mixer.h"
#include "sound/RingBuffer.h"

namespace {

const int kCallbackFrames = 1024;

std::vector<float> Tone(int frames, double frequency) {
  std::vector<float> v(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i)
    v[2 * i] = v[2 * i + 1] = 0.05f * static_cast<float>(std::sin(frequency * i / 7018.0));
  return v;
}

void BM_MixOneStreamAndSixteenSamples(benchmark::State& state) {
  Mixer mixer(kCallbackFrames, &ClockSeconds);
  RingBuffer ring(1 << 16);
  const std::vector<float> music = Tone(kCallbackFrames, 220);
  const int sampleFrames = 44100 * 10;
  std::vector<std::vector<float>> samples;
  for (int i = 0; i < 16; ++i) samples.push_back(Tone(sampleFrames, 300 + 40 * i));
  mixer.AddStream(1, &ring);
  mixer.PlayStream(1);
  std::vector<float> out(kCallbackFrames * 2);
  for (auto _ : state) {
    if (mixer.GetActiveVoices() < 16) {
      mixer.StopSample(2);
      for (int i = 0; i < 16; ++i) mixer.PlaySample(2, samples[i].data(), sampleFrames);
    }
    ring.Write(music.data(), kCallbackFrames);
    mixer.Mix(out.data(), kCallbackFrames);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixOneStreamAndSixteenSamples);

}  // namespace

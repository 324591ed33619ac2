// What one actor costs per frame (update with a tween and an effect; the world transform of a
// draw), and what decoding a 512 x 512 picture costs when a screen loads its textures.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "graphics/RecordingDevice.h"
#include "graphics/TarnScreen.h"
#include "platform/ImageDecoder.h"
#include "support/PictureFiles.h"

namespace {

// The picture's width and height, shared by the generator, both encoders and the byte rate of the
// decode benchmark, so they change together.
const int kSide = 512;

class BenchActor : public Actor {
 public:
  void Draw() override {
    // The matrix BeginDraw returns has to be kept until the strip is drawn, because EndDraw takes
    // it back.
    const Matrix enclosing = BeginDraw();
    ColorRGBA colors[4], glow;
    GetDrawColors(colors, glow);
    // A unit quad centred on the origin; the vertices go left, left, right, right as a strip
    // needs, which is why the colours are taken in the order 2, 0, 3, 1.
    const Vertex strip[4] = {{-0.5f, 0.5f, 0, ColorToARGB(colors[2]), 0, 1},
                             {-0.5f, -0.5f, 0, ColorToARGB(colors[0]), 0, 0},
                             {0.5f, 0.5f, 0, ColorToARGB(colors[3]), 1, 1},
                             {0.5f, -0.5f, 0, ColorToARGB(colors[1]), 1, 0}};
    SCREEN->GetDevice().DrawStrip(strip);
    EndDraw(enclosing);
  }
};

// A picture with some detail in it, so the compressors have work to do.
std::vector<uint8_t> Picture() {
  std::vector<uint8_t> rgba(static_cast<size_t>(kSide) * kSide * 4);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * kSide + x) * 4];
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      // The cast keeps the low eight bits, so the product wraps into bands: at x = y = 200, 40000
      // >> 6 is 625, stored as 113.
      p[2] = static_cast<uint8_t>((x * y) >> 6);
      p[3] = static_cast<uint8_t>(x ^ y);
    }
  return rgba;
}

std::string EncodePng(const std::vector<uint8_t>& rgba) {
  return MakePng(kSide, kSide, PNG_COLOR_TYPE_RGB_ALPHA, 8, rgba);
}

std::string EncodeJpeg(const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> rgb;
  rgb.reserve(rgba.size() / 4 * 3);
  // Copies three bytes of each four, dropping alpha, since the JPEG is made with three channels.
  for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), rgba.begin() + i, rgba.begin() + i + 3);
  return MakeJpeg(kSide, kSide, 3, rgb, 90);
}

void BM_ActorUpdateTweenAndGlowPulse(benchmark::State& state) {
  BenchActor actor;
  actor.SetEffectGlowPulse(2.0f, {1, 1, 1, 1}, {0, 0, 0, 0});
  for (auto _ : state) {
    // A one-second tween lasts about 50 updates of 0.02, so a new one starts whenever none is
    // left, heading for the other side.
    if (actor.GetTweenType() == TweenNone) {
      actor.StartTween(1.0f, TweenDecelerate);
      actor.SetTargetXY(actor.GetX() > 0 ? 0.0f : 640.0f, 240.0f);
    }
    actor.Update(0.02f);
    benchmark::DoNotOptimize(actor.GetX());
  }
}
BENCHMARK(BM_ActorUpdateTweenAndGlowPulse);

void BM_ActorDrawRocking(benchmark::State& state) {
  RecordingDevice device;
  // Draw reaches the device through SCREEN, so it must be set before the loop.
  SCREEN = new TarnScreen(device);
  BenchActor actor;
  actor.SetEffectRock(0.2f, 2.0f);
  for (auto _ : state) {
    actor.Draw();
    // Keeps the recorded strips from growing with the iteration count; the occasional clearing is
    // timed too.
    if (device.GetStrips().size() > 1000) device.ClearStrips();
  }
  delete SCREEN;
  SCREEN = nullptr;
}
BENCHMARK(BM_ActorDrawRocking);

void BM_Decode(benchmark::State& state, const std::string& bytes) {
  for (auto _ : state) {
    // Declared inside the loop, so allocating and freeing the pixels counts as part of each
    // decode.
    DecodedImage image;
    std::string sError;
    if (!DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, sError))
      state.SkipWithError(sError.c_str());
    benchmark::DoNotOptimize(image.pixels.data());
  }
  // Counts decoded RGBA bytes, 1,048,576 per picture, not the compressed input, so the PNG and
  // JPEG rates compare directly.
  state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}
// The picture is generated and encoded before the timed loop begins, and the temporary string
// outlives the call that refers to it.
BENCHMARK_CAPTURE(BM_Decode, png_512, EncodePng(Picture()))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, jpeg_512, EncodeJpeg(Picture()))->Unit(benchmark::kMillisecond);

}  // namespace

#include "sound/TimeStretcher.h"

#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const int kBlockFrames = 4096;  // the most frames given to or taken from the stretcher at once

// Real-time processing on the calling thread only; channels processed together keep the
// stereo image where both channels carry the same sound.
const RubberBand::RubberBandStretcher::Options kOptions =
    RubberBand::RubberBandStretcher::OptionProcessRealTime | RubberBand::RubberBandStretcher::OptionThreadingNever |
    RubberBand::RubberBandStretcher::OptionEngineFaster | RubberBand::RubberBandStretcher::OptionChannelsTogether;

}  // namespace

struct TimeStretcher::Impl {
  double fRate;
  double fPitchSemitones;
  RubberBand::RubberBandStretcher stretcher;
  std::vector<float> left, right, interleaved;
  float* channels[2];
  int64_t iPadLeft;    // silent frames still to give before the music
  int64_t iDelayLeft;  // output frames still to drop before the music's first frame
  int64_t iSourceFrames = 0;
  bool bSourceEnded = false;
  int64_t iTotalFrames = 0;  // the output length, known once the source has ended
  int64_t iDelivered = 0;

  Impl(double rate, double pitchSemitones)
      : fRate(rate),
        fPitchSemitones(pitchSemitones),
        stretcher(kDeviceRate, 2, kOptions, 1.0 / rate, std::pow(2.0, pitchSemitones / 12.0)),
        left(kBlockFrames),
        right(kBlockFrames),
        interleaved(2 * static_cast<size_t>(kBlockFrames)),
        channels{left.data(), right.data()} {
    stretcher.setMaxProcessSize(kBlockFrames);
    iPadLeft = static_cast<int64_t>(stretcher.getPreferredStartPad());
    iDelayLeft = static_cast<int64_t>(stretcher.getStartDelay());
  }

  // Gives the stretcher what it asks for next: the start padding, then the music, then silence
  // for as long as the end of the music is still inside the stretcher.
  void Feed(FrameSource& source) {
    int n = static_cast<int>(std::clamp<size_t>(stretcher.getSamplesRequired(), 1, kBlockFrames));
    int got = 0;
    if (iPadLeft > 0) {
      n = static_cast<int>(std::min<int64_t>(n, iPadLeft));
      iPadLeft -= n;
    } else if (!bSourceEnded) {
      got = source.Read(interleaved.data(), n);
      for (int i = 0; i < got; ++i) {
        left[i] = interleaved[2 * i];
        right[i] = interleaved[2 * i + 1];
      }
      iSourceFrames += got;
      if (got < n) {
        bSourceEnded = true;
        iTotalFrames = static_cast<int64_t>(std::floor(static_cast<double>(iSourceFrames) / fRate));
      }
    }
    std::fill(left.begin() + got, left.begin() + n, 0.0f);
    std::fill(right.begin() + got, right.begin() + n, 0.0f);
    stretcher.process(channels, static_cast<size_t>(n), false);
  }

  int Read(FrameSource& source, float* out, int count) {
    int written = 0;
    while (written < count) {
      int64_t wanted = count - written;
      if (bSourceEnded) wanted = std::min(wanted, iTotalFrames - iDelivered);
      if (wanted <= 0) break;
      const int available = stretcher.available();
      if (available <= 0) {
        Feed(source);
        continue;
      }
      const int64_t limit = iDelayLeft > 0 ? iDelayLeft : wanted;
      const size_t n = std::min<size_t>(
          {static_cast<size_t>(available), static_cast<size_t>(kBlockFrames), static_cast<size_t>(limit)});
      const int got = static_cast<int>(stretcher.retrieve(channels, n));
      if (iDelayLeft > 0) {
        iDelayLeft -= got;
        continue;
      }
      float* target = out + 2 * static_cast<size_t>(written);
      for (int i = 0; i < got; ++i) {
        target[2 * i] = left[i];
        target[2 * i + 1] = right[i];
      }
      written += got;
      iDelivered += got;
    }
    return written;
  }
};

TimeStretcher::TimeStretcher(double rate, double pitchSemitones)
    : m_pImpl(std::make_unique<Impl>(rate, pitchSemitones)) {}

TimeStretcher::~TimeStretcher() = default;

int TimeStretcher::Read(FrameSource& source, float* out, int count) {
  return count <= 0 ? 0 : m_pImpl->Read(source, out, count);
}

double TimeStretcher::GetRate() const { return m_pImpl->fRate; }
double TimeStretcher::GetPitchSemitones() const { return m_pImpl->fPitchSemitones; }

// kobaltrix_heard_offsets: judges each press of a play against what was heard when it came.
//   kobaltrix_heard_offsets MUSIC_FILE RECORDING TRACE
//   kobaltrix_heard_offsets onset RECORDING AFTER LEVEL
// The second form prints the play time of the first frame played after the instant AFTER (on
// CLOCK_MONOTONIC) whose left sample reaches LEVEL (a click that starts at full level on its
// frame), as the recording holds it so far; exits 1 when there is none yet.
//   kobaltrix_heard_offsets rate RECORDING
// prints how much faster than the clock the sink has played so far, in parts per million.
// RECORDING: the prefix of kobaltrix_sound_recorder's files. The recording holds the music file's
// own frames (played at its own rate) from some frame on: the music frame heard at each instant
// is found by matching the recording, sample for sample, with the file around each press. For
// each "press" line of the game's trace, the song time the game judged minus the song time
// heard at the press's stamp is the figure: 0 for a game whose clock is on the speaker.
// Prints "heard <n> mean <ms> sd <ms> p99 <|ms|> min <ms> max <ms> rate <ppm> fit <ms>": fit is
// the worst distance of the recorder's stamps from their line, and rate how much faster than
// the clock the sink plays; exits 1 when no press could be placed.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const double kRate = 44100;
const long kWindow = 4096;      // frames matched around a press
const long kWideSearch = 22050;  // the first press: half a second either way
const long kNearSearch = 2048;   // later ones: near the lag before (an underrun moves it)
const double kMatched = 1e-3;    // the least residual energy share of a true match

std::vector<float> ReadMusic(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr || info.samplerate != static_cast<int>(kRate)) {
    fprintf(stderr, "FAIL: cannot read %s at %g Hz\n", path.c_str(), kRate);
    exit(1);
  }
  std::vector<float> frames(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  frames.resize(static_cast<size_t>(sf_readf_float(file, frames.data(), info.frames) * info.channels));
  sf_close(file);
  std::vector<float> left(frames.size() / static_cast<size_t>(info.channels));
  for (size_t i = 0; i < left.size(); ++i) left[i] = frames[i * static_cast<size_t>(info.channels)];
  return left;
}

std::vector<float> ReadRecording(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<float> left;
  float frame[2];
  while (in.read(reinterpret_cast<char*>(frame), sizeof(frame))) left.push_back(frame[0]);
  return left;
}

struct Stamp {
  double fFrame;
  double fTime;
};

// The line through the stamps within a second of frame, as (time at frame, seconds a frame).
// The reports stray from it by a few milliseconds now and then (the write index and the sink's
// latency are not read at quite the same instant), so the line is fitted again to the stamps
// near the median of its residuals until it holds the bulk of them.
std::pair<double, double> FitNear(const std::vector<Stamp>& stamps, double frame) {
  std::vector<const Stamp*> near;
  for (const Stamp& s : stamps)
    if (std::abs(s.fFrame - frame) <= kRate) near.push_back(&s);
  double a = 0, slope = 0;
  for (int pass = 0; pass < 4; ++pass) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const Stamp* s : near) {
      const double x = s->fFrame - frame;
      n += 1;
      sx += x;
      sy += s->fTime;
      sxx += x * x;
      sxy += x * s->fTime;
    }
    if (n < 3) return {0, 0};
    slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    a = (sy - slope * sx) / n;
    std::vector<double> residuals;
    for (const Stamp* s : near) residuals.push_back(s->fTime - a - slope * (s->fFrame - frame));
    std::vector<double> sorted = residuals;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    const double median = sorted[sorted.size() / 2];
    std::vector<const Stamp*> kept;
    for (size_t i = 0; i < near.size(); ++i)
      if (std::abs(residuals[i] - median) < 0.5e-3) kept.push_back(near[i]);
    if (kept.size() < 3 || kept.size() == near.size()) break;
    near = kept;
  }
  return {a, slope};
}

std::vector<Stamp> ReadStamps(const std::string& prefix) {
  std::vector<Stamp> stamps;
  std::ifstream in(prefix + ".stamps");
  std::string line;
  while (std::getline(in, line)) {
    Stamp s{};
    if (std::istringstream(line) >> s.fFrame >> s.fTime) stamps.push_back(s);
  }
  return stamps;
}

// The recording frame minus the music frame that best matches the recording around frame, and
// its residual share of the window's energy.
std::pair<long, double> Match(const std::vector<float>& rec, const std::vector<float>& music, long frame, long guess,
                              long search) {
  long best = guess;
  double bestResidual = 1e300, energy = 0;
  const long from = frame - kWindow / 2;
  for (long i = 0; i < kWindow; ++i) {
    const long r = from + i;
    if (r >= 0 && r < static_cast<long>(rec.size())) energy += static_cast<double>(rec[r]) * rec[r];
  }
  for (long lag = guess - search; lag <= guess + search; ++lag) {
    double residual = 0;
    for (long i = 0; i < kWindow && residual < bestResidual; ++i) {
      const long r = from + i, m = r - lag;
      const float a = r >= 0 && r < static_cast<long>(rec.size()) ? rec[r] : 0.0f;
      const float b = m >= 0 && m < static_cast<long>(music.size()) ? music[m] : 0.0f;
      residual += static_cast<double>(a - b) * (a - b);
    }
    if (residual < bestResidual) {
      bestResidual = residual;
      best = lag;
    }
  }
  return {best, energy > 0 ? bestResidual / energy : 1.0};
}

}  // namespace

// The recording's frames so far and the line of their play times, for "onset".
int PrintOnset(const std::string& prefix, double after, float level) {
  const std::vector<float> rec = ReadRecording(prefix + ".f32");
  const std::vector<Stamp> stamps = ReadStamps(prefix);
  if (stamps.empty()) return 1;
  for (size_t i = 0; i < rec.size(); ++i) {
    if (std::abs(rec[i]) < level) continue;
    // Roughly from the stamp before it first, then exactly for a frame near enough.
    auto next = std::lower_bound(stamps.begin(), stamps.end(), static_cast<double>(i),
                                 [](const Stamp& s, double frame) { return s.fFrame < frame; });
    const Stamp& before = next == stamps.begin() ? *next : *(next - 1);
    if (before.fTime + (static_cast<double>(i) - before.fFrame) / kRate < after - 0.1) continue;
    const auto [t, perFrame] = FitNear(stamps, static_cast<double>(i));
    if (perFrame <= 0 || t < after) continue;
    printf("%.6f\n", t);
    return 0;
  }
  return 1;
}

// The sink's rate against the clock from the recording's ends, each placed by its own line.
double RatePpm(const std::vector<Stamp>& stamps) {
  if (stamps.size() < 10) return 0;
  const double first = stamps.front().fFrame + kRate, last = stamps.back().fFrame - kRate;
  if (last <= first) return 0;
  const double t0 = FitNear(stamps, first).first, t1 = FitNear(stamps, last).first;
  return ((last - first) / kRate / (t1 - t0) - 1) * 1e6;
}

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "rate") {
    printf("%.1f\n", RatePpm(ReadStamps(argv[2])));
    return 0;
  }
  if (argc == 5 && std::string(argv[1]) == "onset")
    return PrintOnset(argv[2], atof(argv[3]), static_cast<float>(atof(argv[4])));
  if (argc != 4) {
    fprintf(stderr, "usage: %s MUSIC_FILE RECORDING TRACE\n", argv[0]);
    return 2;
  }
  const std::vector<float> music = ReadMusic(argv[1]);
  const std::string prefix = argv[2];
  const std::vector<float> rec = ReadRecording(prefix + ".f32");
  const std::vector<Stamp> stamps = ReadStamps(prefix);
  if (stamps.size() < 10 || rec.empty()) {
    fprintf(stderr, "FAIL: nothing was recorded in %s\n", prefix.c_str());
    return 1;
  }
  // The whole recording's line: the sink's rate against the clock, and how near its stamps are.
  double fit = 0;
  const double ppm = RatePpm(stamps);
  {
    for (const Stamp& s : stamps) {
      const auto [t, perFrame] = FitNear(stamps, s.fFrame);
      if (perFrame > 0) fit = std::max(fit, std::abs(s.fTime - t));
    }
  }
  std::vector<double> offsets;
  long lag = 0;
  bool bPlaced = false;
  std::ifstream trace(argv[3]);
  std::string line;
  int unmatched = 0;
  while (std::getline(trace, line)) {
    std::istringstream words(line);
    double clock = 0, songTime = 0, beat = 0, stamp = 0;
    std::string what;
    int bits = 0;
    if (!(words >> clock >> what) || what != "press" || !(words >> bits >> songTime >> beat >> stamp)) continue;
    // The recording frame played at the stamp.
    const Stamp* nearest = &stamps.front();
    for (const Stamp& s : stamps)
      if (std::abs(s.fTime - stamp) < std::abs(nearest->fTime - stamp)) nearest = &s;
    const auto [t, perFrame] = FitNear(stamps, nearest->fFrame);
    if (perFrame <= 0) continue;
    const double frame = nearest->fFrame + (stamp - t) / perFrame;
    const auto [found, residual] =
        bPlaced ? Match(rec, music, std::lround(frame), lag, kNearSearch)
                : Match(rec, music, std::lround(frame), std::lround(frame - songTime * kRate), kWideSearch);
    if (residual > kMatched) {
      ++unmatched;
      continue;
    }
    lag = found;
    bPlaced = true;
    const double heard = (frame - static_cast<double>(lag)) / kRate;
    offsets.push_back((songTime - heard) * 1e3);
    printf("press %.6f judged %.6f heard %.6f offset %+.3f ms\n", stamp, songTime, heard, offsets.back());
  }
  if (offsets.empty()) {
    fprintf(stderr, "FAIL: no press could be placed in the recording (%d unmatched)\n", unmatched);
    return 1;
  }
  double sum = 0, squares = 0;
  for (double o : offsets) sum += o;
  const double mean = sum / static_cast<double>(offsets.size());
  for (double o : offsets) squares += (o - mean) * (o - mean);
  std::vector<double> sizes;
  for (double o : offsets) sizes.push_back(std::abs(o));
  std::sort(sizes.begin(), sizes.end());
  const double p99 = sizes[std::min(sizes.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(sizes.size())))];
  printf("heard %zu mean %+.3f sd %.3f p99 %.3f min %+.3f max %+.3f rate %+.1f fit %.3f unmatched %d\n",
         offsets.size(), mean, std::sqrt(squares / static_cast<double>(offsets.size())), p99,
         *std::min_element(offsets.begin(), offsets.end()), *std::max_element(offsets.begin(), offsets.end()), ppm,
         fit * 1e3, unmatched);
  return 0;
}

#include "sound/TarnSound.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/DiagnosticTrace.h"
#include "base/Utils.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "sound/Mixer.h"
#include "sound/MusicReader.h"
#include "sound/RingBuffer.h"
#include "sound/SoundOutput.h"
#include "sound/SoundDecoder.h"

AudioDevice* AUDIO = nullptr;

namespace {

// 23 ms a callback (SDL's), or the PulseAudio stream's target. Measured under PulseAudio (a
// null sink) on a machine busy with builds: 256 frames ran dry about 20 times a second; 512
// frames (an 11.6 ms stream) ran dry about 5 times a second and each time the music fell behind
// for good (178 ms over 30 s); 1024 frames played without a gap. The PulseAudio output reports
// the latency at every callback. SDL 2 reports none: for its drivers the latency is a fixed
// guess, a quarter of a buffer and 64 frames (its PulseAudio back end, which the game no longer
// uses, was found to hold about a whole buffer more; its ALSA one through PulseAudio's plugin
// some 60 ms more).
const int kDeviceBufferFrames = 1024;
const int kOutputLatencyFrames = kDeviceBufferFrames / 4 + 64;
const int kRingFrames = 65536;  // about 1.5 s of decoded music per stream
const int kDecodeChunkFrames = 4096;
const int kChunksPerPass = 8;                  // so one stream never starves another
const int64_t kMaxReserveFrames = int64_t{kDeviceRate} * 60;  // a header claiming more is not believed up front
const auto kDecoderIdleWait = std::chrono::milliseconds(5);

const char* const kSoundCardCaption = "Error - No sound output";
const char* const kSoundCardText =
    "There was an error while opening the sound output.\n\n"
    "No sound device could be opened: there may be no sound card, no driver for it,\n"
    "or no sound server running. Before running this program again, please check\n"
    "that other programs on this desktop can play sound.";

// One music file being decoded into its ring buffer, through the stretcher when it is played at
// another rate or pitch. The reader belongs to the decoder thread once the stream is
// registered; the main thread only reads the atomics.
struct StreamSource {
  MusicReader reader;
  RingBuffer ring{kRingFrames};
  std::atomic<float> fLengthSeconds{0};
  std::atomic<bool> bRemoved{false};
  bool bEnded = false;
  float fStartSeconds = 0;  // where in the file the frames begin
};

}  // namespace

struct TarnSound::Impl {
  std::unique_ptr<SoundOutput> output;
  Mixer mixer{kDeviceBufferFrames, &ClockSeconds, kOutputLatencyFrames};
  uint32_t iNextHandle = 1;
  std::map<HSAMPLE, std::vector<float>> samples;
  std::map<HSTREAM, std::shared_ptr<StreamSource>> streams;

  std::thread decoderThread;
  std::mutex decoderLock;  // guards decoding, wake and quit; never taken by the callback
  std::condition_variable decoderWake;
  std::vector<std::shared_ptr<StreamSource>> decoding;
  bool bWake = false;
  bool bQuit = false;

  static void MixInto(void* userData, float* out, int frames, double unheardFrames) {
    Mixer& mixer = static_cast<Impl*>(userData)->mixer;
    if (unheardFrames > SoundOutput::kUnknown / 2)
      mixer.MixMeasured(out, frames, unheardFrames);
    else
      mixer.Mix(out, frames);
  }

  // Runs f on the mixer with the callback held off.
  template <typename F>
  auto WithMixer(F f) {
    output->Lock();
    struct Unlock {
      SoundOutput* pOutput;
      ~Unlock() { pOutput->Unlock(); }
    } unlock{output.get()};
    return f(mixer);
  }

  HSAMPLE NewHandle() {
    const uint32_t handle = iNextHandle++;
    if (iNextHandle == 0) iNextHandle = 1;
    return handle;
  }

  // With no driver asked of SDL: PulseAudio's output when its server answers, else ALSA's; SDL
  // asked for "pulseaudio" or "alsa" gets ours of that name; KOBALTRIX_SOUND=sdl keeps to SDL's.
  // SDL's output for everything else (the dummy driver of the tests), and when ours do not open.
  void OpenDevice() {
    const char* driver = getenv("SDL_AUDIODRIVER");
    const char* choice = getenv("KOBALTRIX_SOUND");
    const std::string sDriver = driver == nullptr ? "" : driver;
    const bool bSdlOnly = choice != nullptr && std::string(choice) == "sdl";
    if (!bSdlOnly && (sDriver.empty() || sDriver == "pulseaudio" || sDriver == "pulse"))
      output = OpenPulseOutput(&MixInto, this, kDeviceBufferFrames);
    if (output == nullptr && !bSdlOnly && (sDriver.empty() || sDriver == "alsa"))
      output = OpenAlsaOutput(&MixInto, this, kDeviceBufferFrames);
    if (output == nullptr) output = OpenSdlOutput(&MixInto, this, kDeviceBufferFrames);
    if (output == nullptr) {
      ShowErrorMessageBox(kSoundCardCaption, kSoundCardText);
      FATAL_ERROR_NAMED("The sound device could not be opened.", SdlOutputError());
    }
    if (DiagnosticTrace::IsOn())
      DiagnosticTrace::Write("sound %s %s %d", output->GetName(), output->IsMeasured() ? "measured" : "estimate",
                             kOutputLatencyFrames);
  }

  // Decodes as much as fits into one stream's ring, at most a few chunks. True when it wrote.
  static bool Fill(StreamSource& source, float* buffer) {
    bool bWrote = false;
    for (int i = 0; i < kChunksPerPass && !source.bEnded; ++i) {
      if (source.ring.GetWritableFrames() < kDecodeChunkFrames) break;
      const int got = source.reader.Read(buffer, kDecodeChunkFrames);
      source.ring.Write(buffer, got);
      bWrote = bWrote || got > 0;
      if (got < kDecodeChunkFrames) Finish(source);
    }
    return bWrote;
  }

  // The file is read to its end: the ring is complete and the length exact.
  static void Finish(StreamSource& source) {
    source.bEnded = true;
    source.ring.MarkFinished();
    source.fLengthSeconds = static_cast<float>(source.reader.GetSecondsRead());
  }

  void DecoderLoop() {
    std::vector<float> buffer(static_cast<size_t>(kDecodeChunkFrames) * 2);
    std::vector<std::shared_ptr<StreamSource>> work;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(decoderLock);
        std::erase_if(decoding, [](const auto& s) { return s->bRemoved || s->bEnded; });
        if (bQuit) return;
        work = decoding;
      }
      bool bBusy = false;
      for (const auto& source : work)
        if (!source->bRemoved) bBusy = Fill(*source, buffer.data()) || bBusy;
      work.clear();
      if (bBusy) continue;
      std::unique_lock<std::mutex> lock(decoderLock);
      decoderWake.wait_for(lock, kDecoderIdleWait, [this] { return bWake || bQuit; });
      bWake = false;
    }
  }

  void StartDecoding(const std::shared_ptr<StreamSource>& source) {
    {
      std::lock_guard<std::mutex> lock(decoderLock);
      decoding.push_back(source);
      bWake = true;
    }
    decoderWake.notify_one();
  }
};

TarnSound::TarnSound() : m_pImpl(std::make_unique<Impl>()) {
  m_pImpl->OpenDevice();
  m_pImpl->decoderThread = std::thread([impl = m_pImpl.get()] { impl->DecoderLoop(); });
}

TarnSound::~TarnSound() {
  {
    std::lock_guard<std::mutex> lock(m_pImpl->decoderLock);
    m_pImpl->bQuit = true;
  }
  m_pImpl->decoderWake.notify_one();
  m_pImpl->decoderThread.join();
  m_pImpl->output.reset();
}

HSAMPLE TarnSound::LoadSound(const std::string& path) {
  Log("TarnSound::LoadSound( '%s' )", path.c_str());
  SoundDecoder decoder;
  if (!decoder.Open(path))
    FATAL_ERROR(
        FormatString("TarnSound::LoadSound: error loading %s (error code %d)", path.c_str(), decoder.GetErrorCode()));
  std::vector<float> frames;
  const int64_t expected = decoder.GetSourceFrames() * kDeviceRate / std::max(decoder.GetSourceRate(), 1);
  frames.reserve(static_cast<size_t>(std::clamp<int64_t>(expected + 4096, 0, kMaxReserveFrames)) * 2);
  const int kPiece = 16384;
  for (;;) {
    const size_t used = frames.size();
    frames.resize(used + 2 * kPiece);
    const int got = decoder.Read(frames.data() + used, kPiece);
    frames.resize(used + 2 * static_cast<size_t>(got));
    if (got < kPiece) break;
  }
  const HSAMPLE handle = m_pImpl->NewHandle();
  m_pImpl->samples[handle] = std::move(frames);
  return handle;
}

void TarnSound::UnloadSound(HSAMPLE hSample) {
  auto found = m_pImpl->samples.find(hSample);
  if (found == m_pImpl->samples.end()) return;
  m_pImpl->WithMixer([hSample](Mixer& mixer) { mixer.StopSample(hSample); });
  m_pImpl->samples.erase(found);
}

void TarnSound::PlaySound(HSAMPLE hSample) {
  auto found = m_pImpl->samples.find(hSample);
  if (found == m_pImpl->samples.end())
    FATAL_ERROR("There was an error playing a sound sample.  Are you sure this is a valid HSAMPLE?");
  const std::vector<float>& frames = found->second;
  m_pImpl->WithMixer(
      [&](Mixer& mixer) { mixer.PlaySample(hSample, frames.data(), static_cast<int64_t>(frames.size() / 2)); });
}

HSTREAM TarnSound::LoadStream(const std::string& path) { return LoadStream(path, 1.0f, 0.0f); }

HSTREAM TarnSound::LoadStream(const std::string& path, float fRate, float fPitchSemitones) {
  return LoadStreamAt(path, fRate, fPitchSemitones, 0.0f);
}

HSTREAM TarnSound::LoadStreamAt(const std::string& path, float fRate, float fPitchSemitones, float fStartSeconds) {
  std::string sError;
  const HSTREAM handle = TryLoadStreamAt(path, fRate, fPitchSemitones, fStartSeconds, sError);
  if (handle == 0) FATAL_ERROR(FormatString("TarnSound::LoadSound: error loading %s (%s)", path.c_str(), sError.c_str()));
  return handle;
}

HSTREAM TarnSound::TryLoadStreamAt(const std::string& path, float fRate, float fPitchSemitones, float fStartSeconds,
                                   std::string& sError) {
  Log("TarnSound::LoadSound( '%s' )", path.c_str());
  if (!(fRate > 0) || !std::isfinite(fRate) || !std::isfinite(fPitchSemitones))
    FATAL_ERROR(FormatString("TarnSound::LoadStream: cannot play %s at rate %g and pitch %g", path.c_str(),
                             static_cast<double>(fRate), static_cast<double>(fPitchSemitones)));
  auto source = std::make_shared<StreamSource>();
  if (!source->reader.Open(path, fRate, fPitchSemitones)) {
    sError = source->reader.GetErrorText();
    return 0;
  }
  source->fLengthSeconds = static_cast<float>(source->reader.GetHeaderSeconds());
  // The frame the seek landed on, so that the position ends exactly at the length.
  if (fStartSeconds > 0 && source->reader.SeekSeconds(fStartSeconds))
    source->fStartSeconds = static_cast<float>(source->reader.GetSecondsRead());
  const HSTREAM handle = m_pImpl->NewHandle();
  m_pImpl->streams[handle] = source;
  m_pImpl->WithMixer([&](Mixer& mixer) { mixer.AddStream(handle, &source->ring, fRate); });
  m_pImpl->StartDecoding(source);
  return handle;
}

void TarnSound::UnloadStream(HSTREAM hStream) {
  auto found = m_pImpl->streams.find(hStream);
  if (found == m_pImpl->streams.end()) return;
  m_pImpl->WithMixer([hStream](Mixer& mixer) { mixer.RemoveStream(hStream); });
  found->second->bRemoved = true;
  m_pImpl->streams.erase(found);
}

void TarnSound::PlayStream(HSTREAM hStream) {
  if (!m_pImpl->WithMixer([hStream](Mixer& mixer) { return mixer.PlayStream(hStream); }))
    FATAL_ERROR("There was an error playing a sound stream.  Are you sure this is a valid HSTREAM?");
}

void TarnSound::PauseStream(HSTREAM hStream) {
  if (!m_pImpl->WithMixer([hStream](Mixer& mixer) { return mixer.PauseStream(hStream); }))
    FATAL_ERROR("There was an error pausing a sound stream.  Are you sure this is a valid HSTREAM?");
}

void TarnSound::StopStream(HSTREAM hStream) {
  if (!m_pImpl->WithMixer([hStream](Mixer& mixer) { return mixer.PauseStream(hStream); }))
    FATAL_ERROR("There was an error stopping a sound stream.  Are you sure this is a valid HSTREAM?");
}

float TarnSound::GetStreamLengthSeconds(HSTREAM hStream) {
  auto found = m_pImpl->streams.find(hStream);
  return found == m_pImpl->streams.end() ? 0.0f : found->second->fLengthSeconds.load();
}

float TarnSound::GetStreamPositionSeconds(HSTREAM hStream) {
  return StartSecondsOf(hStream) + static_cast<float>(m_pImpl->WithMixer(
                                       [hStream](Mixer& mixer) { return mixer.GetStreamPositionSeconds(hStream); }));
}

float TarnSound::StartSecondsOf(HSTREAM hStream) const {
  auto found = m_pImpl->streams.find(hStream);
  return found == m_pImpl->streams.end() ? 0.0f : found->second->fStartSeconds;
}

void TarnSound::FadeStream(HSTREAM hStream, float fVolume, float fSeconds) {
  m_pImpl->WithMixer([&](Mixer& mixer) { return mixer.FadeStream(hStream, fVolume, fSeconds); });
}

double TarnSound::GetStreamPositionSecondsAt(HSTREAM hStream, double fClockSeconds) {
  return StartSecondsOf(hStream) + m_pImpl->WithMixer([hStream, fClockSeconds](Mixer& mixer) {
    return mixer.GetStreamPositionSecondsAt(hStream, fClockSeconds);
  });
}

float TarnSound::GetStreamBufferedSeconds(HSTREAM hStream) {
  auto found = m_pImpl->streams.find(hStream);
  if (found == m_pImpl->streams.end()) return 0.0f;
  return static_cast<float>(found->second->ring.GetReadableFrames()) / kDeviceRate;
}

int TarnSound::GetNumSamples() const { return static_cast<int>(m_pImpl->samples.size()); }

int TarnSound::GetNumStreams() const { return static_cast<int>(m_pImpl->streams.size()); }

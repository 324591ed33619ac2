#include "sound/Mixer.h"

#include <algorithm>
#include <cstring>

#include "sound/RingBuffer.h"

namespace {
const int kSliceFrames = 1024;
// How fast the device model closes its distance to a sighting: a sighting ahead of it is a
// truth the model was late for; one behind it is most likely a late callback.
const double kCatchUpSeconds = 0.1;
const double kFallBackSeconds = 10.0;
// While it settles after a start the slope may stray this far from the nominal rate, so the
// music never audibly rushes or drags while the model closes in.
const double kMaxLean = 0.05;
const double kSettleSeconds = 1.0;
// Once settled, and while the sightings stay near, only this far: the callbacks of a sound
// server may creep ahead of the speaker (PulseAudio's by 10 to 200 parts per million over a
// song, measured against its null sink's own output), which would otherwise become drift.
const double kMaxDrift = 10e-6;
// A sighting further from the model than this is no creep: the device itself runs at another
// rate, or moved on (after a gap it fills its buffer again in a burst), and the model follows
// it as it does while settling.
const double kFollowBandSeconds = 0.003;
// A sighting this far from the model (a suspended machine, a device that restarted) starts it
// afresh.
const double kRestartSeconds = 0.25;
// Measured sightings: the model closes its distance to them at this time constant, so a device
// that runs 200 parts per million fast leaves it 10 microseconds behind; one further from the
// model than the band (a device that started late, an underrun) moves it there at once, never
// backwards.
const double kFollowSeconds = 0.05;
const double kMeasuredBandSeconds = 0.002;
}  // namespace

Mixer::Mixer(int deviceBufferFrames, ClockFunction clock, int latencyFrames)
    : m_Clock(clock), m_iLatencyFrames(latencyFrames < 0 ? deviceBufferFrames : latencyFrames) {
  m_Streams.reserve(16);
  m_Scratch.resize(static_cast<size_t>(kSliceFrames) * 2);
}

void Mixer::Mix(float* out, int frames) {
  const double now = m_Clock();
  MixAt(out, frames, now, static_cast<double>(m_iDeviceFrames - m_iLatencyFrames), false);
}

void Mixer::MixMeasured(float* out, int frames, double fUnheardFrames) {
  const double now = m_Clock();
  MixAt(out, frames, now, static_cast<double>(m_iDeviceFrames) - fUnheardFrames, true);
}

void Mixer::MixAt(float* out, int frames, double now, double sighted, bool bMeasured) {
  if (bMeasured) {
    FollowMeasured(now, sighted);
  } else {
    const bool bStalled = m_bDeviceSighted && now - m_fLastMixTime > 3.0 * m_iLastMixFrames / kDeviceRate;
    SightDevice(now, sighted, bStalled);
  }
  m_fLastMixTime = now;
  m_iLastMixFrames = frames;
  for (int done = 0; done < frames; done += kSliceFrames) {
    const int n = std::min(kSliceFrames, frames - done);
    float* slice = out + 2 * done;
    memset(slice, 0, sizeof(float) * 2 * n);
    MixVoices(slice, n);
    MixStreams(slice, n, m_iDeviceFrames + done);
    for (int i = 0; i < 2 * n; ++i) slice[i] = std::clamp(slice[i], -1.0f, 1.0f);
  }
  m_iDeviceFrames += frames;
  // The model may run half a callback past the next sighting's due time, so a callback that
  // comes a little late makes no pause; a device that stops calling holds it there. A measured
  // device is held only by what it was handed: its callbacks need not come at a steady pace.
  m_fCapFrames = bMeasured ? static_cast<double>(m_iDeviceFrames)
                           : static_cast<double>(m_iDeviceFrames - m_iLatencyFrames) + frames / 2.0;
}

// A sighting from the sound server's own report: the truth at this instant. The model starts on
// it, follows it without a step while it stays near, and moves to it when it does not.
void Mixer::FollowMeasured(double now, double sighted) {
  const double modelled = ModelFramesAt(now);
  const double error = sighted - modelled;
  if (!m_bDeviceSighted || std::abs(error) > kMeasuredBandSeconds * kDeviceRate) {
    if (m_bDeviceSighted) {
      m_fFloorFrames = GetDeviceFramesAt(now);
      m_fFloorTime = now;
      m_bFloor = true;
    }
    m_bDeviceSighted = true;
    m_fBaseFrames = sighted;
    m_fBaseTime = now;
    m_fSlope = kDeviceRate;
    m_fCapFrames = std::max(sighted, static_cast<double>(m_iDeviceFrames));
    return;
  }
  m_fBaseFrames = modelled;
  m_fBaseTime = now;
  m_fSlope = kDeviceRate + std::clamp(error / kFollowSeconds, -kMaxLean * kDeviceRate, kMaxLean * kDeviceRate);
}

// The callback's own instant: everything handed before it, less the latency, is at the speaker.
// After a stall (no call for three callbacks' time) the speaker stopped too, most likely where
// the model held: the model starts afresh from the sighting, and holds until it passes the
// held frame rather than going back.
void Mixer::SightDevice(double now, double sighted, bool bStalled) {
  const double modelled = ModelFramesAt(now);
  const double error = sighted - modelled;
  if (bStalled) {
    m_fFloorFrames = GetDeviceFramesAt(now);
    m_fFloorTime = now;
    m_bFloor = true;
  }
  if (!m_bDeviceSighted || bStalled || std::abs(error) > kRestartSeconds * kDeviceRate) {
    m_bDeviceSighted = true;
    m_fBaseFrames = sighted;
    m_fBaseTime = now;
    m_fSlope = kDeviceRate;
    m_fSettledTime = now + kSettleSeconds;
    return;
  }
  // Carry on from where the model is (no step), leaning towards the sighting.
  const double lean = error / (error > 0 ? kCatchUpSeconds : kFallBackSeconds);
  const bool bFree = now < m_fSettledTime || std::abs(error) > kFollowBandSeconds * kDeviceRate;
  const double maxLean = (bFree ? kMaxLean : kMaxDrift) * kDeviceRate;
  m_fBaseFrames = modelled;
  m_fBaseTime = now;
  m_fSlope = kDeviceRate + std::clamp(lean, -maxLean, maxLean);
}

double Mixer::ModelFramesAt(double fClockSeconds) const {
  return std::min(m_fBaseFrames + (fClockSeconds - m_fBaseTime) * m_fSlope, m_fCapFrames);
}

double Mixer::GetDeviceFramesAt(double fClockSeconds) const {
  if (!m_bDeviceSighted) return 0;
  const double frames = ModelFramesAt(fClockSeconds);
  return m_bFloor && fClockSeconds >= m_fFloorTime ? std::max(frames, m_fFloorFrames) : frames;
}

void Mixer::MixVoices(float* out, int frames) {
  for (Voice& voice : m_Voices) {
    if (voice.pFrames == nullptr) continue;
    const int n = static_cast<int>(std::min<int64_t>(frames, voice.iCount - voice.iNext));
    const float* source = voice.pFrames + 2 * voice.iNext;
    for (int i = 0; i < 2 * n; ++i) out[i] += source[i];
    voice.iNext += n;
    if (voice.iNext >= voice.iCount) voice = Voice();
  }
}

void Mixer::MixStreams(float* out, int frames, int64_t iDeviceStart) {
  float* scratch = m_Scratch.data();
  for (Stream& stream : m_Streams) {
    if (!stream.bPlaying) continue;
    const int n = stream.pRing->Read(scratch, frames);
    if (stream.fVolume == 1.0f && stream.fTargetVolume == 1.0f) {
      for (int i = 0; i < 2 * n; ++i) out[i] += scratch[i];
    } else {
      AddFaded(stream, out, scratch, n);
    }
    if (n == 0) continue;  // a gap: the position holds until the frames come again
    Run* last = stream.iNumRuns > 0 ? &stream.runs[stream.iNumRuns - 1] : nullptr;
    if (last != nullptr && last->iDeviceStart + last->iCount == iDeviceStart &&
        last->iStreamStart + last->iCount == stream.iHanded) {
      last->iCount += n;
    } else {
      if (stream.iNumRuns == kMaxRuns) {
        std::move(stream.runs + 1, stream.runs + kMaxRuns, stream.runs);
        --stream.iNumRuns;
      }
      stream.runs[stream.iNumRuns++] = Run{iDeviceStart, stream.iHanded, n};
    }
    stream.iHanded += n;
  }
}

void Mixer::AddFaded(Stream& stream, float* out, const float* frames, int n) {
  for (int i = 0; i < n; ++i) {
    out[2 * i] += frames[2 * i] * stream.fVolume;
    out[2 * i + 1] += frames[2 * i + 1] * stream.fVolume;
    if (stream.fVolume == stream.fTargetVolume) continue;
    stream.fVolume += stream.fVolumeStep;
    const bool bReached =
        stream.fVolumeStep > 0 ? stream.fVolume >= stream.fTargetVolume : stream.fVolume <= stream.fTargetVolume;
    if (bReached) stream.fVolume = stream.fTargetVolume;
  }
}

void Mixer::PlaySample(uint32_t sampleId, const float* frames, int64_t count) {
  if (frames == nullptr || count <= 0) return;
  Voice* target = &m_Voices[0];
  for (Voice& voice : m_Voices) {
    if (voice.pFrames == nullptr) {
      target = &voice;
      break;
    }
    if (voice.iStartOrder < target->iStartOrder) target = &voice;
  }
  target->iSampleId = sampleId;
  target->pFrames = frames;
  target->iCount = count;
  target->iNext = 0;
  target->iStartOrder = m_iNextStartOrder++;
}

void Mixer::StopSample(uint32_t sampleId) {
  for (Voice& voice : m_Voices)
    if (voice.pFrames != nullptr && voice.iSampleId == sampleId) voice = Voice();
}

int Mixer::GetActiveVoices() const {
  return static_cast<int>(std::count_if(std::begin(m_Voices), std::end(m_Voices),
                                        [](const Voice& voice) { return voice.pFrames != nullptr; }));
}

void Mixer::AddStream(uint32_t streamId, RingBuffer* ring, double rate) {
  Stream stream;
  stream.iId = streamId;
  stream.pRing = ring;
  stream.fRate = rate;
  m_Streams.push_back(stream);
}

void Mixer::RemoveStream(uint32_t streamId) {
  std::erase_if(m_Streams, [streamId](const Stream& stream) { return stream.iId == streamId; });
}

Mixer::Stream* Mixer::FindStream(uint32_t streamId) {
  for (Stream& stream : m_Streams)
    if (stream.iId == streamId) return &stream;
  return nullptr;
}

const Mixer::Stream* Mixer::FindStream(uint32_t streamId) const {
  return const_cast<Mixer*>(this)->FindStream(streamId);
}

bool Mixer::PlayStream(uint32_t streamId) {
  Stream* stream = FindStream(streamId);
  if (stream == nullptr) return false;
  if (!stream->bPlaying) {
    stream->bPlaying = true;
    stream->iNumRuns = 0;
  }
  return true;
}

bool Mixer::PauseStream(uint32_t streamId) {
  Stream* stream = FindStream(streamId);
  if (stream == nullptr) return false;
  stream->fHeld = std::max(stream->fReported, StreamFramesAt(*stream, m_Clock()));
  stream->fReported = stream->fHeld;
  stream->bPlaying = false;
  stream->iNumRuns = 0;
  return true;
}

// The latest run that has reached the speaker, and how far into it the speaker is.
double Mixer::StreamFramesAt(const Stream& stream, double fClockSeconds) const {
  if (!stream.bPlaying) return stream.fHeld;
  const double device = GetDeviceFramesAt(fClockSeconds);
  for (int i = stream.iNumRuns - 1; i >= 0; --i) {
    const Run& run = stream.runs[i];
    const double into = device - static_cast<double>(run.iDeviceStart);
    if (into >= 0)
      return std::max(stream.fHeld,
                      static_cast<double>(run.iStreamStart) + std::min(into, static_cast<double>(run.iCount)));
  }
  return stream.fHeld;
}

double Mixer::GetStreamPositionSecondsAt(uint32_t streamId, double fClockSeconds) const {
  const Stream* stream = FindStream(streamId);
  if (stream == nullptr) return 0;
  return StreamFramesAt(*stream, fClockSeconds) * stream->fRate / kDeviceRate;
}

double Mixer::GetStreamPositionSeconds(uint32_t streamId) {
  Stream* stream = FindStream(streamId);
  if (stream == nullptr) return 0;
  if (stream->bPlaying) stream->fReported = std::max(stream->fReported, StreamFramesAt(*stream, m_Clock()));
  return stream->fReported * stream->fRate / kDeviceRate;
}

bool Mixer::FadeStream(uint32_t streamId, float fVolume, double fSeconds) {
  Stream* stream = FindStream(streamId);
  if (stream == nullptr) return false;
  stream->fTargetVolume = fVolume;
  const double frames = fSeconds * kDeviceRate;
  if (frames < 1) {
    stream->fVolume = fVolume;
    stream->fVolumeStep = 0;
  } else {
    stream->fVolumeStep = static_cast<float>((fVolume - stream->fVolume) / frames);
  }
  return true;
}

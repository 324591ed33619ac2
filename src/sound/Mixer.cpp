#include "sound/Mixer.h"

#include <algorithm>
#include <cstring>

#include "sound/RingBuffer.h"

namespace {
const int kSliceFrames = 1024;
}  // namespace

Mixer::Mixer(int deviceBufferFrames, ClockFunction clock) : m_iDeviceBufferFrames(deviceBufferFrames), m_Clock(clock) {
  m_Streams.reserve(16);
  m_Scratch.resize(static_cast<size_t>(kSliceFrames) * 2);
}

void Mixer::Mix(float* out, int frames) {
  const double now = m_Clock();
  for (int done = 0; done < frames; done += kSliceFrames) {
    const int n = std::min(kSliceFrames, frames - done);
    float* slice = out + 2 * done;
    memset(slice, 0, sizeof(float) * 2 * n);
    MixVoices(slice, n);
    MixStreams(slice, n, now);
    for (int i = 0; i < 2 * n; ++i) slice[i] = std::clamp(slice[i], -1.0f, 1.0f);
  }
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

void Mixer::MixStreams(float* out, int frames, double now) {
  float* scratch = m_Scratch.data();
  for (Stream& stream : m_Streams) {
    if (!stream.bPlaying) continue;
    const int n = stream.pRing->Read(scratch, frames);
    if (stream.fVolume == 1.0f && stream.fTargetVolume == 1.0f) {
      for (int i = 0; i < 2 * n; ++i) out[i] += scratch[i];
    } else {
      AddFaded(stream, out, scratch, n);
    }
    if (n == 0 && stream.bAnchored) continue;  // nothing new: the queued frames play on
    stream.iHanded += n;
    stream.fAnchorFrames = static_cast<double>(stream.iHanded - m_iDeviceBufferFrames);
    stream.fAnchorTime = now;
    stream.bAnchored = true;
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

bool Mixer::PlayStream(uint32_t streamId) {
  Stream* stream = FindStream(streamId);
  if (stream == nullptr) return false;
  if (!stream->bPlaying) {
    stream->bPlaying = true;
    stream->bAnchored = false;
  }
  return true;
}

bool Mixer::PauseStream(uint32_t streamId) {
  Stream* stream = FindStream(streamId);
  if (stream == nullptr) return false;
  stream->fReported = EstimateFrames(*stream);
  stream->bPlaying = false;
  stream->bAnchored = false;
  return true;
}

double Mixer::EstimateFrames(Stream& stream) {
  if (!stream.bPlaying || !stream.bAnchored) return stream.fReported;
  double frames = stream.fAnchorFrames + (m_Clock() - stream.fAnchorTime) * kRate;
  frames = std::min(frames, static_cast<double>(stream.iHanded));
  stream.fReported = std::max(frames, stream.fReported);
  return stream.fReported;
}

double Mixer::GetStreamPositionSeconds(uint32_t streamId) {
  Stream* stream = FindStream(streamId);
  if (stream == nullptr) return 0;
  return EstimateFrames(*stream) * stream->fRate / kRate;
}

bool Mixer::FadeStream(uint32_t streamId, float fVolume, double fSeconds) {
  Stream* stream = FindStream(streamId);
  if (stream == nullptr) return false;
  stream->fTargetVolume = fVolume;
  const double frames = fSeconds * kRate;
  if (frames < 1) {
    stream->fVolume = fVolume;
    stream->fVolumeStep = 0;
  } else {
    stream->fVolumeStep = static_cast<float>((fVolume - stream->fVolume) / frames);
  }
  return true;
}

/*
 * Stands in for a sound device without making a sound: streams are entries in a map, and their
 * time moves only when Advance is called, so tests decide how far a song has played. Real files
 * are opened just to learn their length. Samples and streams draw their handles from one counter,
 * so no two share a number.
 */
#include "support/FakeSoundDevice.h"

#include <algorithm>

#include "sound/SoundDecoder.h"

HSAMPLE FakeSoundDevice::LoadSound(const std::string& path) {
  const HSAMPLE h = m_iNextHandle++;
  m_Samples[h] = path;
  return h;
}

void FakeSoundDevice::UnloadSound(HSAMPLE hSample) { m_Samples.erase(hSample); }

void FakeSoundDevice::PlaySound(HSAMPLE) {}

HSTREAM FakeSoundDevice::LoadStream(const std::string& path) { return LoadStreamAt(path, 1, 0, 0); }

HSTREAM FakeSoundDevice::LoadStream(const std::string& path, float fRate, float fPitchSemitones) {
  return LoadStreamAt(path, fRate, fPitchSemitones, 0);
}

// A file that cannot be opened still gets a handle, to a stream of length 0; TryLoadStreamAt is
// the one that reports the error and returns 0. The pitch is ignored.
HSTREAM FakeSoundDevice::LoadStreamAt(const std::string& path, float fRate, float, float fStartSeconds) {
  Stream stream;
  stream.fRate = fRate;
  SoundDecoder decoder;
  if (decoder.Open(path) && decoder.GetSourceRate() > 0)
    stream.fLength = static_cast<double>(std::max<int64_t>(decoder.GetSourceFrames(), 0)) / decoder.GetSourceRate();
  // A start past the end is held at the end: 5 s into a 3 s file gives 3.
  stream.fPosition = std::min<double>(fStartSeconds, stream.fLength);
  const HSTREAM h = m_iNextHandle++;
  m_Streams[h] = stream;
  return h;
}

HSTREAM FakeSoundDevice::TryLoadStreamAt(const std::string& path, float fRate, float fPitchSemitones,
                                         float fStartSeconds, std::string& sError) {
  SoundDecoder decoder;
  if (!decoder.Open(path)) {
    sError = decoder.GetErrorText();
    return 0;
  }
  return LoadStreamAt(path, fRate, fPitchSemitones, fStartSeconds);
}

void FakeSoundDevice::UnloadStream(HSTREAM hStream) { m_Streams.erase(hStream); }

void FakeSoundDevice::PlayStream(HSTREAM hStream) {
  if (auto found = m_Streams.find(hStream); found != m_Streams.end()) found->second.bPlaying = true;
}

void FakeSoundDevice::PauseStream(HSTREAM hStream) {
  if (auto found = m_Streams.find(hStream); found != m_Streams.end()) found->second.bPlaying = false;
}

// Keeps the position, so playing again goes on from there.
void FakeSoundDevice::StopStream(HSTREAM hStream) { PauseStream(hStream); }

float FakeSoundDevice::GetStreamLengthSeconds(HSTREAM hStream) {
  const auto found = m_Streams.find(hStream);
  return found == m_Streams.end() ? 0.0f : static_cast<float>(found->second.fLength);
}

float FakeSoundDevice::GetStreamPositionSeconds(HSTREAM hStream) {
  return static_cast<float>(GetStreamPositionSecondsAt(hStream, 0));
}

double FakeSoundDevice::GetStreamPositionSecondsAt(HSTREAM hStream, double) {
  const auto found = m_Streams.find(hStream);
  return found == m_Streams.end() ? 0.0 : found->second.fPosition;
}

// Everything up to the end counts as buffered.
float FakeSoundDevice::GetStreamBufferedSeconds(HSTREAM hStream) {
  const auto found = m_Streams.find(hStream);
  return found == m_Streams.end() ? 0.0f : static_cast<float>(found->second.fLength - found->second.fPosition);
}

void FakeSoundDevice::FadeStream(HSTREAM, float, float) {}

void FakeSoundDevice::Advance(double fSeconds) {
  for (auto& entry : m_Streams) {
    Stream& stream = entry.second;
    // Position is in the song's own seconds, so 2 s at rate 1.5 move it by 3. At the end it stays
    // put, with bPlaying still true.
    if (stream.bPlaying) stream.fPosition = std::min(stream.fLength, stream.fPosition + fSeconds * stream.fRate);
  }
}

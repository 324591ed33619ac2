/*
 * Plays one file at a time by passing calls on to AUDIO with the stream handle kept here; 0 means
 * nothing is loaded. Every load calls Stop first, so the old stream is freed before the new one
 * opens. Rate and pitch are remembered beside the handle and return to 1 and 0 on Stop.
 */
#include "sound/MusicStream.h"

MusicPlayer* MUSIC = nullptr;

MusicStream::~MusicStream() {
  if (m_hStream != 0) AUDIO->UnloadStream(m_hStream);
}

void MusicStream::Load(const std::string& path) { Load(path, 1.0f, 0.0f); }

void MusicStream::Load(const std::string& path, float fRate, float fPitchSemitones) {
  Stop();
  m_hStream = AUDIO->LoadStream(path, fRate, fPitchSemitones);
  m_fRate = fRate;
  m_fPitchSemitones = fPitchSemitones;
}

void MusicStream::LoadAt(const std::string& path, float fStartSeconds) {
  Stop();
  m_hStream = AUDIO->LoadStreamAt(path, 1.0f, 0.0f, fStartSeconds);
  m_fRate = 1.0f;
  m_fPitchSemitones = 0.0f;
}

bool MusicStream::TryLoadAt(const std::string& path, float fStartSeconds, std::string& sReason) {
  Stop();
  // On failure the handle is 0 and sReason is filled; the earlier stream is already gone.
  m_hStream = AUDIO->TryLoadStreamAt(path, 1.0f, 0.0f, fStartSeconds, sReason);
  m_fRate = 1.0f;
  m_fPitchSemitones = 0.0f;
  return m_hStream != 0;
}

void MusicStream::FadeTo(float fVolume, float fSeconds) {
  if (m_hStream != 0) AUDIO->FadeStream(m_hStream, fVolume, fSeconds);
}

void MusicStream::Play() { AUDIO->PlayStream(m_hStream); }

void MusicStream::Pause() {
  if (m_hStream != 0) AUDIO->PauseStream(m_hStream);
}

void MusicStream::Stop() {
  if (m_hStream == 0) return;
  // Must come before UnloadStream: StopStream is fatal for a handle the mixer no longer knows.
  AUDIO->StopStream(m_hStream);
  AUDIO->UnloadStream(m_hStream);
  m_hStream = 0;
  m_fRate = 1.0f;
  m_fPitchSemitones = 0.0f;
}

float MusicStream::GetLengthSeconds() const { return m_hStream == 0 ? 0.0f : AUDIO->GetStreamLengthSeconds(m_hStream); }

float MusicStream::GetPositionSeconds() const {
  return m_hStream == 0 ? 0.0f : AUDIO->GetStreamPositionSeconds(m_hStream);
}

double MusicStream::GetPositionSecondsAt(double fClockSeconds) const {
  return m_hStream == 0 ? 0.0 : AUDIO->GetStreamPositionSecondsAt(m_hStream, fClockSeconds);
}

void MusicStream::Update(float fDeltaTime) { (void)fDeltaTime; }

// Ignored: a start other than 0 is chosen when loading, through LoadAt or TryLoadAt.
void MusicStream::SetPositionSeconds(float fSeconds) { (void)fSeconds; }

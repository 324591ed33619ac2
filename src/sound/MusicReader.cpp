/*
 * Opens a decoder and, only for a changed rate or pitch, a stretcher that pulls its input from
 * that decoder.
 */
#include "sound/MusicReader.h"

bool MusicReader::Open(const std::string& path, double fRate, double fPitchSemitones) {
  // A reader opened again must not keep the previous file's stretcher.
  m_pStretcher.reset();
  if (!m_Decoder.Open(path)) return false;
  if (fRate != 1.0 || fPitchSemitones != 0.0) m_pStretcher = std::make_unique<TimeStretcher>(fRate, fPitchSemitones);
  return true;
}

double MusicReader::GetHeaderSeconds() const {
  const int rate = m_Decoder.GetSourceRate();
  return rate <= 0 ? 0.0 : static_cast<double>(m_Decoder.GetSourceFrames()) / rate;
}

// A seek sets the decoder's count to the frame it lands on, so right after one this gives the
// start position.
double MusicReader::GetSecondsRead() const {
  const int rate = m_Decoder.GetSourceRate();
  return rate <= 0 ? 0.0 : static_cast<double>(m_Decoder.GetSourceFramesRead()) / rate;
}

int MusicReader::Read(float* out, int count) {
  return m_pStretcher ? m_pStretcher->Read(m_Decoder, out, count) : m_Decoder.Read(out, count);
}

/*
 * One sprite serves as every glyph: loading ties each character to the frame at its position in
 * "Characters", and drawing looks up each character of the text and draws the sprite again at that
 * place.
 */
#include "actors/SpriteSequence.h"

#include "base/Utils.h"

// 17 is only the starting bucket count, not a limit on characters.
SpriteSequence::SpriteSequence() : m_mapCharToFrame(17) { StopAnimating(); }

void SpriteSequence::LoadFromSequenceFile(const std::string& sSequencePath) {
  Log("BitmapText::LoadFromFontFile(%s)", sSequencePath.c_str());
  m_sSequencePath = sSequencePath;

  std::string sTexturePath;
  IniFile ini = ReadPictureFile(sSequencePath, "Sequence", "Error opening Sequence file: %s.",
                                "Error reading value 'Texture' from %s.", sTexturePath);

  const std::string sCharacters = ini.GetValueString("Sequence", "Characters");
  if (sCharacters.empty())
    FATAL_ERROR(FormatString("Error reading value 'Characters' from %s.", sSequencePath.c_str()));
  m_mapCharToFrame.clear();
  // A character listed twice keeps its later frame, yet both count in the check below.
  for (size_t i = 0; i < sCharacters.size(); ++i) m_mapCharToFrame[sCharacters[i]] = static_cast<unsigned>(i);
  if (sCharacters.size() != m_uNumStates)
    FATAL_ERROR(FormatString("The Font %s specifies %d characters, but the Texture has %d frames.",
                             sSequencePath.c_str(), static_cast<int>(sCharacters.size()),
                             static_cast<int>(m_uNumStates)));
}

void SpriteSequence::Draw() {
  const float fX0 = m_fX;
  const float fPitch = GetScaledWidth();
  const float fCount = static_cast<float>(m_sText.size());
  for (size_t i = 0; i < m_sText.size(); ++i) {
    const auto found = m_mapCharToFrame.find(m_sText[i]);
    if (found == m_mapCharToFrame.end()) continue;
    // Three characters at pitch 20 around x 100 land at 80, 100 and 120.
    SetX(fX0 + fPitch * static_cast<float>(i) - (fCount - 1.0f) * fPitch / 2.0f);
    SetState(found->second);
    Sprite::Draw();
  }
  // Without this the next draw would centre on the last glyph.
  SetX(fX0);
}

// SpriteSequence: one line of fixed-pitch glyphs (score digits, the combo counter, difficulty
// feet) from a picture whose frames a ".seq" file lists: "Texture" names the picture and
// "Characters" says which character each frame shows, in frame order. The line is centred on
// the position; each glyph is the sprite itself, moved and switched to the glyph's frame.
// Not for: proportional or multi-line text (BitmapText).
#pragma once

#include <string>
#include <unordered_map>

#include "actors/Sprite.h"

class SpriteSequence : public Sprite {
 public:
  // No sequence, no text, not animating.
  SpriteSequence();

  // Loads the ".seq" file and its picture. An unreadable file, a missing "Texture" or
  // "Characters", or a character count other than the picture's frame count is fatal.
  void LoadFromSequenceFile(const std::string& sSequencePath);
  // The line to show.
  void SetText(const std::string& sText) { m_sText = sText; }

  // Draws the text one frame width (scaled) apart, centred on x. A character the sequence does
  // not hold draws nothing and keeps its place.
  void Draw() override;

 private:
  std::string m_sSequencePath;
  std::string m_sText;
  std::unordered_map<char, unsigned> m_mapCharToFrame;
};

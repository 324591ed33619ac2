/*
 * Applies the same background and help line setup to sprites that the calling screen passes in.
 */
#include "actors/MenuDecor.h"

#include "actors/BitmapText.h"
#include "actors/Sprite.h"
#include "graphics/TarnScreen.h"

void LoadMenuBackground(Sprite& background) {
  background.LoadFromTexture("Textures\\Menu BG.avi");
  background.StretchToRect({0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
}

void LoadHelpLine(BitmapText& help, const std::string& sText) {
  // The font is loaded first because loading reinitialises the sprite; text placement, zoom and
  // flash follow.
  help.LoadFromFontName("Arial Bold");
  help.SetText(sText);
  help.SetXY(320, 445);
  help.SetZoom(0.7f);
  StartHelpFlash(help);
}

void StartHelpFlash(BitmapText& help) { help.SetEffectFlash(2.5f, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}); }

// MenuDecor: what the menu screens share around their own content: the moving menu background
// and the flashing help line at the foot of the screen.
#pragma once

#include <string>

class BitmapText;
class Sprite;

// "Textures\Menu BG.avi" over the whole screen.
void LoadMenuBackground(Sprite& background);
// The help line: the text in "Arial Bold" centred at (320, 445), zoom 0.7, flashing.
void LoadHelpLine(BitmapText& help, const std::string& sText);
// The help line's flash between grey and white, 2.5 s a cycle (again after it was cleared).
void StartHelpFlash(BitmapText& help);

// The game mode screen's plates: "Textures\GameModes 1x4.png", the four mode cards (single, six
// panels, versus, double), each a panel with the pads it is danced on seen from above, and
// "Textures\Header - SelectGameMode.png", the screen's title over a fading cobalt band.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Drawing.h"
#include "Generator.h"
#include "GlyphArt.h"
#include "Picture.h"

namespace {

using namespace drawing;
using glyphart::Face;
using glyphart::TextLine;

// A dance pad seen from above: a 3 x 3 grid whose arrow panels in `lit` glow.
void PadIcon(cairo_t* cr, double x, double y, double cell, const std::vector<int>& lit) {
  RoundedRect(cr, x - 2, y - 2, cell * 3 + 4, cell * 3 + 4, 3);
  SetColor(cr, kNavy);
  cairo_fill(cr);
  const double angles[9] = {-M_PI / 4, 0, M_PI / 4, -M_PI / 2, 0, M_PI / 2, 0, M_PI, 0};
  for (int i = 0; i < 9; ++i) {
    const double cx = x + (i % 3) * cell + cell / 2, cy = y + (i / 3) * cell + cell / 2;
    RoundedRect(cr, cx - cell / 2 + 1, cy - cell / 2 + 1, cell - 2, cell - 2, 2);
    SetColor(cr, Mix(kNavy, kCobalt, 0.5));
    cairo_fill(cr);
    if (std::find(lit.begin(), lit.end(), i) == lit.end()) continue;
    ArrowPath(cr, cx, cy, cell * 0.42, angles[i]);
    SetColor(cr, kIce);
    cairo_fill(cr);
  }
}

// A word in white over a navy rim, centred on cx.
void PlainWord(cairo_t* cr, const Face& face, double size, const char* text, double cx, double baseline, Rgb color,
               double rimWidth) {
  TextLine line(face, size, text);
  line.CentreOn(cx, baseline);
  line.AppendPath(cr);
  if (rimWidth > 0) {
    cairo_set_line_width(cr, rimWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, kNavy);
    cairo_stroke_preserve(cr);
  }
  SetColor(cr, color);
  cairo_fill(cr);
}

void GenerateGameModes(const std::filesystem::path& gameDir) {
  const int cw = 120, ch = 100;
  const Face face("DejaVuSansCondensed-Bold.ttf");
  Picture picture(cw, ch * 4);  // one column of four frames
  cairo_t* cr = picture.Context();
  const char* labels[4] = {"SINGLE", "6 PANELS", "VERSUS", "DOUBLE"};
  const Rgb accents[4] = {kCobaltLight, kTeal, kMagenta, kGold};
  const std::vector<int> fourPanels{1, 3, 5, 7}, sixPanels{0, 1, 2, 3, 5, 7};
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 0, i * ch);
    DrawPanel(cr, 4, 4, cw - 8, ch - 8, 12, Mix(kCobalt, accents[i], 0.35), kNavy);
    switch (i) {
      case 0: PadIcon(cr, 38, 12, 15, fourPanels); break;
      case 1: PadIcon(cr, 38, 12, 15, sixPanels); break;
      default:
        PadIcon(cr, 14, 22, 13, fourPanels);
        PadIcon(cr, 66, 22, 13, fourPanels);
        break;
    }
    if (i == 2) {
      PlainWord(cr, face, 13, "1P", 34, 18, kGold, 0);
      PlainWord(cr, face, 13, "2P", 86, 18, kGold, 0);
    }
    PlainWord(cr, face, 19, labels[i], cw / 2.0, 84, kWhite, 4);
    cairo_restore(cr);
  }
  picture.Save(gameDir, "Textures/GameModes 1x4.png");
}

void GenerateGameModeHeader(const std::filesystem::path& gameDir) {
  const int w = 480, h = 72;
  const Face face("DejaVuSans-BoldOblique.ttf");
  Picture picture(w, h);
  cairo_t* cr = picture.Context();
  // A band that fades out towards both ends under the lettering, a bright line along its foot.
  FadingBand(cr, w, 16, 44, kCobalt, 0.9, 0.2);
  FadingBand(cr, w, 60, 3, kWhite, 0.9, 0.5);
  TextLine title(face, 38, "SELECT GAME MODE");
  title.CentreOn(w / 2.0, 52);
  DrawLettering(cr, title, TitleLettering(38, 52, kWhite, kIce, kCobaltLight, 5));
  picture.Save(gameDir, "Textures/Header - SelectGameMode.png");
}

}  // namespace

REGISTER_GENERATOR("game mode cards", GenerateGameModes);
REGISTER_GENERATOR("game mode header", GenerateGameModeHeader);

// Nine covers of imaginary Kobaltrix releases for the attract intro,
// "Textures\CD Cover - <name>.png": 128 x 128 jewel case fronts with a motif, the title in the
// logo's lettering and an edition line under it.
#include <cmath>
#include <string>

#include "Drawing.h"
#include "Generator.h"
#include "GlyphArt.h"
#include "Picture.h"

namespace {

using namespace drawing;
using glyphart::Face;
using glyphart::TextLine;

struct Cover {
  const char* name;    // the file name after "CD Cover - "
  const char* title;   // the lettering on the cover
  const char* edition;
  Rgb top, bottom, accent;
  int motif;  // 0 rings, 1 arrows, 2 rays, 3 squares, 4 waves
};

const Cover kCovers[9] = {
    {"Kobaltrix", "Kobaltrix", "", kCobaltLight, kNavy, kIce, 0},
    {"Kobaltrix 2nd Mix", "Kobaltrix", "2nd MIX", kCoverBlue, kCoverDeepBlue, kGold, 1},
    {"Kobaltrix 3rd Mix", "Kobaltrix", "3rd MIX", kCoverPurple, kNavy, kIce, 2},
    {"Kobaltrix Max", "Kobaltrix", "MAX", kCoverOrange, kCoverMaroon, kWhite, 3},
    {"Cobalt Club", "Cobalt Club", "NON-STOP", kTeal, kNavy, kWhite, 4},
    {"Kobaltrix Solo", "Kobaltrix", "SOLO", kCoverGreen, kCoverDeepTeal, kGold, 1},
    {"Blue Shift", "Blue Shift", "REMIXES", kCoverPeriwinkle, kCoverNight, kMagenta, 2},
    {"Kobaltrix Extreme", "Kobaltrix", "EXTREME", kCoverCrimson, kCoverPlum, kGold, 0},
    {"Midnight Steps", "Midnight Steps", "VOL. 1", kCoverMidnight, kCoverInk, kCobaltLight, 4},
};

void CoverMotif(cairo_t* cr, const Cover& cover, double size) {
  SetColor(cr, cover.accent, 0.35);
  const double c = size / 2;
  switch (cover.motif) {
    case 0:
      for (double r = 10; r < size; r += 14) {
        cairo_arc(cr, c, c * 0.8, r, 0, 2 * M_PI);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
      }
      break;
    case 1:
      for (int i = 0; i < 4; ++i) {
        ArrowPath(cr, 20 + i * 30, 50 + (i % 2) * 16, 15.7, i * M_PI / 2);
        cairo_fill(cr);
      }
      break;
    case 2:
      for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        cairo_move_to(cr, c, c * 0.8);
        cairo_line_to(cr, c + std::cos(a) * size, c * 0.8 + std::sin(a) * size);
        cairo_line_to(cr, c + std::cos(a + 0.12) * size, c * 0.8 + std::sin(a + 0.12) * size);
        cairo_close_path(cr);
      }
      cairo_fill(cr);
      break;
    case 3:
      for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_translate(cr, c, c * 0.8);
        cairo_rotate(cr, i * 0.26);
        cairo_rectangle(cr, -10 - i * 9, -10 - i * 9, 20 + i * 18, 20 + i * 18);
        cairo_restore(cr);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
      }
      break;
    default:
      for (int k = 0; k < 6; ++k) {
        cairo_move_to(cr, 0, 20 + k * 14);
        for (double x = 0; x <= size; x += 4) cairo_line_to(cr, x, 20 + k * 14 + std::sin(x / 12 + k) * 6);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
      }
      break;
  }
}

void GenerateCovers(const std::filesystem::path& gameDir) {
  const int size = 128;
  const Face face("DejaVuSans-BoldOblique.ttf");
  const Face small("DejaVuSansCondensed-Bold.ttf");
  for (const Cover& cover : kCovers) {
    Picture picture(size, size);
    cairo_t* cr = picture.Context();
    SetLinearGradient(cr, 0, 0, size * 0.4, size, {{0, cover.top}, {1, cover.bottom}});
    cairo_paint(cr);
    CoverMotif(cr, cover, size);

    const std::string title = cover.title;
    const double titleSize = title.size() > 12 ? 13 : (title.size() > 10 ? 15 : 20);
    TextLine line(face, titleSize, title);
    line.CentreOn(size / 2.0, 96);
    DrawLettering(cr, line, TitleLettering(titleSize, 96, kWhite, kIce, cover.top, 3));
    if (cover.edition[0] != '\0') {
      TextLine edition(small, 13, cover.edition);
      edition.CentreOn(size / 2.0, 114);
      edition.AppendPath(cr);
      cairo_set_line_width(cr, 3);
      SetColor(cr, kNavy);
      cairo_stroke_preserve(cr);
      SetColor(cr, cover.accent);
      cairo_fill(cr);
    }
    // The jewel case's spine and a gloss over the top.
    cairo_rectangle(cr, 0, 0, 7, size);
    SetColor(cr, kNavy, 0.55);
    cairo_fill(cr);
    SetLinearGradient(cr, 0, 0, size, size, {{0, kWhite, 0.28}, {0.45, kWhite, 0.04}, {0.46, kWhite, 0}});
    cairo_paint(cr);
    cairo_rectangle(cr, 0.5, 0.5, size - 1, size - 1);
    cairo_set_line_width(cr, 1);
    SetColor(cr, kIce, 0.6);
    cairo_stroke(cr);
    picture.Save(gameDir, std::string("Textures/CD Cover - ") + cover.name + ".png");
  }
}

}  // namespace

REGISTER_GENERATOR("intro covers", GenerateCovers);

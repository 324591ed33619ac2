// The title menu's logo, "Textures\Logo.png": the game's name over a cobalt swoosh with its
// strapline, and its "MAX" flash, "Textures\Logo - max.png", a gold tag.
#include "Drawing.h"
#include "Generator.h"
#include "GlyphArt.h"
#include "Picture.h"

namespace {

using namespace drawing;
using glyphart::Face;
using glyphart::TextLine;

void GenerateLogo(const std::filesystem::path& gameDir) {
  const int w = 512, h = 150;
  Picture picture(w, h);
  cairo_t* cr = picture.Context();

  // A swoosh behind the word: a cobalt arc that sweeps from the lower left to the upper right.
  SoftLayer(cr, 2, 0.9, [](cairo_t* swoosh) {
    cairo_move_to(swoosh, 24, 118);
    cairo_curve_to(swoosh, 160, 140, 360, 118, 490, 24);
    cairo_curve_to(swoosh, 380, 100, 180, 128, 24, 118);
    SetColor(swoosh, kCobaltLight);
    cairo_fill(swoosh);
  });

  const Face face("DejaVuSans-BoldOblique.ttf");
  TextLine name(face, 92, "Kobaltrix");
  name.CentreOn(w / 2.0, 98);
  DrawLettering(cr, name, TitleLettering(92, 98, kWhite, kCobalt, kCobaltLight, 8));

  const Face small("DejaVuSans-Bold.ttf");
  TextLine strapline(small, 17, "D A N C E   ·   R H Y T H M   ·   C O B A L T");
  strapline.CentreOn(w / 2.0, 138);
  strapline.AppendPath(cr);
  SetColor(cr, kNavy);
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  SetColor(cr, kIce);
  cairo_fill(cr);

  picture.Save(gameDir, "Textures/Logo.png");
}

void GenerateLogoMax(const std::filesystem::path& gameDir) {
  const int w = 144, h = 56;
  const Face face("DejaVuSans-BoldOblique.ttf");
  Picture picture(w, h);
  cairo_t* cr = picture.Context();
  // A slanted tag of gold under the lettering.
  cairo_move_to(cr, 18, 5);
  cairo_line_to(cr, 140, 5);
  cairo_line_to(cr, 126, 51);
  cairo_line_to(cr, 4, 51);
  cairo_close_path(cr);
  SetLinearGradient(cr, 0, 5, 0, 51, {{0, kPaleGold}, {1, kTagAmber}});
  cairo_fill_preserve(cr);
  SetColor(cr, kNavy);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  TextLine word(face, 38, "MAX");
  word.CentreOn(w / 2.0, 43);
  DrawLettering(cr, word, TitleLettering(38, 43, kWhite, kCobaltLight, kCobalt, 6));
  picture.Save(gameDir, "Textures/Logo - max.png");
}

}  // namespace

REGISTER_GENERATOR("title logo", GenerateLogo);
REGISTER_GENERATOR("title logo max", GenerateLogoMax);

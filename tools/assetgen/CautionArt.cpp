// "Textures\Caution.png", the panel of the caution screen: hazard bands along the top and the
// foot, the heading between two warning signs, and a dark well in the middle where the screen
// writes its notice. Drawn at zoom 0.8.
#include "Drawing.h"
#include "Generator.h"
#include "GlyphArt.h"
#include "Picture.h"

namespace {

using namespace drawing;
using glyphart::Face;
using glyphart::TextLine;

// Gold stripes slanting across a navy band.
void HazardBand(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  SetColor(cr, kNavy);
  cairo_paint(cr);
  for (double sx = x - h; sx < x + w + h; sx += 28) {
    cairo_move_to(cr, sx, y + h);
    cairo_line_to(cr, sx + h, y);
    cairo_line_to(cr, sx + h + 14, y);
    cairo_line_to(cr, sx + 14, y + h);
    cairo_close_path(cr);
  }
  SetColor(cr, kGold);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A gold triangle with a navy rim and an exclamation mark, centred on (cx, cy).
void WarningSign(cairo_t* cr, const Face& face, double cx, double cy) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - 22);
  cairo_line_to(cr, cx + 25, cy + 20);
  cairo_line_to(cr, cx - 25, cy + 20);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 4);
  SetColor(cr, kNavy);
  cairo_stroke_preserve(cr);
  SetColor(cr, kGold);
  cairo_fill(cr);
  TextLine mark(face, 28, "!");
  mark.CentreOn(cx, cy + 16);
  mark.AppendPath(cr);
  SetColor(cr, kNavy);
  cairo_fill(cr);
}

void GenerateCaution(const std::filesystem::path& gameDir) {
  const int w = 760, h = 540;
  const Face face("DejaVuSans-Bold.ttf");
  Picture picture(w, h);
  cairo_t* cr = picture.Context();
  DrawPanel(cr, 6, 6, w - 12, h - 12, 24, Mix(kNavy, kCobalt, 0.55), kNavy);
  HazardBand(cr, 32, 24, w - 64, 16);
  HazardBand(cr, 32, h - 40, w - 64, 16);
  for (int side = -1; side <= 1; side += 2) WarningSign(cr, face, w / 2.0 + side * 190, 78);
  TextLine heading(face, 46, "CAUTION");
  heading.CentreOn(w / 2.0, 96);
  DrawLettering(cr, heading, TitleLettering(46, 96, kWhite, kGold, kGold, 6));
  RoundedRect(cr, 30, 120, w - 60, 300, 16);
  SetColor(cr, kNavy, 0.75);
  cairo_fill(cr);
  picture.Save(gameDir, "Textures/Caution.png");
}

}  // namespace

REGISTER_GENERATOR("caution panel", GenerateCaution);

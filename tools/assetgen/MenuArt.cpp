// The menu pictures: the song, steps, options and timing screen headers, the animated chevrons
// either side of the song preview, the difficulty tab under the preview (three coloured slots for
// the easy, medium and hard meters), the eight description badges of the steps rows and the six
// badges of named difficulties. All share the cobalt palette: navy plates, cobalt rims, ice
// lettering with a soft glow.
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

// The text centred on (cx, cy) at the size: the capitals' middle on cy.
TextLine CentredText(const Face& face, const std::string& text, double size, double cx, double cy,
                     double tracking = 0) {
  TextLine line(face, size, text, tracking);
  line.CentreOn(cx, cy + size * 0.36);  // DejaVu capitals stand about 0.73 em tall
  return line;
}

// A label in white (or the colour) over a navy rim rimWidth wide (none at 0).
void Label(cairo_t* cr, const TextLine& line, Rgb color, double rimWidth) {
  line.AppendPath(cr);
  if (rimWidth > 0) {
    SetColor(cr, kNavy);
    cairo_set_line_width(cr, rimWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  SetColor(cr, color);
  cairo_fill(cr);
}

// A screen header: a slanted navy plate with a cobalt rim and a light top edge, the title in
// capitals across it. Drawn centred at (320, 50), over the grey edge of the black band.
void GenerateHeader(const std::filesystem::path& gameDir, const std::string& file, const std::string& title) {
  const int width = 420, height = 72;
  const Face face("DejaVuSans-Bold.ttf");
  Picture picture(width, height);
  cairo_t* cr = picture.Context();

  SoftLayer(
      cr, 6, 1.0,
      [&](cairo_t* shadow) {
        RoundedRect(shadow, 18, 12, width - 36, height - 20, 10);
        SetColor(shadow, kBlack, 0.8);
        cairo_fill(shadow);
      },
      0, 3);

  cairo_save(cr);
  cairo_translate(cr, width / 2.0, height / 2.0);
  const cairo_matrix_t slant{1, 0, -0.25, 1, 0, 0};
  cairo_transform(cr, &slant);
  RoundedRect(cr, -(width - 60) / 2.0, -(height - 24) / 2.0, width - 60, height - 24, 8);
  cairo_restore(cr);
  SetLinearGradient(cr, 0, 12, 0, height - 12, {{0, kCobalt}, {0.55, kNavy}, {1, Shade(kNavy, 0.5)}});
  cairo_fill_preserve(cr);
  SetColor(cr, kCobaltLight);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);

  // The title: a glow behind it, a navy edge and an ice-to-white face.
  const double size = 30, cy = height / 2.0;
  DrawLettering(cr, CentredText(face, title, size, width / 2.0, cy, 2),
                {.body = {{0, kWhite}, {1, kIce}},
                 .top = cy - size * 0.4,
                 .bottom = cy + size * 0.4,
                 .rimWidth = size * 0.09,
                 .glow = kCobaltLight,
                 .glowWidth = size * 0.16,
                 .glowRadius = static_cast<int>(size * 0.14) + 2,
                 .glowAlpha = 0.9});
  picture.Save(gameDir, "Textures/" + file);
}

void GenerateHeaders(const std::filesystem::path& gameDir) {
  GenerateHeader(gameDir, "Select Song Header.png", "SELECT MUSIC");
  GenerateHeader(gameDir, "Select Steps Header.png", "SELECT STEPS");
  GenerateHeader(gameDir, "Header - PlayerOptions.png", "PLAYER OPTIONS");
  GenerateHeader(gameDir, "Header - SongOptions.png", "SONG OPTIONS");
  GenerateHeader(gameDir, "Header - GameOptions.png", "GAME OPTIONS");
  GenerateHeader(gameDir, "Header - Timing.png", "TIMING");
}

// The chevrons either side of the preview: three chevrons pointing at the preview, one more of
// them lit in each frame and the lit ones travelling inward, so the animation draws the eye to
// the picture. Frames are stacked (1 x 4); the game halves their height.
void GenerateChevrons(const std::filesystem::path& gameDir, const std::string& file, bool bPointRight) {
  const int cellWidth = 140, cellHeight = 200, frames = 4;
  Picture picture(cellWidth, cellHeight * frames);
  cairo_t* cr = picture.Context();
  for (int frame = 0; frame < frames; ++frame) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, frame * cellHeight, cellWidth, cellHeight);
    cairo_clip(cr);  // each glow stays in its own frame
    cairo_translate(cr, 0, frame * cellHeight);
    if (!bPointRight) {
      cairo_translate(cr, cellWidth, 0);
      cairo_scale(cr, -1, 1);
    }
    for (int i = 0; i < 3; ++i) {
      // Chevron i is lit when the frame has reached it; the newest lit one is brightest.
      const bool bLit = i <= frame - 1 || frame == 0;
      const double light = frame == 0 ? 0.35 : (i == frame - 1 ? 1.0 : (i < frame - 1 ? 0.6 : 0.2));
      const double x = 22 + i * 36;
      auto chevron = [&](cairo_t* target) {
        cairo_new_path(target);
        cairo_move_to(target, x, 40);
        cairo_line_to(target, x + 28, cellHeight / 2.0);
        cairo_line_to(target, x, cellHeight - 40);
        cairo_set_line_cap(target, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(target, CAIRO_LINE_JOIN_ROUND);
      };
      if (bLit && light > 0.5) {
        SoftLayer(cr, 8, 1.0, [&](cairo_t* glow) {
          chevron(glow);
          SetColor(glow, kCobaltLight, light);
          cairo_set_line_width(glow, 22);
          cairo_stroke(glow);
        });
      }
      chevron(cr);
      SetColor(cr, kNavy);
      cairo_set_line_width(cr, 18);
      cairo_stroke(cr);
      chevron(cr);
      SetColor(cr, Mix(kCobalt, kIce, light));
      cairo_set_line_width(cr, 11);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }
  picture.Save(gameDir, "Textures/" + file);
}

void GeneratePreviewGraphics(const std::filesystem::path& gameDir) {
  GenerateChevrons(gameDir, "Preview Graphic Left 1x4.png", true);
  GenerateChevrons(gameDir, "Preview Graphic Right 1x4.png", false);
}

// The tab under the preview picture: a plate with a small "FEET" label on the left and three
// slots whose centres lie 37 pixels apart at -28, 9 and 46 from the middle, where the game
// writes the easy, medium and hard meters in the difficulty colours.
void GenerateDifficultyTab(const std::filesystem::path& gameDir) {
  const int width = 176, height = 30;
  const Face face("DejaVuSans-Bold.ttf");
  Picture picture(width, height);
  cairo_t* cr = picture.Context();
  RoundedRect(cr, 1.5, 1.5, width - 3, height - 3, 8);
  SetColor(cr, kNavy, 0.92);
  cairo_fill_preserve(cr);
  SetColor(cr, kCobaltLight);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);

  Label(cr, CentredText(face, "FEET", 10, width / 2.0 - 64, height / 2.0, 0.5), kIce, 0);

  const Rgb slots[3] = {kBasic, kTrick, kManiac};
  for (int i = 0; i < 3; ++i) {
    const double cx = width / 2.0 - 28 + 37 * i;
    RoundedRect(cr, cx - 16, 5, 32, height - 10, 5);
    SetLinearGradient(cr, 0, 5, 0, height - 5, {{0, Shade(slots[i], 0.75)}, {1, Shade(slots[i], 0.35)}});
    cairo_fill_preserve(cr);
    SetColor(cr, slots[i]);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  picture.Save(gameDir, "Textures/song difficulty tab.png");
}

// One badge's plate of a steps badge strip: a rounded bar shaded from the colour down, outlined in it.
void DrawBadgePlate(cairo_t* cr, double top, int cellWidth, int cellHeight, Rgb c) {
  RoundedRect(cr, 2, top + 3, cellWidth - 4, cellHeight - 6, 9);
  SetLinearGradient(cr, 0, top + 3, 0, top + cellHeight - 3,
                    {{0, Shade(c, 0.8)}, {0.5, Shade(c, 0.45)}, {1, Shade(c, 0.25)}});
  cairo_fill_preserve(cr);
  SetColor(cr, c);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

// The steps rows' description badges, stacked 1 x 8 in the order the steps screen picks them:
// BASIC, TRICK, ANOTHER, MANIAC, SSR, BATTLE, COUPLE and a plain one for any other description.
// Basic is yellow, the harder ones red, maniac green, the two-player kinds cobalt, the rest grey.
void GenerateDescriptionBadges(const std::filesystem::path& gameDir) {
  struct Badge {
    const char* text;
    Rgb color;
  };
  const Badge badges[8] = {{"BASIC", kBasic},        {"TRICK", kTrick},     {"ANOTHER", kTrick},
                           {"MANIAC", kManiac},      {"SSR", kManiac},      {"BATTLE", kCobaltLight},
                           {"COUPLE", kCobaltLight}, {"OTHER", kOtherSteps}};
  // Narrow enough to stay clear of the ten feet (240 pixels) between the two badges.
  const int cellWidth = 78, cellHeight = 30;
  const Face face("DejaVuSans-Bold.ttf");
  Picture picture(cellWidth, cellHeight * 8);
  cairo_t* cr = picture.Context();
  for (int i = 0; i < 8; ++i) {
    const double top = i * cellHeight;
    DrawBadgePlate(cr, top, cellWidth, cellHeight, badges[i].color);
    Label(cr, CentredText(face, badges[i].text, 12, cellWidth / 2.0, top + cellHeight / 2.0, 0.5), kWhite, 3);
  }
  picture.Save(gameDir, "Textures/Steps Description 1x8.png");
}

// The badges of patterns with a named difficulty, stacked 1 x 6 in the names' order: BEGINNER,
// EASY, MEDIUM, HARD, CHALLENGE, EDIT. Same plate as the description badges; easy, medium and
// hard take the colours of the difficulty tab's three slots. Long names shrink to fit the plate.
void GenerateDifficultyBadges(const std::filesystem::path& gameDir) {
  struct Badge {
    const char* text;
    Rgb color;
  };
  const Badge badges[6] = {{"BEGINNER", kNeon}, {"EASY", kBasic},       {"MEDIUM", kTrick},
                           {"HARD", kManiac},   {"CHALLENGE", kViolet}, {"EDIT", kOtherSteps}};
  const int cellWidth = 78, cellHeight = 30;
  const double textRoom = cellWidth - 14;
  const Face face("DejaVuSans-Bold.ttf");
  Picture picture(cellWidth, cellHeight * 6);
  cairo_t* cr = picture.Context();
  for (int i = 0; i < 6; ++i) {
    const double top = i * cellHeight;
    DrawBadgePlate(cr, top, cellWidth, cellHeight, badges[i].color);
    const double natural = TextLine(face, 12, badges[i].text, 0.5).Advance();
    const double size = natural > textRoom ? 12 * textRoom / natural : 12;
    Label(cr, CentredText(face, badges[i].text, size, cellWidth / 2.0, top + cellHeight / 2.0, 0.5), kWhite, 3);
  }
  picture.Save(gameDir, "Textures/Steps Difficulty 1x6.png");
}

void GenerateMenuArt(const std::filesystem::path& gameDir) {
  GenerateHeaders(gameDir);
  GeneratePreviewGraphics(gameDir);
  GenerateDifficultyTab(gameDir);
  GenerateDescriptionBadges(gameDir);
  GenerateDifficultyBadges(gameDir);
}

}  // namespace

REGISTER_GENERATOR("menu art", GenerateMenuArt);

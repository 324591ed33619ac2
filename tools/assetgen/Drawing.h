// Drawing: the shapes and effects the generated pictures share: colours and gradients from the
// palette, rounded rectangles, soft lights and blurred layers, the game's arrow, its lettering
// (halo, navy rim, shaded body) and its emblem, the cobalt orb.
#pragma once

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "GlyphArt.h"
#include "Palette.h"

namespace drawing {

void SetColor(cairo_t* cr, Rgb color, double alpha = 1.0);

// A colour stop of a gradient.
struct Stop {
  double offset;
  Rgb color;
  double alpha = 1.0;
};
// Makes a gradient through the stops the context's source: along the line from (x0, y0) to
// (x1, y1), or between the circles (x0, y0, r0) and (x1, y1, r1).
void SetLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1, const std::vector<Stop>& stops);
void SetRadialGradient(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                       const std::vector<Stop>& stops);

// Appends a rectangle with corners rounded by r, as a sub-path of its own; r is held to half
// the shorter side, so a small box stays a box and does not turn inside out.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// A soft light: a disc of the colour at (x, y) fading to nothing at the radius.
void Glow(cairo_t* cr, double x, double y, double radius, Rgb color, double alpha);

// A band across the picture's width from y to y + h, of the colour at full alpha between the
// fractions `plateau` and 1 - `plateau` of the width and fading out towards both ends.
void FadingBand(cairo_t* cr, double width, double y, double h, Rgb color, double alpha, double plateau);

// The game's dance arrow as a closed sub-path: a broad head and a short thick shaft, centred on
// (cx, cy), r from its centre to its tip, pointing up turned clockwise by angle (radians).
void ArrowPath(cairo_t* cr, double cx, double cy, double r, double angle = 0);

// Whatever `draw` paints on a transparent layer the size of the context's picture (with the
// context's current transformation), blurred by the radius and laid under what comes next with
// the opacity, shifted by (dx, dy) pixels: the glows, halos and soft shadows of the art.
void SoftLayer(cairo_t* cr, int radius, double alpha, const std::function<void(cairo_t*)>& draw, double dx = 0,
               double dy = 0);

// The look of the game's lettering, also worn by the shapes drawn beside it (the wipe's
// stars), from the back: a halo of the outline stroked glowWidth
// wide and blurred (none at glowAlpha 0), a navy rim, the body in a vertical gradient from
// `top` to `bottom`, and a thin light edge (none at edgeAlpha 0). Opacity below 1 fades the
// whole, as a watermark.
struct LetteringStyle {
  std::vector<Stop> body;
  double top = 0, bottom = 0;
  double rimWidth = 0;
  Rgb glow = kCobaltLight;
  double glowWidth = 0;
  int glowRadius = 0;
  double glowAlpha = 0;
  double edgeWidth = 1.0;
  double edgeAlpha = 0;
  double opacity = 1.0;
};
// Draws lettering whose outline `outline` appends to a context (glyphs, and any shape that
// belongs with them), or the outline of a line of text.
void DrawLettering(cairo_t* cr, const std::function<void(cairo_t*)>& outline, const LetteringStyle& style);
void DrawLettering(cairo_t* cr, const glyphart::TextLine& line, const LetteringStyle& style);
// The bold lettering of the title screens' words at the size and baseline: a blurred halo of
// the glow colour, a navy rim rimWidth wide, a body shaded from `top` to `bottom` over the
// capitals and a faint light edge.
LetteringStyle TitleLettering(double size, double baseline, Rgb top, Rgb bottom, Rgb glow, double rimWidth);

// A panel of the title screens: a body shaded from `top` to `bottom` with corners rounded by
// r, a light cobalt rim and a faint ice line inside it.
void DrawPanel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom);

// The cobalt orb, the game's emblem (it dots the i of the logo): a navy rim `rim` wide round a
// sphere of radius r centred on (x, y), shaded from a white highlight at its upper left through
// light cobalt to cobalt at its edge.
void DrawOrb(cairo_t* cr, double x, double y, double r, double rim);

}  // namespace drawing

/*
 * Builds the shared look of the generated pictures out of cairo paths, gradients and blurred
 * layers. The path builders, RoundedRect and ArrowPath, only append an outline and leave painting
 * to the caller, while the functions that paint consume or clear the context's current path.
 * Gradients all pass through SetPattern, which installs them as the context's source.
 * DrawLettering combines these pieces from back to front: SoftLayer for the halo, then rim, shaded
 * body and edge from one preserved outline.
 */
#include "Drawing.h"

#include <algorithm>
#include <cmath>

#include "Picture.h"

namespace drawing {

namespace {

void AddStops(cairo_pattern_t* pattern, const std::vector<Stop>& stops) {
  for (const Stop& stop : stops)
    cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.color.r, stop.color.g, stop.color.b, stop.alpha);
}

// Takes over the caller's reference to the pattern, so both gradient setters can hand in a newly
// created one and keep nothing.
void SetPattern(cairo_t* cr, cairo_pattern_t* pattern, const std::vector<Stop>& stops) {
  AddStops(pattern, stops);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);  // the context holds its own reference
}

}  // namespace

void SetColor(cairo_t* cr, Rgb color, double alpha) { cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha); }

void SetLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1, const std::vector<Stop>& stops) {
  SetPattern(cr, cairo_pattern_create_linear(x0, y0, x1, y1), stops);
}

void SetRadialGradient(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
                       const std::vector<Stop>& stops) {
  SetPattern(cr, cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1), stops);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A 10 x 6 box with r = 4 gets r = 3. Neither w nor h may be negative, as std::clamp needs an
  // upper bound of at least 0.
  r = std::clamp(r, 0.0, std::min(w, h) / 2);
  // Without a new sub-path, the first arc would be joined by a line to whatever point the path had
  // reached. Between the arcs those joining lines are wanted: they form the straight sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Glow(cairo_t* cr, double x, double y, double radius, Rgb color, double alpha) {
  // Both stops carry the same colour, so only the opacity changes towards the edge.
  SetRadialGradient(cr, x, y, 0, x, y, radius, {{0, color, alpha}, {1, color, 0}});
  cairo_new_path(cr);
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
  cairo_fill(cr);
}

void FadingBand(cairo_t* cr, double width, double y, double h, Rgb color, double alpha, double plateau) {
  std::vector<Stop> stops{{0, color, 0}, {plateau, color, alpha}};
  // At a plateau of 0.5 both inner stops would coincide, so one peak in the middle is enough; at
  // 0.2 and a width of 480, full alpha runs from 96 to 384.
  if (plateau < 0.5) stops.push_back({1 - plateau, color, alpha});
  stops.push_back({1, color, 0});
  SetLinearGradient(cr, 0, 0, width, 0, stops);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, y, width, h);
  cairo_fill(cr);
}

void ArrowPath(cairo_t* cr, double cx, double cy, double r, double angle) {
  // Pointing up: the tip, then clockwise round the right wing, the shaft and the left wing.
  static const double kOutline[][2] = {{0, -0.86},    {0.82, -0.04},  {0.34, -0.04}, {0.34, 0.84},
                                       {-0.34, 0.84}, {-0.34, -0.04}, {-0.82, -0.04}};
  const double c = std::cos(angle), s = std::sin(angle);
  cairo_new_sub_path(cr);
  // With y pointing down this rotation turns clockwise: at a quarter turn the tip (0, -0.86)
  // becomes (0.86, 0), pointing right.
  for (const auto& p : kOutline) cairo_line_to(cr, cx + (p[0] * c - p[1] * s) * r, cy + (p[0] * s + p[1] * c) * r);
  cairo_close_path(cr);
}

// The context must draw to an image surface, since the layer takes its pixel size from there.
void SoftLayer(cairo_t* cr, int radius, double alpha, const std::function<void(cairo_t*)>& draw, double dx, double dy) {
  cairo_surface_t* target = cairo_get_target(cr);
  Picture layer(cairo_image_surface_get_width(target), cairo_image_surface_get_height(target));
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  cairo_set_matrix(layer.Context(), &matrix);
  draw(layer.Context());
  layer.Blur(radius);
  cairo_save(cr);
  // The layer already holds transformed pixels, so the transformation must not apply twice; it
  // also keeps dx and dy in pixels.
  cairo_identity_matrix(cr);
  layer.PaintOnto(cr, dx, dy, alpha);
  cairo_restore(cr);
}

void DrawLettering(cairo_t* cr, const std::function<void(cairo_t*)>& outline, const LetteringStyle& style) {
  // Fading the finished group once keeps the overlapping rim and body from showing through each
  // other.
  if (style.opacity < 1) cairo_push_group(cr);
  if (style.glowAlpha > 0) {
    SoftLayer(cr, style.glowRadius, style.glowAlpha, [&](cairo_t* glow) {
      outline(glow);
      cairo_set_line_join(glow, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_width(glow, style.glowWidth);
      SetColor(glow, style.glow);
      cairo_stroke_preserve(glow);
      cairo_fill(glow);
    });
  }
  cairo_new_path(cr);
  outline(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The stroke is centred on the outline and the body then covers its inner half, so a rimWidth of
  // 5 shows about 2.5 outside the letters.
  if (style.rimWidth > 0) {
    cairo_set_line_width(cr, style.rimWidth);
    SetColor(cr, kNavy);
    cairo_stroke_preserve(cr);
  }
  SetLinearGradient(cr, 0, style.top, 0, style.bottom, style.body);
  cairo_fill_preserve(cr);
  if (style.edgeAlpha > 0) {
    cairo_set_line_width(cr, style.edgeWidth);
    SetColor(cr, kWhite, style.edgeAlpha);
    cairo_stroke_preserve(cr);
  }
  // The preserving calls leave the outline in place, and it would otherwise join the next shape
  // drawn.
  cairo_new_path(cr);
  if (style.opacity < 1) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, style.opacity);
  }
}

void DrawLettering(cairo_t* cr, const glyphart::TextLine& line, const LetteringStyle& style) {
  DrawLettering(
      cr, [&](cairo_t* target) { line.AppendPath(target); }, style);
}

// Size 38 on baseline 52 shades from 23.5 to 52; a rim of 5 gives a halo stroke of 11, reaching 3
// beyond the rim on each side before the blur.
LetteringStyle TitleLettering(double size, double baseline, Rgb top, Rgb bottom, Rgb glow, double rimWidth) {
  return {.body = {{0, top}, {1, bottom}},
          .top = baseline - size * 0.75,
          .bottom = baseline,
          .rimWidth = rimWidth,
          .glow = glow,
          .glowWidth = rimWidth + 6,
          .glowRadius = 4,
          .glowAlpha = 0.85,
          .edgeWidth = 1.0,
          .edgeAlpha = 0.45};
}

void DrawPanel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom) {
  cairo_new_path(cr);
  RoundedRect(cr, x, y, w, h, r);
  SetLinearGradient(cr, 0, y, 0, y + h, {{0, top}, {1, bottom}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  SetColor(cr, kCobaltLight);
  cairo_stroke(cr);
  // Insetting by 4 clears the rim, which reaches 1.5 inwards, and reducing the radius equally
  // keeps the corners concentric. The panel must be at least 8 wide and high.
  RoundedRect(cr, x + 4, y + 4, w - 8, h - 8, std::max(1.0, r - 4));
  cairo_set_line_width(cr, 1);
  SetColor(cr, kIce, 0.35);
  cairo_stroke(cr);
}

void DrawOrb(cairo_t* cr, double x, double y, double r, double rim) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r + rim, 0, 2 * M_PI);
  SetColor(cr, kNavy);
  cairo_fill(cr);
  // The small highlight circle lies wholly inside the sphere (about 0.49 r off centre plus its own
  // 0.1 r), so the shading covers the entire disc.
  SetRadialGradient(cr, x - r * 0.35, y - r * 0.35, r * 0.1, x, y, r,
                    {{0.0, kWhite}, {0.5, kCobaltLight}, {1.0, kCobalt}});
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
}

}  // namespace drawing

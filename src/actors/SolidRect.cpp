/*
 * Draws one unit quad through the actor's transform, first in its corner colours and then, if
 * there is a glow, again in the glow colour. The matrix returned by BeginDraw must reach EndDraw.
 */
#include "actors/SolidRect.h"

#include "graphics/TarnScreen.h"

void SolidRect::Draw() {
  const Matrix enclosing = BeginDraw();
  ColorRGBA colors[4], glow;
  GetDrawColors(colors, glow);

  // Bottom-left, top-left, bottom-right, top-right, coloured from corners 2, 0, 3, 1.
  Vertex vertices[4] = {{-0.5f, 0.5f, 0.0f, ColorToARGB(colors[2]), 0.0f, 1.0f},
                        {-0.5f, -0.5f, 0.0f, ColorToARGB(colors[0]), 0.0f, 0.0f},
                        {0.5f, 0.5f, 0.0f, ColorToARGB(colors[3]), 1.0f, 1.0f},
                        {0.5f, -0.5f, 0.0f, ColorToARGB(colors[1]), 1.0f, 0.0f}};
  GraphicsDevice& device = SCREEN->GetDevice();
  // No texture is bound, so the colour comes from the vertices alone.
  device.BindTexture(0);
  device.SetStageMode(STAGE_MODULATE);
  device.DrawStrip(vertices);
  if (glow.a != 0.0f) {
    // The corner colours are already drawn by now, so the same vertices can be recoloured.
    for (Vertex& vertex : vertices) vertex.color = ColorToARGB(glow);
    device.SetStageMode(STAGE_DIFFUSE_TEXALPHA);
    device.DrawStrip(vertices);
  }
  EndDraw(enclosing);
}

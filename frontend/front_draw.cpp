/*
 * Gives the front-end screens a font lookup that copes with a missing persistent, and a box fill.
 */
#include "frontend/front_draw.h"

#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "shell/persistent.h"

int outline_font() {
  const persistent* p = eng::rt().first<persistent>();
  return p ? p->fonts.font_pixel_outline : -1;
}

void fill_box(double x1, double y1, double x2, double y2, int colour, double alpha) {
  // Colour and alpha are shared drawing state, which later draws would otherwise inherit.
  const int c = eng::draw_get_colour();
  const double a = eng::draw_get_alpha();
  eng::draw_set_colour(colour);
  eng::draw_set_alpha(alpha);
  eng::draw_rectangle(x1, y1, x2, y2, false);
  eng::draw_set_colour(c);
  eng::draw_set_alpha(a);
}

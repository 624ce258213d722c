/*
 * These functions read and write view records kept in the graphics object's Cameras, one field or
 * one pair at a time. Ids arrive unchecked, because Cameras::view bounds-checks each lookup. The
 * calls that draw ask first whether graphics is ready, while plain state can be set before that.
 */
#include "engine/gfx/camera.h"

#include "engine/gfx/graphics.h"

namespace eng {

View& Cameras::view(int i) {
  if (i < 0 || i >= kViewCount) {
    // Refilled on each bad lookup, so a write through a bad id is lost by the next one, and
    // reading one gives the defaults, such as width 1920 and surface -1.
    dummy_ = View{};
    return dummy_;
  }
  return views_[i];
}

void Cameras::reset() {
  for (View& v : views_) v = View{};
  enabled = false;
}

int view_camera(int view) { return view >= 0 && view < kViewCount ? view : -1; }
bool view_get_visible(int v) { return gfx().cameras().view(v).visible; }
void view_set_visible(int v, bool on) { gfx().cameras().view(v).visible = on; }
void view_set_enabled(bool on) { gfx().cameras().enabled = on; }
bool view_get_enabled() { return gfx().cameras().enabled; }
int view_get_surface_id(int v) { return gfx().cameras().view(v).surface; }
void view_set_surface_id(int v, int surface) { gfx().cameras().view(v).surface = surface; }
void view_draw_on_screen(int surface, bool keep) {
  if (gfx().ready()) gfx().draw_view_on_screen(surface, keep);
}
int view_surface_create(int w, int h) { return gfx().surfaces().create(w, h, true); }
bool view_begin_gui_frame(int surface) { return gfx().ready() && gfx().begin_gui_frame(surface); }
double camera_get_view_x(int c) { return gfx().cameras().view(c).x; }
double camera_get_view_y(int c) { return gfx().cameras().view(c).y; }
double camera_get_view_width(int c) { return gfx().cameras().view(c).w; }
double camera_get_view_height(int c) { return gfx().cameras().view(c).h; }
double camera_get_view_angle(int c) { return gfx().cameras().view(c).angle; }
void camera_set_view_pos(int c, double x, double y) {
  View& v = gfx().cameras().view(c);
  v.x = x;
  v.y = y;
}
void camera_set_view_size(int c, double w, double h) {
  View& v = gfx().cameras().view(c);
  // Each axis is judged alone: a size of (0, 540) changes the height and keeps the width.
  if (w > 0) v.w = w;
  if (h > 0) v.h = h;
}
void camera_set_view_angle(int c, double angle) { gfx().cameras().view(c).angle = angle; }

}  // namespace eng

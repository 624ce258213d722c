#pragma once
// Views: the part of the room each one shows (position, size for zoom, angle) and the surface it
// renders into. A camera id is its view's index.
namespace eng {

inline constexpr int kViewCount = 8;

struct View {
  bool visible = false;
  double x = 0, y = 0, w = 1920, h = 1080, angle = 0;
  int surface = -1;  // -1: the application surface
};

class Cameras {
 public:
  View& view(int i);
  bool enabled = false;  // the room uses views
  void reset();

 private:
  View views_[kViewCount];
  View dummy_;
};

int view_camera(int view);
bool view_get_visible(int view);
void view_set_visible(int view, bool on);
void view_set_enabled(bool on);
bool view_get_enabled();
int view_get_surface_id(int view);
void view_set_surface_id(int view, int surface);
// Where a GUI draw begins the frame: the screen cleared black and `surface` (the target the room
// is drawn into) pasted opaque at its top-left. True when the room was drawn straight there this
// frame, so neither is needed; either way what was drawn on the screen before is gone, as the
// black would have covered it.
bool view_begin_gui_frame(int surface);
// Said after view_begin_gui_frame: the next frame draws the room straight onto the screen. keep:
// the surface takes its picture back when it is read or drawn, or when the GUI is about to draw
// over its place (what a pause still needs); without, it keeps what it held.
void view_draw_on_screen(int surface, bool keep);
// A surface for a view drawn straight onto the screen: stored as the screen is, so taking its
// picture back is a plain copy.
int view_surface_create(int w, int h);
double camera_get_view_x(int camera);
double camera_get_view_y(int camera);
double camera_get_view_width(int camera);
double camera_get_view_height(int camera);
double camera_get_view_angle(int camera);
void camera_set_view_pos(int camera, double x, double y);
void camera_set_view_size(int camera, double w, double h);
void camera_set_view_angle(int camera, double angle);

}  // namespace eng

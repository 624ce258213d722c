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
double camera_get_view_x(int camera);
double camera_get_view_y(int camera);
double camera_get_view_width(int camera);
double camera_get_view_height(int camera);
double camera_get_view_angle(int camera);
void camera_set_view_pos(int camera, double x, double y);
void camera_set_view_size(int camera, double w, double h);
void camera_set_view_angle(int camera, double angle);

}  // namespace eng

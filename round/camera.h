#pragma once
// The round's camera: view 0, placed by the controller at the end of every step. The placement
// rules are plain functions of the room and the players so they can be checked without a frame.

// The view's rectangle as it currently stands.
struct cam_rect {
  double camx = 0, camy = 0, camw = 0, camh = 0;
};
cam_rect get_cams(int view = 0);
// Copies the view's rectangle into the caller's own camx, camy, camw and camh.
template <class T>
void get_cams(T& self, int view = 0) {
  const cam_rect r = get_cams(view);
  self.camx = r.camx, self.camy = r.camy, self.camw = r.camw, self.camh = r.camh;
}

// Starts a shake on each axis with a strength above 0 (0 stops that axis). A speed below 0 uses
// the persistent service's default fall-off.
void screen_shake(double x_strength, double y_strength, double speed = -1);
class persistent;
void screen_shake(persistent& p, double x_strength, double y_strength, double speed = -1);

// What the placement needs to know about the room.
struct cam_room {
  double width = 1920, height = 1080;
  double room_top = 64;
  double zoom = 1;
  double view_w = 1408;  // unzoomed view width: 1920 in full-width rooms
};

// Horizontal follow between the barriers, eased: relative_position moves toward the players'
// place by the fraction relative_pos_ease, which itself climbs back to 1 by 0.025 a step.
// relative_position below 0 means "never placed" and snaps to the target.
double cam_follow_x(const cam_room& r, double mean_x, double barrier_l, double barrier_r, double& relative_position,
                    double& relative_pos_ease);
// Vertical follow between the barriers, direct.
double cam_follow_y(const cam_room& r, double mean_y, double barrier_u, double barrier_d, double cam_yoff);
// An axis freed by the room: the players' mean centred in the view, kept inside the room.
double cam_centred_x(const cam_room& r, double mean_x);
double cam_centred_y(const cam_room& r, double mean_y);
// Auto-scrolling rooms slide 144 px a second of stage clock (counted in steps).
double cam_auto_scroll_x(const cam_room& r, double clock_steps);

// The final climb: how fast the camera rises, eased toward full speed once it may go.
inline constexpr double cam_final_top_speed = 1.7;  // px a step
double cam_final_speed(double speed, bool go);

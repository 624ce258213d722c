// The controller's share of the features built on it: the partner's TV, the stage timeline, the
// ZOK counter and the way to the next room. Each is empty until its feature lands; the camera
// lives in camera.cpp and the HUD in hud.cpp.
#include "round/controller.h"

void controller::tv_create_durodod() {}
void controller::tv_create_wizard() {}
void controller::timeline_step() {}
void controller::zok_counter_step() {}
void controller::next_room_step() {}
void controller::final_height_cues() {}
void controller::tv_draw() {}

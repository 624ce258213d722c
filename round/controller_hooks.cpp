// The controller's features live in files of their own purpose: the TV in tv.cpp, the stage
// timeline in timeline.cpp, winning and the next room in winning.cpp, the camera in camera.cpp
// and the HUD in hud.cpp. This file stays for hooks that have no home yet.
#include "round/controller.h"

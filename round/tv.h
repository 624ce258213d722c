#pragma once
// The partner's TV at the top of the side panel: static, the partner digging up, pulling and
// tossing the stage's ZOKs, and the Wizard. The controller owns the state; these run as it.
class controller;

inline constexpr int durodod_state_dig = 0, durodod_state_pull = 1, durodod_state_react = 2, durodod_state_wind = 3,
                     durodod_state_toss = 4, durodod_state_done = 5, durodod_state_brb = 6;

// The partner's coloured picture of an action ("pull", "react", "wind", "toss") for the held ZOK.
int durodod_picture(const controller& c, const char* action);

// One step of the three pictures' frame counters, honouring the freeze (the cut-in's override
// keeps static and the Wizard going). Runs in the controller's end step, drawn or not.
void tv_animate(controller& c);

// The GUI draws: each draws only while its channel is on.
void tv_static(controller& c);
void tv_durodod(controller& c);
void tv_wizard(controller& c);

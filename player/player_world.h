#pragma once
// What the player asks of the rest of the round. Several of these kinds belong to other parts of
// the game and may not be registered in every build or test, so they are looked up by name and
// an absent kind simply answers "no".

bool round_clear_select_open();  // the again/back menu holds every player still
bool round_won();                // the round controller's win
bool win_pose_showing();         // a round_clear with its win_pose set
bool in_tutorial_room();

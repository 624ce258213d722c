#pragma once
// Blood sticks only where the room is solid: a mask made from the room's tile and asset layers,
// and the splatters remembered from earlier tries of the same room.

// The mask sprite, or -4 when no surface can be made (blood is then drawn unclipped).
int make_blood_mask();
void free_blood_mask(int sprite);
// Puts every remembered splatter back, invisible, on the given layer.
void restore_blood(int layer_id);

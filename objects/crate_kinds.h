#pragma once
// Crates, brick walls, the switch block, the bouncers, the cannon and the jellos (objects/crate.cpp, brick.cpp,
// bouncer.cpp, cannon.cpp, jello.cpp).
void register_crate_kinds();
void register_brick_kinds();
void register_bouncer_kinds();
void register_cannon_kinds();
void register_jello_kinds();
inline void register_stage_object_kinds() {
  register_crate_kinds();
  register_brick_kinds();
  register_bouncer_kinds();
  register_cannon_kinds();
  register_jello_kinds();
}

#pragma once
// The little shows that items, collectables and bonus things share when they are taken or paid.
#include <string_view>

// `count` sparkles flying out evenly spaced around (x, y) from a random starting angle, slowing
// as they go; each has a type of its own, removed once its sparkle is surely gone.
void item_sparkle_burst(double x, double y, int count, std::string_view sprite = "spr_fx_sparkle_tiny_yellow");
// One named particle of the game's set at (x, y) on the over-play system.
void item_puff(double x, double y, int type);
void item_smoke(double x, double y);
void item_ring(double x, double y);
// A tiny sparkle effect playing `sprite` at a random point within `radius` px of (x, y).
void item_twinkle(double x, double y, double radius, std::string_view sprite);
// Steps until the next sparkle: 10 to 15, from the decoration's own random source (so that
// sparkles never change a replay).
double item_sparkle_wait();
// Sine of degrees.
double item_dsin(double deg);

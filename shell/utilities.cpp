/*
 * Gathers small independent functions for number text, stepwise motion, curve and TV sprite
 * lookup, and debug output. Two separate debug values are involved: print obeys global.debug,
 * while the configuration pair at the end reads and writes a switch private to this code.
 */
#include "shell/utilities.h"

#include <cstdio>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/types.h"
#include "engine/path/curve.h"
#include "shell/game_globals.h"

std::string numbered(std::string_view prefix, int n) {
  std::string s(prefix);
  s += std::to_string(n);
  return s;
}

double approach(double value, double target, double step) {
  // step must not be negative. From 0.96 toward 1 by 0.08, min(1.04, 1) gives exactly 1, so
  // callers can test for the target itself.
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

double easy_smooth(double value, double target, double divisor, double mult) {
  // divisor must not be 0. From 0 toward 100 with divisor 4 the steps give 25, then 43.75.
  return value + mult * (target - value) / divisor;
}

std::string string_add_zeros(double number, int total_digits, int decimals) {
  // The width includes the point and the decimals: 3.5 with 2 digits and 2 decimals is padded to 5
  // characters, " 3.50", and becomes "03.50". Meant for numbers from 0 up, as a minus sign would
  // end up behind the zeros.
  const int width = total_digits + (decimals > 0 ? decimals + 1 : 0);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, number);
  std::string s = buf;
  std::replace(s.begin(), s.end(), ' ', '0');
  return s;
}

double use_curve(std::string_view curve, double position, std::string_view channel, double from, double to) {
  const int id = eng::curve_find(curve);
  const double v = eng::animcurve_channel_evaluate(eng::animcurve_get_channel(id, channel), position);
  // The channel value is not clamped here, so one above 1 carries the result past `to`.
  return from + (to - from) * v;
}

std::string channel_to_str(int channel) {
  switch (channel) {
    case 0: return "Static";
    case 1: return "Durodod";
    case 2: return "Wizard";
    default: return "";
  }
}

// Tries the character's own sprite first, then the durodod one: tv_char 0 with "a" and "b" looks
// for spr_tv_rivold_a_b, then spr_tv_durodod_a_b.
int durodod_get(int tv_char, std::string_view action, std::string_view colour) {
  const eng::AssetDB& db = eng::AssetDB::get();
  const std::string who = tv_char == 0 ? "rivold" : "durodod";
  std::string tail(action);
  tail += '_';
  tail += colour;
  std::string mine = "spr_tv_";
  mine += who;
  mine += '_';
  mine += tail;
  std::string hers = "spr_tv_durodod_";
  hers += tail;
  int s = db.sprite_find(mine);
  if (s == eng::kNone) s = db.sprite_find(hers);
  return s == eng::kNone ? -1 : s;
}

void print(std::string_view text) {
  // A string_view need not end in a null character, so its length goes along as the precision.
  if (global.debug) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

namespace {
#ifdef GAME_DEBUG_BUILD
bool debug_setting = true;
#else
bool debug_setting = false;
#endif
}  // namespace

bool debug_configuration() { return debug_setting; }
void set_debug_configuration(bool on) { debug_setting = on; }

#pragma once
// Small stateless helpers every part of the game leans on.
#include <algorithm>
#include <string>
#include <string_view>

// prefix followed by the number: "rm_round_" 7 -> "rm_round_7".
std::string numbered(std::string_view prefix, int n);

// `value` moved toward `target` by at most `step`, never past it.
double approach(double value, double target, double step);
// One step of an exponential chase: a divisor of 4 closes a quarter of the distance.
double easy_smooth(double value, double target, double divisor, double mult = 1);
// `number` with `total_digits` places before the point and `decimals` after, padded with zeros.
std::string string_add_zeros(double number, int total_digits, int decimals = 0);
// from + (to - from) x the channel of the curve at `position`.
double use_curve(std::string_view curve, double position, std::string_view channel, double from, double to);

template <class List, class T>
bool value_in_list(const List& list, const T& value) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// The TV channel's name, "" for an unknown one.
std::string channel_to_str(int channel);
// The partner TV's sprite for an action and a ZOK colour name; -1 when there is none.
int durodod_get(int tv_char, std::string_view action, std::string_view colour);
// Debug output: written only while `debug` is on.
void print(std::string_view text);

// What the debug switch is set to at boot: off in the shipped game, on in a developer's build
// (configured with GAME_DEBUG) or when the headless runner asks for it.
bool debug_configuration();
void set_debug_configuration(bool on);

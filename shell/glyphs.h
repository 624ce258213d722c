#pragma once
// Button pictures: the key or pad button player 1 presses for a verb. Codes: L D U R (the
// directions), Z jump, X spin, S special, B back (pads only), C dash; 0 is the orb, drawn by the
// prompt markup itself.
#include <string_view>

// The sheet of pictures for a device: the keyboard's keys, or the family of the pad
// ("xbox 360", "ps4", "switch", ...; anything unknown gets the neutral sheet).
std::string_view glyph_sheet(bool keyboard, std::string_view pad_type);
// A pad sheet's frame for a code; 0 (the blank button) for codes without one.
int glyph_pad_frame(char code);
// The keyboard verb a code stands for ("jump", ...), empty for codes that name none.
std::string_view glyph_verb(char code);
// The keyboard sheet's own picture for a key code (arrows, Space, Shift, Tab, Ctrl), or -1 when
// the key is written on a blank cap instead.
int keyboard_glyph_frame(int key_code);

// Draws the picture for a code, top-left at (x, y), as player 1's current device shows it. On the
// keyboard, a key without a picture has its name written on the blank cap. Leaves the font,
// colour and alignment as they were.
void draw_glyph(char code, double x, double y, double scale, double alpha);

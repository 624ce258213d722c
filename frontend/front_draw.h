#pragma once
// Small drawing helpers the pause, join and options screens share.

// `font_pixel_outline` as persistent holds it, -1 before it exists.
int outline_font();
// A filled rectangle in colour and alpha, leaving both as they were.
void fill_box(double x1, double y1, double x2, double y2, int colour, double alpha);

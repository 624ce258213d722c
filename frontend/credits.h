#pragma once
// The credits roll under the ending: rows of lines, the first line of a row its heading.
#include <string>
#include <vector>

const std::vector<std::vector<std::string>>& credits_rows();
// How many rows at the end are drawn all in white (no yellow heading).
inline constexpr int credits_plain_rows = 11;
// Layout of the roll, from the top of the credits (260 pixels under the logo).
inline constexpr double credits_line_sep = 56, credits_row_gap = 80;
// The y the roll reaches after its last row when the scene has not scrolled: the logo sits at 1260
// and the rows start 260 pixels under it.
double credits_final_y();

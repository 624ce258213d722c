#pragma once
// The rules of a TOP 10 table behind the results screen: where a run's row goes, the letters of
// the initials entry and how dollars read on screen.
#include <optional>
#include <string>

#include "shell/highscores.h"

// Puts the row into the table when it reaches the tenth row (a tie counts) and returns its place;
// it goes ahead of rows with equal dollars, so it is always on screen. Only the rows that can ever
// be shown are kept. None, with the table untouched, when the row falls short.
std::optional<size_t> highscore_insert(highscore_table& table, const highscore_entry& row);

// The letters the initials entry cycles through: A to Z, then "!".
inline constexpr std::string_view initials_letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ!";
// The letter `steps` places on from `c` in that list, wrapping at both ends (A for a letter not
// in it).
char initials_cycle(char c, int steps);

// "$" and the dollars with five integer digits and two decimals ("$00012.50"); `dim` gets how many
// characters after "$" are leading zeros or the point before the first other digit.
std::string dollars_shown(double dollars, size_t* dim = nullptr);

/*
 * Holds the table's arithmetic apart from the screen: placing a run, cycling a letter and
 * formatting dollars. Each function works only on its arguments and a few shared constants.
 */
#include "frontend/results_table.h"

#include <algorithm>

#include "shell/utilities.h"

std::optional<size_t> highscore_insert(highscore_table& table, const highscore_entry& row) {
  highscores_sort(table);
  if (table.size() >= highscore_rows_shown && row.dollars < table[highscore_rows_shown - 1].dollars) return std::nullopt;
  // The table is sorted best first, so the first row not above the new one marks its place: 30 put
  // into 50, 30, 10 lands at index 1.
  const auto at = std::find_if(table.begin(), table.end(), [&](const highscore_entry& e) { return e.dollars <= row.dollars; });
  const size_t place = static_cast<size_t>(at - table.begin());
  table.insert(at, row);
  if (table.size() > highscore_rows_shown) table.resize(highscore_rows_shown);
  return place;
}

char initials_cycle(char c, int steps) {
  const int n = static_cast<int>(initials_letters.size());
  const size_t found = initials_letters.find(c);
  const int from = found == std::string_view::npos ? 0 : static_cast<int>(found);
  // The second modulo repairs negative remainders: one step back from A gives -1, then 26, which
  // is "!".
  return initials_letters[static_cast<size_t>(((from + steps) % n + n) % n)];
}

std::string dollars_shown(double dollars, size_t* dim) {
  const std::string digits = string_add_zeros(std::clamp(dollars, -dollars_limit, dollars_limit), 5, 2);
  if (dim) {
    size_t k = 0;
    while (k < digits.size() && (digits[k] == '0' || digits[k] == '.')) ++k;
    *dim = k;
  }
  return "$" + digits;
}

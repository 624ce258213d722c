/*
 * Holds the text of the credits and measures how far down it reaches. The table is built on the
 * first call and shared by reference; the ending draws it row by row and uses the measured end to
 * know when the roll is over.
 */
#include "frontend/credits.h"

const std::vector<std::vector<std::string>>& credits_rows() {
  // The all-white rows are counted back from the end: 11 of them begin at THANKS FOR BUSTING., so
  // a row added at the end moves that border. A blank row still takes 56 + 80 = 136 pixels.
  static const std::vector<std::vector<std::string>> rows = {
      {"A GAME BY", "THE LEAD ENGINEER", "THE ENGINE CREW"},
      {"THE LEAD ENGINEER", "GAME DESIGN", "ROUNDS AND ROOMS", "PROGRAMMING"},
      {"THE ENGINE CREW", "ENGINE AND TOOLS", "FRONT END AND STORY", "TESTS, TESTS AND TESTS"},
      {"ART DIRECTION", "THE PIXEL DESK"},
      {"SOUNDTRACK DIRECTION", "THE SOUND DESK"},
      {"LEAD COMPOSER", "THE SOUND DESK"},
      {"ADDITIONAL COMPOSITIONS", "THE SYNTH IN THE CORNER"},
      {"CLEANUP ARTIST", "THE WRECKING BALL"},
      {"VOICE ACTING", "RIVOLD AS HIMSELF", "DURODOD AS HIMSELF", "THE WIZARD AS A RETIRED TYRANT"},
      {"ADDITIONAL CONTRIBUTIONS", "EVERY ENGINEER ON THE TRACKER"},
      {"LIBRARIES", "SDL2", "LIBEPOXY", "NLOHMANN JSON", "STB", "INIH", "GOOGLETEST", "PILLOW AND NUMPY"},
      {"SPECIAL THANKS", "NEW YORK CITY", "THE HOT DOG CART", "THE FOOD COURT", "THE PRETZEL", "THE PENNY",
       "THE HAM BALL", "CITY HALL", "THE UNION REP", "THE OTHER TWO COLOURS", "EVERY PLAYTESTER",
       "EVERY ZOK THAT WENT OFF ON TIME"},
      {""},
      {""},
      {"THANK YOU FOR PLAYING!"},
      {""},
      {"THANKS FOR BUSTING."},
      {""},
      {"THANKS FOR JUMPING."},
      {""},
      {"THANKS FOR NOT GIVING UP."},
      {""},
      {"SEE YOU ON THE NEXT JOB!"},
      {""},
      {""},
      {"NO WIZARDS WERE HARMED IN THE MAKING OF THIS GAME."},
      {"ANY RESEMBLANCE TO REAL TOWERS IS A CODE VIOLATION."},
  };
  return rows;
}

double credits_final_y() {
  double y = 1080 + 180 + 260;
  // A row of three lines adds 3 * 56 + 80 = 248; the drawing code has to advance by the same
  // amounts.
  for (const auto& row : credits_rows()) y += credits_line_sep * static_cast<double>(row.size()) + credits_row_gap;
  return y;
}

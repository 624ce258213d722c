/*
 * Reads the argument list from left to right into an Options value. Flags stand alone, and the
 * other options take the next argument through one helper that also moves the index on. The first
 * bad argument ends the parse with its reason, and the caller's Options is written only after
 * every argument has passed.
 */
#include "tools/playtest/options.h"

#include "tools/playtest/whole_number.h"

namespace playtest {

namespace {

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty string gives one empty piece.
// The callers here drop them, so a trailing comma adds no entry.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t p = s.find(sep, start);
    out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
    if (p == std::string::npos) return out;
    start = p + 1;
  }
}

}  // namespace

const char* usage() {
  return "usage: playtest [--room NAME] [--side a|b] [--players 1|2] [--inputs [ROOM=]FILE[,...]] [--frames N]\n"
         "                [--until room-change|won|death] [--seed N] [--save-dir DIR]\n"
         "                [--trace KIND[,KIND...]] [--screenshot FRAME:FILE.png]... [--fixtures]\n"
         "                [--debug] [--ghost-out FILE.json]\n"
         "                [--data-dir DIR] [--rooms DIR]... [--window]\n";
}

bool parse_options(const std::vector<std::string>& args, Options* out, std::string* error) {
  Options o;
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and steps i past it, so the loop does not read it again
    // as an option. It takes whatever is there, even a word beginning with "--", and is false only
    // at the end of the list.
    auto value = [&](std::string* v) {
      if (i + 1 >= args.size()) return false;
      *v = args[++i];
      return true;
    };
    std::string v;
    int64_t n = 0;
    if (a == "--fixtures") {
      o.fixtures = true;
    } else if (a == "--debug") {
      o.debug = true;
    } else if (a == "--ghost-out") {
      if (!value(&o.ghost_out) || o.ghost_out.empty()) return fail("--ghost-out needs a file");
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--rooms") {
      if (!value(&v) || v.empty()) return fail("--rooms needs a folder");
      o.room_dirs.push_back(v);
    } else if (a == "--room") {
      if (!value(&o.room) || o.room.empty()) return fail("--room needs a room name");
    } else if (a == "--side") {
      if (!value(&v) || (v != "a" && v != "b")) return fail("--side takes a or b");
      o.side = v[0];
    } else if (a == "--players") {
      if (!value(&v) || (v != "1" && v != "2")) return fail("--players takes 1 or 2");
      o.players = v[0] - '0';
    } else if (a == "--inputs") {
      if (!value(&v)) return fail("--inputs needs a file");
      for (const std::string& f : split(v, ','))
        if (!f.empty()) o.inputs.push_back(f);
    } else if (a == "--frames") {
      // Negative numbers are refused, so the default of -1 can only mean that --frames was not
      // given.
      if (!value(&v) || !whole_number(v, &n) || n < 0) return fail("--frames takes a whole number of 0 or more");
      o.frames = n;
    } else if (a == "--until") {
      if (!value(&v)) return fail("--until needs room-change, won or death");
      if (v == "room-change") o.until = Until::RoomChange;
      else if (v == "won") o.until = Until::Won;
      else if (v == "death") o.until = Until::Death;
      else return fail("--until takes room-change, won or death");
    } else if (a == "--seed") {
      if (!value(&v) || !whole_number(v, &n) || n < 0) return fail("--seed takes a whole number of 0 or more");
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--save-dir") {
      if (!value(&o.save_dir) || o.save_dir.empty()) return fail("--save-dir needs a folder");
    } else if (a == "--data-dir") {
      if (!value(&o.data_dir) || o.data_dir.empty()) return fail("--data-dir needs a folder");
    } else if (a == "--trace") {
      if (!value(&v) || v.empty()) return fail("--trace needs kind names");
      for (const std::string& k : split(v, ','))
        if (!k.empty()) o.trace.push_back(k);
    } else if (a == "--screenshot") {
      if (!value(&v)) return fail("--screenshot needs FRAME:FILE.png");
      // Only the first colon splits, so the file name may hold more: 120:a:b.png is frame 120 and
      // file a:b.png.
      const size_t colon = v.find(':');
      Screenshot s;
      if (colon == std::string::npos || !whole_number(v.substr(0, colon), &s.frame) || s.frame < 0 ||
          colon + 1 >= v.size())
        return fail("--screenshot takes FRAME:FILE.png");
      s.file = v.substr(colon + 1);
      o.screenshots.push_back(s);
    } else if (a == "--help" || a == "-h") {
      // Help travels as a failure whose reason is exactly "help"; main compares against that word
      // to leave out the error line and return 0, so the two must stay the same.
      return fail("help");
    } else {
      return fail("unknown argument '" + a + "'");
    }
  }
  *out = std::move(o);
  return true;
}

}  // namespace playtest

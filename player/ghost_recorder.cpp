// The debug recorder inside the player: Tab starts and stops a take of the player's poses, one
// record per step, frozen steps included; stopping saves the take as a ghost file.
#include "player/ghost_recorder.h"

#include "engine/core/assets.h"
#include "engine/input/input.h"
#include "engine/input/keycodes.h"
#include "engine/io/file_write.h"
#include "player/par_player.h"
#include "shell/game_globals.h"
#include "shell/utilities.h"

namespace {

// The one path shared by the setter and the getter, empty until a choice is set.
std::string& save_choice() {
  static std::string path;
  return path;
}

// An unknown sprite gives an empty name. The step is still recorded, but ghost_from_json leaves it
// out on reading.
std::string sprite_name(int sprite) {
  const eng::AssetDB& db = eng::AssetDB::get();
  return db.sprite_exists(sprite) ? db.sprite(sprite).name : std::string();
}

}  // namespace

void set_ghost_save_choice(const std::string& path) { save_choice() = path; }

std::string ghost_save_choice(int slot) {
  const std::string& p = save_choice();
  if (p.empty() || slot == 0) return p;
  const size_t slash = p.find_last_of('/');
  const size_t dot = p.find_last_of('.');
  // A dot counts as the start of an extension only after the last slash. For slot 1,
  // "out/take.json" becomes "out/take_p2.json", and "runs.v2/take" becomes "runs.v2/take_p2".
  const size_t cut = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? p.size() : dot;
  return p.substr(0, cut) + "_p" + std::to_string(slot + 1) + p.substr(cut);
}

// The step on which Tab starts a take is recorded, the one on which it stops is not. If debug goes
// off during a take, the recording flag stays set and the take goes on, with a gap, once debug is
// back.
void par_player::record_frame() {
  if (!global.debug) return;
  if (eng::input().keyboard().pressed(eng::vk::tab)) {
    recording = !recording;
    if (recording) {
      record_frames.clear();
    } else {
      save_take();
      return;
    }
  }
  if (!recording) return;
  // The values are matched to ghost_frame by position, so they must follow the order of its
  // fields.
  record_frames.push_back({x.get(), y.get(), sprite_name(anim_sprite), anim_index, facing, xscale_squish, yscale_squish});
}

// The path is looked up only now, so it may be chosen while the take runs. The frames are kept
// whether or not the write succeeds, until the next start clears them.
void par_player::save_take() {
  const std::string file = ghost_save_choice(player);
  if (file.empty()) {
    print("ghost recorder: no file chosen; the take of " + std::to_string(record_frames.size()) +
          " steps stays with player " + std::to_string(player + 1));
    return;
  }
  const eng::IoResult r = eng::write_file_atomic(file, ghost_to_json(record_frames).dump(1) + "\n");
  if (!r.ok) print("ghost recorder: " + r.error + "; the take stays with player " + std::to_string(player + 1));
  else print("ghost recorder: " + std::to_string(record_frames.size()) + " steps written to " + file);
}

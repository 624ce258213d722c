/*
 * Finds which tile numbers sound like grass or metal by testing each 64-pixel cell of a scan room
 * for footstep markers. At boot two objects take turns: the manager goes to a room, and the
 * scanner there fills global.tile_data on its first begin step and calls the manager back for the
 * next room. tileset_scan_now does the same work in one loop, without a manager. The scanner also
 * draws the cell numbers over the room.
 */
#include "shell/tileset_scan.h"

#include "engine/collide/collide.h"
#include "engine/core/fields.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/text.h"
#include "round/round_objects.h"
#include "shell/game_globals.h"

namespace {

constexpr int kCell = 64;
constexpr int kGreen = 0x00FF00;

// The cell's rectangle, both far edges included.
template <class Marker>
bool any_marker(double x1, double y1, double x2, double y2) {
  return eng::collision_rectangle(x1, y1, x2, y2, eng::kind_id<Marker>(), false, nullptr) != nullptr;
}

// Numbers cells row by row: in a room 640 wide, with 10 columns, cell (3, 2) is 3 + 10 * 2 = 23. A
// cell without a marker gets no entry. The room width must be a multiple of 64, because w / kCell
// rounds down while the loop also visits a partial last column, whose numbers would repeat those
// of the next row.
template <class Marker>
void record(std::map<int, int>& cells, int surface) {
  const int w = eng::rt().room_width(), h = eng::rt().room_height();
  for (int i = 0; kCell * i < w; ++i)
    for (int j = 0; kCell * j < h; ++j)
      if (any_marker<Marker>(kCell * i, kCell * j, kCell * i + kCell, kCell * j + kCell))
        cells[i + (w / kCell) * j] = surface;
}

}  // namespace

const std::vector<std::string>& tileset_scan_rooms() {
  static const std::vector<std::string> rooms = {"rm_tst_city", "rm_tst_mall", "rm_tst_factory", "rm_tst_tower"};
  return rooms;
}

void tileset_scan_now() {
  global.tile_data.clear();
  for (const std::string& room : tileset_scan_rooms()) {
    const int id = eng::RoomTable::get().find(room);
    if (id < 0) continue;  // data without that set has nothing to scan
    eng::rt().enter_room_now(id);
    eng::rt().each<par_tileset_setup>([](par_tileset_setup* s) {
      // Set by hand so that a later begin step neither scans again nor moves a manager on.
      s->scanned = true;
      s->scan();
    });
  }
}

void tileset_setup_manager::on_create() {
  // The manager has to outlive each room change, since index is the only record of how far the
  // scan has come.
  Instance::persistent = true;
  index = -1;
  global.tile_data.clear();
  event_next_room();
}

// Increments before use, which is why index starts at -1: the first call visits rooms[0].
void tileset_setup_manager::event_next_room() {
  ++index;
  if (index < static_cast<int>(rooms.size())) {
    eng::rt().goto_room(rooms[static_cast<size_t>(index)]);
    return;
  }
  // Being persistent, the manager would otherwise stay on in the rooms that follow.
  eng::rt().destroy(this);
  eng::rt().goto_room("rm_disclaimer");
}

void par_tileset_setup::scan() {
  // The subclass must have set tileset by now, as it is the key. Clearing first drops numbers left
  // by an earlier scan of the same set.
  std::map<int, int>& cells = global.tile_data[tileset];
  cells.clear();
  record<footstep_grass>(cells, 0);
  record<footstep_metal>(cells, 1);  // metal is written last and wins a shared cell
}

// The flag limits each scanner to one scan and one call to the manager, so the index moves on by
// exactly one room even if more steps run here.
void par_tileset_setup::on_begin_step() {
  if (scanned) return;
  scanned = true;
  scan();
  if (auto* m = eng::rt().first<tileset_setup_manager>()) m->event_next_room();
}

// Colours come from the markers themselves, not from the stored map; the number printed is the key
// that record uses.
void par_tileset_setup::on_draw() {
  const int w = eng::rt().room_width(), h = eng::rt().room_height();
  for (int i = 0; kCell * i < w; ++i)
    for (int j = 0; kCell * j < h; ++j) {
      const double x1 = kCell * i, y1 = kCell * j;
      int col = eng::c_white;
      if (any_marker<footstep_grass>(x1, y1, x1 + kCell, y1 + kCell))
        col = kGreen;
      else if (any_marker<footstep_metal>(x1, y1, x1 + kCell, y1 + kCell))
        col = eng::c_red;
      eng::draw_set_colour(col);
      eng::draw_text_transformed(x1, y1, std::to_string(i + (w / kCell) * j), 0.2, 0.2, 0);
    }
  eng::draw_set_colour(eng::c_white);
}

void par_tileset_setup::expose(eng::FieldTable<par_tileset_setup>& f) {
  f.add("tileset", &par_tileset_setup::tileset);
}

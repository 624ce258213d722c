/*
 * Waits a number of unfrozen steps, then creates the named item above the room and destroys
 * itself. on_step owns the countdown and calls drop once; drop creates either the item or a
 * parachute told the item's name, then hands over colour, flags, path and landing line. Kinds
 * derived from par_carry get most of these by direct member writes, other kinds by field name.
 */
#include "round/droptimer.h"

#include "engine/core/field_access.h"
#include "engine/core/kind.h"
#include "engine/core/runtime.h"
#include "engine/path/path.h"
#include "objects/carry.h"
#include "round/freeze.h"
#include "round/make_named.h"
#include "shell/game_globals.h"

void droptimer::expose(eng::FieldTable<droptimer>& f) {
  f.add("timer", &droptimer::timer).add("item", &droptimer::item).add("ind", &droptimer::ind);
  f.add("wings", &droptimer::wings).add("fat", &droptimer::fat).add("toggle_pause", &droptimer::toggle_pause);
  f.add("chute", &droptimer::chute).add("mypath", &droptimer::mypath).add("path_pos", &droptimer::path_pos);
  f.add("barrel_item", &droptimer::barrel_item);
}

void droptimer::on_step() {
  // Waits for the first step because item is still empty at construction; for a barrel this
  // replaces any timer value set before.
  if (first_step_) {
    first_step_ = false;
    if (item == "barrel") timer = 30;
  }
  if (exit_freeze(*this)) return;
  timer -= 1;
  if (timer > 0) return;
  drop();
  eng::rt().destroy(this);
}

namespace {

void set_named(eng::Instance& i, const char* name, const nlohmann::json& v) {
  std::string ignored;  // kinds that lack a field simply do without it
  eng::set_field(i, name, v, &ignored);
}

}  // namespace

void droptimer::drop() {
  if (item.empty()) return;
  const double top = global.room_top - 64;
  const std::string why = "drop at " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
  eng::Instance* made = nullptr;
  if (chute) {
    made = create_by_name("parachute", x, top - 72, "Instances_Over", why);
    if (made) set_named(*made, "item", item);
  } else {
    made = create_by_name(item, x, top, "Instances_Over", why);
  }
  if (!made) return;
  double land = y;
  // On a path, the point at path_pos replaces x and the landing line; the starting height stays as
  // created.
  if (mypath != eng::kNone && path_pos >= 0) {
    made->x = eng::path_get_x(mypath, path_pos);
    land = eng::path_get_y(mypath, path_pos);
    set_named(*made, "mypath", mypath);
    set_named(*made, "path_pos", path_pos);
  }
  if (auto* c = dynamic_cast<par_carry*>(made)) {
    c->col = ind;
    c->wings = wings;
    c->toggle_pause = toggle_pause;
    c->landY = land;
    if (landYobj.get()) c->landYobj = landYobj;
  } else {
    set_named(*made, "col", ind);
    set_named(*made, "wings", wings);
    set_named(*made, "toggle_pause", toggle_pause);
    set_named(*made, "landY", land);
    if (landYobj.get()) set_named(*made, "landYobj", landYobj.id());
  }
  set_named(*made, "fat", fat);
  // Tests item, not the created kind, so a parachute carrying a barrel is offered the name too.
  if (item == "barrel" && !barrel_item.empty()) set_named(*made, "myInst", barrel_item);
}

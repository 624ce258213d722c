// The kinds of the items, collectables and bonus things, parents before children.
#include "engine/core/fields.h"
#include "objects/cage.h"
#include "objects/collectable.h"
#include "objects/collectable_map.h"
#include "objects/dud.h"
#include "objects/gem.h"
#include "objects/item.h"
#include "objects/item_barrel.h"
#include "objects/item_chute.h"
#include "shell/kinds.h"

// Needs par_physics and par_carry in the registry beforehand; register_objects_kinds() adds
// par_carry before it calls this.
void register_item_kinds() {
  auto& k = eng::KindRegistry::get();
  k.add<par_item, par_physics>("par_item");
  k.add<par_powerup, par_item>("par_powerup");
  k.add<dynalife, par_powerup>("dynalife");
  k.add<uranium, par_powerup>("uranium");
  // The barrel and the chutes stand outside par_physics, so a jello's search for bodies to bounce
  // passes them by.
  k.add<barrel, eng::Instance>("barrel");
  k.add<parachute, eng::Instance>("parachute");
  k.add<parachute_away, eng::Instance>("parachute_away");
  k.add<wings_away, eng::Instance>("wings_away");

  k.add<par_collectable, eng::Instance>("par_collectable");
  k.add<coin, par_collectable>("coin");
  k.add<food, par_collectable>("food");
  // Not a child of par_collectable, so a search for that kind reaches neither coin_map nor orb.
  k.add<coin_map, eng::Instance>("coin_map");
  k.add<orb, coin_map>("orb");
  k.add<orb_got, eng::Instance>("orb_got");

  // Being par_carry kinds, these also move with the swap in pipes_rotate_places() while they are
  // tossed.
  k.add<sparkly_carry, par_carry>("sparkly_carry");
  k.add<gem, sparkly_carry>("gem");
  k.add<key, sparkly_carry>("key");
  k.add<dud, par_carry>("dud");
  k.add<zok_cage, eng::Instance>("zok_cage");
  k.add<zok_cage_anim, eng::Instance>("zok_cage_anim");
}

// The enemy kinds' registration, parents before children, and what several kinds share.
#include "objects/enemy_kinds.h"

#include <limits>

#include "engine/core/runtime.h"
#include "objects/enemy_corpses.h"
#include "objects/enemy_portal.h"
#include "player/par_player.h"

// Compares squared distances, which sort the same as real ones, so no root is needed: 3 across and
// 4 down counts as 25. The strict test keeps the first of two equally near players. With no living
// player the result is nullptr, and callers must check for it.
par_player* nearest_player(double x, double y) {
  par_player* best = nullptr;
  double best_d = std::numeric_limits<double>::max();
  eng::rt().each(eng::kind_id<par_player>(), [&](eng::Instance* i) {
    auto* p = static_cast<par_player*>(i);
    if (p->dead) return;
    const double d = (p->x - x) * (p->x - x) + (p->y - y) * (p->y - y);
    if (d < best_d) {
      best_d = d;
      best = p;
    }
  });
  return best;
}

// The names are used as data too: a portal holds its enemy as a string such as "ritz" and creates
// it by that.
void register_enemy_kinds() {
  auto& k = eng::KindRegistry::get();
  k.add<par_enemy, par_physics>("par_enemy");
  k.add<lip, par_enemy>("lip");
  k.add<ball, par_enemy>("ball");
  k.add<goblinjr, par_enemy>("goblinjr");
  k.add<rodger, par_enemy>("rodger");
  k.add<ritz, par_enemy>("ritz");
  k.add<hissy, par_enemy>("hissy");
  k.add<hamster, par_enemy>("hamster");
  k.add<ball_fly, par_enemy>("ball_fly");
  k.add<pinky, par_enemy>("pinky");
  k.add<scarab, par_enemy>("scarab");
  k.add<scarab_bomb, par_physics>("scarab_bomb");
  k.add<pinky_pellet, par_hurt>("pinky_pellet");
  k.add<grodiespawn, eng::Instance>("grodiespawn");
  k.add<stomped, eng::Instance>("stomped");
  k.add<spun, eng::Instance>("spun");
}

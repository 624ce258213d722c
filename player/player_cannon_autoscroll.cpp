// The two edges of an auto-scrolling room: left far behind the view, a player dies whatever
// protects him; ahead of it, he is held on the view's right edge.
#include "player/par_player.h"
#include "round/camera.h"
#include "round/round_objects.h"
#include "shell/game_globals.h"

void par_player::auto_scroll_edges() {
  if (!global.auto_scroller || stage_editor_open() || !alive()) return;
  const cam_rect c = get_cams();
  if (x < c.camx - 192) {
    global.bubble = false;
    invulnerable = false;
    // The scroll's own death: whatever hurt him earlier in this life is not the killer.
    hurt_by.reset();
    event_hurt();
    if (!alive()) return;
  }
  if (x > c.camx + c.camw) {
    x = c.camx + c.camw;
    hspd = 0;
  }
}

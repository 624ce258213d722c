/*
 * Runs the pipes that take in ZOKs: their score and combo, their shots, and the small ZOK drawings
 * that bounce in the box below. A pipe finds its box one alarm after creation and keeps a handle
 * and a copy of its position, which box_moved() refreshes. Steps count down the combo, and end
 * steps move pipe and box along with a scrolling camera. Drawing also moves the stored ZOKs and
 * works out the bobbing, which the pipe reads at its next draw and passes to its riders. The last
 * function makes pipes and their boxes trade places.
 */
#include "objects/pipe.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/collide/collide.h"
#include "engine/core/assets.h"
#include "engine/core/field_access.h"
#include "engine/core/rng.h"
#include "engine/core/runtime.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/shaders.h"
#include "objects/by_name.h"
#include "objects/carry.h"
#include "objects/combo.h"
#include "objects/score.h"
#include "objects/zok_colours.h"
#include "player/physics.h"
#include "round/camera.h"
#include "round/freeze.h"
#include "shell/game_globals.h"
#include "shell/mixer.h"
#include "shell/render_helpers.h"

namespace {

// A missing sprite gives 0, so its animation simply stands still.
double fps_of(int sprite) {
  const auto& db = eng::AssetDB::get();
  return db.sprite_exists(sprite) ? db.sprite(sprite).fps : 0;
}

}  // namespace

void pipe::expose(eng::FieldTable<class pipe>& f) {
  f.add("col", &pipe::col).add("combo", &pipe::combo).add("combo_timer", &pipe::combo_timer);
  f.add("comboScore", &pipe::comboScore).add("bonus_score", &pipe::bonus_score).add("player", &pipe::player);
  f.add("fire", &pipe::fire).add("shots", &pipe::shots).add("boxX", &pipe::boxX).add("boxY", &pipe::boxY);
  f.add("wings", &pipe::wings);
}

void pipe::on_create() {
  solid::on_create();
  // A plain pipe takes its colour from the frame the room gave it.
  col = fixed_col() >= 0 ? fixed_col() : static_cast<int>(image_index);
  // Cleared only now, because the line above may read the colour from it.
  image_index = 0;
  const int art = sprite_named(pipe_funnel_sprite_name(col));
  // Without artwork the pipe keeps the sprite and visibility it had.
  if (art != -4) {
    sprite_index = art;
    visible = true;
  }
  anim_init(*this);
  // The end of one shot starts the next while drawings remain. With three stored, the first
  // event_pipe_fire() leaves two, two more calls empty the list, and the funnel then returns to
  // rest.
  event_animend = [this] {
    if (fire && !zoks.empty()) {
      event_pipe_fire();
      return;
    }
    anim_sprite = sprite_named(pipe_funnel_sprite_name(col));
    anim_speed = 1;
  };
  // Put off by an alarm, so that a box created after the pipe can still be found.
  alarm[0] = 1;
}

void pipe::on_alarm(int k) {
  if (k == 0) set_up_box();
}

void pipe::set_up_box() {
  auto* box = static_cast<pipebox*>(eng::collision_point(x, y + 10, eng::kind_id<pipebox>(), true, nullptr));
  // A pipe with no box over the point 10 px below its origin works on without one; myBox then
  // stays empty, and its users test for that.
  if (!box) return;
  myBox = eng::Handle(box);
  box->col = col;
  box->sprite_index = sprite_named(pipebox_sprite_name(col));
  box->anim_sprite = box->sprite_index;
  box_moved();
}

void pipe::box_moved() {
  if (eng::Instance* b = myBox.get()) {
    boxX = b->x;
    boxY = b->y;
  }
}

void pipe::on_begin_step() {
  zok_spr = sprite_named(pipe_zok_sprite_name(col));
  // Done once: from then on the enter animation and event_animend decide what anim_sprite shows.
  if (!funnel_set_) {
    funnel_set_ = true;
    anim_sprite = sprite_named(pipe_funnel_sprite_name(col));
  }
}

void pipe::on_step() {
  if (exit_freeze(*this)) return;
  // Turns frames a second into frames a step at 60 steps: a 15 fps sprite moves on by 0.25.
  zoks_index += fps_of(zok_spr) / 60;
  if (zoks_index >= sprite_frames(zok_spr)) zoks_index = 0;
  anim_logic();
  // The freeze test above also halts this countdown. Once it has run out, the next delivery starts
  // a new combo.
  if (combo_timer > 0) {
    combo_timer -= 1;
  } else {
    combo = 0;
    comboScore = 0;
  }
}

void pipe::carry_riders(double dx) {
  // A strip one pixel above the top edge finds the bodies standing on the pipe.
  for (eng::Instance* m : eng::collision_rectangle_list(eng::bbox_left(*this), eng::bbox_top(*this) - 1,
                                                         eng::bbox_right(*this), eng::bbox_top(*this) - 1,
                                                         eng::kind_id<par_physics>(), false, this, false)) {
    if (m->y > y) continue;
    auto* mv = static_cast<par_physics*>(m);
    if (dx != 0) {
      m->x = m->x + dx;
      // A rider who would be pushed into a solid stays where he was, and the pipe slides on
      // beneath him.
      if (eng::place_meeting<solid>(*m, m->x, m->y)) m->x = m->x - dx;
    }
    // Set even when the pipe has not moved sideways, because riders follow its bobbing as well.
    mv->pipe_ysin = wings_yoff;
  }
}

void pipe::on_end_step() {
  double dx = 0;
  if (global.auto_scroller) {
    wings = true;
    const double nx = get_cams().camx + xstart - 96;
    // Taken before x is overwritten, since the riders need the distance moved. With the camera at
    // 500 and xstart at 200, the pipe goes to 604.
    dx = nx - x;
    x = nx;
    y = ystart;
  }
  carry_riders(dx);
}

void pipe::store_drawing(double zx, double zy) {
  const double speed = static_cast<double>(eng::rng().irandom_range(3, 4));
  // Both draws come from eng::rng() and not from the decorations' source, so changing their number
  // or order shifts what later callers of it get.
  const pipe_zok z{zx, zy, eng::rng().irandom(1) ? speed : -speed, 20};
  // When the list is full the newest drawing replaces the last one, which keeps the size within
  // kPipeDrawingsMax.
  if (zoks.size() >= kPipeDrawingsMax) zoks[kPipeDrawingsMax - 1] = z;
  else zoks.push_back(z);
}

void pipe::event_pipe_score() {
  // The pay is worked out before the combo grows. Without a bonus, three deliveries in a row pay
  // 0, 1 and 2, and comboScore ends at 3.
  const double pay = combo + bonus_score;
  combo += 1;
  combo_timer = kComboWindow;
  comboScore += pay;
  bonus_score = 0;
  if (eng::Instance* old = myScoreFX.get()) eng::rt().destroy(old);
  myScoreFX.reset();
  // The popup shows the running total in place of the one just destroyed. A first delivery without
  // a bonus totals 0 and shows nothing.
  if (comboScore != 0) myScoreFX = eng::Handle(score_spawn(x + 128, y, comboScore, -4, false));
  score_add(pay);
  restart_named("snd_kaching");
  restart_named("snd_thunk");
  anim_play(sprite_named("spr_pipe_enter"));
  anim_index = 0;
  // A combo starts at two deliveries. Its popup is reused while it lives and made anew once the
  // handle is empty.
  if (combo < 2) return;
  auto* popup = static_cast<fx_combo*>(lastCombo.get());
  if (!popup) {
    popup = eng::rt().create_layer<fx_combo>(x + 128, y - 80, "GUI");
    lastCombo = eng::Handle(popup);
  }
  popup->combo = combo;
  popup->event_combo_refresh();
  combo_play_sound(*this);
}

void pipe::event_pipe_fire() {
  fire = true;
  const eng::Instance* tower = first_of("tower");
  const eng::Instance* ctl = first_of("controller");
  double total = 0;
  if (ctl) {
    // Read by name from the controller; a value that is not a number counts as 0 and leaves the
    // plain speed.
    const auto v = eng::get_field(*ctl, "zoks_total");
    total = v.is_number() ? v.get<double>() : 0;
  }
  // With a tower, shots come faster as the total is used up: 0 of 20 gives 1.7, and 10 of 20 gives
  // 4.25. The count is read before this shot is added to it.
  anim_speed = (tower && total > 0) ? 1.7 + 5.1 * shots / total : 1.7;
  restart_named("snd_cannon_shoot");
  anim_sprite = sprite_named("spr_pipe_enter");
  anim_index = 0;
  if (!zoks.empty()) zoks.pop_back();
  shots += 1;
  const eng::KindId shot = kind_named("zok_shoot");
  if (shot != eng::kNoKind) {
    eng::Instance* s = eng::rt().create_layer(shot, x + 128, y + 50, "Instances");
    s->sprite_index = zok_spr;
  }
}

void pipe::on_user(int n) {
  if (n == 0) event_pipe_score();
  else if (n == 1) event_pipe_fire();
}

void pipe::move_drawings() {
  const bool has_box = !myBox.none();
  for (pipe_zok& z : zoks) {
    z.y += z.vspd;
    if (z.y < y + 100) {
      // Closes a fifth of the distance to the funnel's middle at each draw.
      z.x += (x + 128 - z.x) * 0.2;  // still falling through the funnel
    } else if (has_box) {
      // Both wall tests look one move ahead and allow 20 px for the drawing and 28 px for the
      // wall. At hspd -3 the left wall is met below boxX + 45; the drawing is put at boxX + 51 and
      // moves on to 54, clear of the next test.
      const bool right = z.x + 20 > boxX + 256 + z.hspd - 28;
      const bool left = z.x - 20 < boxX + z.hspd + 28;
      if (left) {
        z.hspd = -z.hspd;
        z.x = boxX + z.hspd + 48;
      } else if (right) {
        z.hspd = -z.hspd;
        z.x = boxX + 256 + z.hspd - 48;
      }
      if (z.y > boxY + 165 + z.vspd) {
        z.y = boxY + 165;
        const double kick[3] = {1, 1.3, 1.6};
        // One of three kicks, 6, 7.8 or 9.6 px upwards, keeps the drawings from bouncing in step.
        z.vspd = -6 * kick[eng::rng().irandom(2)];
      }
    }
    z.x += z.hspd;
    z.vspd += 1.4;
  }
}

void pipe::on_draw() {
  auto* box = static_cast<pipebox*>(myBox.get());
  // Read before draw_at() works out the next value, so that the funnel and the box's glass are
  // drawn with the same offset.
  wings_yoff = box ? box->wings_sin : 0;
  const bool clipped = draw_set_bounds(x + 4, y - 192, x + 252, y + 250);
  // The drawings move once per draw, not per step, so the freeze has to be tested here as well.
  if (!exit_freeze(*this)) move_drawings();
  for (size_t i = 0; i < zoks.size(); ++i)
    if (zok_spr != -4) eng::draw_sprite(zok_spr, zoks_index + static_cast<double>(i), zoks[i].x, zoks[i].y);
  if (clipped) draw_remove_bounds();
  if (anim_sprite != -4) {
    const int pal = sprite_named("pal_pipe");
    const bool swapped = pal != -4 && pal_swap(pal, global.colorblind ? 1 : 0, col + 1);
    eng::draw_sprite(anim_sprite, anim_index, x, y + wings_yoff);
    if (swapped) eng::shader_reset();
  }
  // The box's glass goes over the drawings bouncing inside it.
  if (box) box->draw_at(x, y + 64);
}

// ---- the box

void pipebox::expose(eng::FieldTable<pipebox>& f) {
  f.add("col", &pipebox::col).add("wings", &pipebox::wings).add("wings_sin", &pipebox::wings_sin);
}

void pipebox::on_create() {
  anim_init(*this);
  // One depth further back, so that the background lies behind the box. The word class is needed
  // because the handle member of the same name hides the type.
  auto* bg = eng::rt().create_depth<class pipe_bg>(x, y, depth + 1);
  bg->image_speed = 0;
  pipe_bg = eng::Handle(bg);
}

void pipebox::on_cleanup() {
  // The box made its background, so it also takes it away.
  if (eng::Instance* bg = pipe_bg.get()) eng::rt().destroy(bg);
}

void pipebox::on_step() {
  if (!exit_freeze(*this)) anim_logic();
}

void pipebox::on_end_step() {
  if (global.auto_scroller) {
    wings = true;
    const cam_rect view = get_cams();
    x = view.camx + xstart - 96;
    y = view.camy + ystart;
    // The pipe holding this box has to refresh its copy of the position, because move_drawings()
    // takes the walls and floor from it.
    eng::rt().each<class pipe>([&](class pipe* p) {
      if (p->myBox == eng::Handle(this)) p->box_moved();
    });
  }
  if (eng::Instance* bg = pipe_bg.get()) {
    bg->x = x;
    bg->y = y + wings_sin;
    bg->sprite_index = sprite_named(pipe_bg_sprite_name(global.colorblind));
    bg->image_index = col;
  }
}

// Draws the box at the place its pipe gives, not at its own. x and y are borrowed for this and put
// back at the end, so an early return in between would leave the box displaced.
void pipebox::draw_at(double dx, double dy) {
  const double ox = x, oy = y;
  x = dx;
  y = dy;
  if (anim_sprite != -4) {
    eng::draw_sprite(anim_sprite, anim_index, x, y + wings_sin);
    const int shine = sprite_named(pipebox_shine_sprite_name(col));
    if (shine != -4) eng::draw_sprite_ext(shine, 0, x, y + wings_sin, 1, 1, 0, eng::c_white, 0.16);
  }
  // The two sides of the room bob out of step.
  const double t = time - (x > eng::rt().room_width() / 2.0 ? 1.2566370614359172 : 0);
  // The shift above is a fifth of a cycle. A cycle takes about 42 draws at 0.15 each and moves the
  // box up to 3 px either way.
  wings_sin = wings ? std::sin(t) * 3 : 0;
  time += 0.15;
  if (wings) {
    const int wing = sprite_named("spr_wing");
    if (wing != -4) {
      const double half = anim_sprite != -4 ? eng::AssetDB::get().sprite(anim_sprite).w / 2.0 : 128;
      const double cx = x + half;
      eng::draw_sprite(wing, wing_ind, cx - half - 15, y + 24 + wings_sin);
      eng::draw_sprite_ext(wing, wing_ind, cx + half + 15, y + 24 + wings_sin, -1, 1, 0, eng::c_white, 1);
    }
    wing_ind += 0.35;
  }
  x = ox;
  y = oy;
}

void pipe_bg::on_draw() {
  if (sprite_index != -4) eng::draw_sprite(sprite_index, image_index, x, y);
}

// ---- the swap ZOK's rotation

void pipes_rotate_places(class pipe& entered) {
  struct place {
    class pipe* p;
    double x, y;
    eng::Instance* box;
    double bx, by;
  };
  std::vector<place> places;
  // Positions are copied out first, because the loop below overwrites pipes whose old places it
  // still needs.
  eng::rt().each<class pipe>([&](class pipe* p) {
    eng::Instance* b = p->myBox.get();
    places.push_back({p, p->x, p->y, b, b ? static_cast<double>(b->x) : 0, b ? static_cast<double>(b->y) : 0});
  });
  if (places.size() < 2) return;
  // A stable sort keeps pipes of the same colour in the order they were found.
  std::stable_sort(places.begin(), places.end(), [](const place& a, const place& b) { return a.p->col < b.p->col; });
  const double old_x = entered.x;
  for (size_t i = 0; i < places.size(); ++i) {
    const place& to = places[(i + 1) % places.size()];
    places[i].p->x = to.x;
    places[i].p->y = to.y;
    // Boxes trade places only when both pipes have one; otherwise this pipe's box stays where it
    // is.
    if (places[i].box && to.box) {
      places[i].box->x = to.bx;
      places[i].box->y = to.by;
    }
  }
  const double d = entered.x - old_x;
  eng::rt().each<par_carry>([&](par_carry* t) {
    // Things in the air that have not yet entered a pipe shift by as much as the entered pipe did.
    if (t->tossed && t->pipe_entered.none()) t->x = t->x + d;
  });
  // Runs after the boxes have reached their new places, so that box_moved() copies the final
  // positions.
  eng::rt().each<class pipe>([&](class pipe* p) {
    for (pipe_zok& z : p->zoks) z.x += d;
    p->box_moved();
  });
  eng::rt().each<fx_combo>([&](fx_combo* c) { c->x = c->x + d; });
}

#pragma once
// The painted worlds behind the rounds. The controller makes one master drawer `bg` on the
// layer "BG"; it runs the routine of every world object (placed in the room) at that depth, so
// the world objects draw nothing by themselves. Each layer of a world sits at camx x f (and
// camy x g): f = 1 is fixed on the screen, smaller factors pass faster.
#include <functional>

#include "engine/core/fields.h"
#include "engine/core/instance.h"
#include "engine/gfx/colour.h"

// The parent of the world objects.
class par_bg : public eng::Instance {
 public:
  // The world's draw routine, run as this object by `bg` every frame; empty for none.
  std::function<void()> bg_script;
  double camx = 0, camy = 0, camw = 0, camh = 0;  // the view, read afresh at every draw

  void on_draw() override {}
  void on_room_start() override;
  // A filled rectangle over the whole room in that colour and alpha.
  void draw_bg_overlay(int colour, double alpha) const;

 protected:
  // Shows this world's backdrop on the partner's TV; a controller made after the world gets it
  // when the room starts.
  void tell_tv(int frame);

 private:
  int tv_frame = 0;
};

// The master drawer.
class bg : public eng::Instance {
 public:
  double pattern_offset = 0, pattern_alpha = 0;  // the stage editor's backdrop pattern

  void on_step() override;
  void on_draw() override;
  static void expose(eng::FieldTable<bg>& f);
};

// The sprite's frame once at (x, y), unscaled, white, opaque.
void draw_bg(int sprite, double frame, double x, double y);
// The same with scale, rotation, blend colour and alpha; with tile, three copies side by side at
// x, x + w and x + 2w (w the sprite's width), for layers that wrap.
void draw_bg_ext(int sprite, double frame, double x, double y, double xscale = 1, double yscale = 1, double rot = 0,
                 int colour = eng::c_white, double alpha = 1, bool tile = false);
// The same frame again as its haze: the world's haze colour over the layer's silhouette frame.
inline void draw_bg_haze(int sprite, double frame, double x, double y, int haze, double alpha) {
  draw_bg_ext(sprite, frame, x, y, 1, 1, 0, haze, alpha);
}

// The picture's frame with the overlay's frame as its haze over it; where the pair can be baked
// into one frame (clear and opaque texels only) it is drawn once, opaque cells hiding what lies
// under them, with the same pixels.
void draw_bg_hazed(int sprite, double frame, int over, double over_frame, double x, double y, int haze, double alpha);

// Where the distant tower stands in this room for the current view, before its shake and its
// sinking (the tower keeps its own place there, so the shots aim alike with or without drawing).
struct tower_spot {
  double x, y, haze_alpha;
};
tower_spot tower_place_in_view();

// The distant Wizard tower and what flies at it, tinted with the world's haze. Without a tower
// only the lobbed ZOKs and the explosions meant for the backdrop are drawn.
void bg_draw_tower(int haze);

void register_background_kinds();

#pragma once
// Render targets: an offscreen colour buffer of any size that can be drawn into and drawn from.
#include <vector>

#include "engine/gfx/image.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/textures.h"

namespace eng {

struct Surface {
  int w = 0, h = 0;
  TexId tex = kNoTexture;
  unsigned fbo = 0;
  bool alive = false;
  // Cleared to transparent black, and drawn into since only inside [x0, x1) x [y0, y1) (pixels,
  // top row first): a paste may leave out the rest, which blending would not change.
  bool blank = false;
  bool part = false;  // the top-left of another surface (its texture and framebuffer)
  int drawn_x0 = 0, drawn_y0 = 0, drawn_x1 = 0, drawn_y1 = 0;
  // While blank: which cells of kSurfaceCell pixels (row by row) were drawn into since the clear.
  std::vector<uint8_t> touched;
  int touched_cols = 0;
};
inline constexpr int kSurfaceCell = 32;

class Surfaces {
 public:
  void attach(Textures* t, Renderer* r) { textures_ = t; renderer_ = r; }
  int create(int w, int h, bool window_order = false);
  bool exists(int id) const;
  void free(int id);
  void resize(int id, int w, int h);
  const Surface* get(int id) const;
  void clear(int id, int colour, double alpha);
  // Something was drawn into the surface over these pixels (top row first).
  void note_drawn(int id, int x0, int y0, int x1, int y1);
  // A surface that is the top-left w x h of surface id: drawn into, it draws there (made once and
  // kept; the same one each time). -1 when id is gone or smaller.
  int top_left(int id, int w, int h);
  // Clears [x0, x1) x [y0, y1) of the surface now (pixels, top row first).
  void clear_rect(int id, int x0, int y0, int x1, int y1, int colour, double alpha);
  // Reads pixels; a picture still on the screen is taken back first (see place_on_screen).
  Image read(int id, int x, int y, int w, int h);

  // The frame's picture of surface id is drawn straight onto the top-left of surface screen (which
  // would get it pasted there opaque) instead of into id. With keep, id takes its picture back (a
  // copy) when anything is about to draw over that part of the screen, or when id is read or drawn;
  // without, id keeps what it held. Lasts until the next call.
  void place_on_screen(int id, int screen, bool keep);
  // The picture is drawn: from here on, drawing over its place on the screen takes it back first.
  void guard_picture();
  void end_on_screen();
  // The surface whose picture this frame went to the screen, -1 for none.
  int on_screen() const { return placed_; }
  // A picture of id still only on the screen is copied into id.
  void take_picture(int id);
  // Forgets every surface but the kept ones, as a lost display would (owners make them again).
  void lose_all(const std::vector<int>& keep);
  void free_all();

 private:
  void make_fbo(Surface& s);
  static void picture_overdrawn(void* self);
  void copy_picture();

  Textures* textures_ = nullptr;
  Renderer* renderer_ = nullptr;
  std::vector<Surface> list_;
  int placed_ = -1, placed_screen_ = -1;
  int part_ = -1, part_of_ = -1;
  bool picture_pending_ = false;  // the placed surface's picture is only on the screen
};

}  // namespace eng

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
  int drawn_x0 = 0, drawn_y0 = 0, drawn_x1 = 0, drawn_y1 = 0;
};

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
  Image read(int id, int x, int y, int w, int h) const;
  // Forgets every surface but the kept ones, as a lost display would (owners make them again).
  void lose_all(const std::vector<int>& keep);
  void free_all();

 private:
  void make_fbo(Surface& s);

  Textures* textures_ = nullptr;
  Renderer* renderer_ = nullptr;
  std::vector<Surface> list_;
};

}  // namespace eng

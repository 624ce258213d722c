#pragma once
// Places rectangles on a page of bounded size along a skyline: each block goes where its top edge
// ends lowest (then leftmost), resting on the blocks under it. Pictures of mixed sizes stay close
// to the page's top-left corner, so a texture as large as the used corner holds them all and is
// grown only when a block reaches past it.
#include <algorithm>
#include <vector>

namespace eng {

class AtlasPacker {
 public:
  AtlasPacker(int max_w, int max_h) : max_w_(max_w), max_h_(max_h), sky_{{0, 0, max_w}} {}
  // Room for a w x h block: its corner, or false when it does not fit on the page.
  bool place(int w, int h, int* x, int* y) {
    if (w <= 0 || h <= 0 || w > max_w_ || h > max_h_) return false;
    int best_top = 0, best_x = -1, best_y = 0;
    for (const Segment& s : sky_) {
      if (s.x + w > max_w_) break;
      const int at = rest_height(s.x, w);
      if (at + h > max_h_) continue;
      if (best_x < 0 || at + h < best_top) best_top = at + h, best_x = s.x, best_y = at;
    }
    if (best_x < 0) return false;
    raise(best_x, w, best_top);
    *x = best_x;
    *y = best_y;
    used_w_ = std::max(used_w_, best_x + w);
    used_h_ = std::max(used_h_, best_top);
    return true;
  }
  // The corner holding every block placed so far.
  int used_width() const { return used_w_; }
  int used_height() const { return used_h_; }

 private:
  struct Segment {
    int x, y, w;  // the skyline stands at height y over [x, x + w)
  };
  int rest_height(int x, int w) const {
    int top = 0;
    for (const Segment& s : sky_)
      if (s.x < x + w && s.x + s.w > x) top = std::max(top, s.y);
    return top;
  }
  void raise(int x, int w, int top) {
    std::vector<Segment> out;
    for (const Segment& s : sky_) {
      if (s.x + s.w <= x || s.x >= x + w) {
        out.push_back(s);
        continue;
      }
      if (s.x < x) out.push_back({s.x, s.y, x - s.x});
      if (s.x <= x) out.push_back({x, top, w});
      if (s.x + s.w > x + w) out.push_back({x + w, s.y, s.x + s.w - x - w});
    }
    sky_.clear();
    for (const Segment& s : out)  // neighbours at one height become one
      if (!sky_.empty() && sky_.back().y == s.y) sky_.back().w += s.w;
      else sky_.push_back(s);
  }
  int max_w_, max_h_;
  int used_w_ = 0, used_h_ = 0;
  std::vector<Segment> sky_;
};

}  // namespace eng

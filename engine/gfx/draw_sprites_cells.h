#pragma once
// Large frames drawn cell by cell (data/cells.json, written by the art build): a software
// rasteriser shades every pixel a quad covers, seen or not, so empty cells are left out, and
// inside a backdrop scope a cell wholly hidden by opaque cells drawn after it in that scope is
// left out too. Only where this cannot change a pixel: unturned frames, with no shader of the
// game's own, whose cell edges all land away from half pixels on the target (scaled frames and
// scaled targets too, unfiltered).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/assets.h"

namespace eng {

enum class CellKind : uint8_t { Empty, Opaque, Mixed };

struct FrameCells {
  int cols = 0, rows = 0;
  std::vector<CellKind> kinds;  // row by row
  CellKind at(int c, int r) const { return kinds[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)]; }
};

class FrameCellTable {
 public:
  // Reads the file for the sprites now in the AssetDB. A missing file leaves the table empty (every
  // frame drawn whole); a broken one too, with a message; a sprite whose data does not fit its
  // frames is left out with a message.
  bool load(const std::string& path, std::string* error);
  // Same, from the file's text.
  bool parse(const std::string& text, std::string* error);
  void clear();
  const FrameCells* find(int sprite, int frame) const;
  // Gives a sprite made at run time the cells of its frames.
  void set(int sprite, std::vector<FrameCells> frames);
  // Every pixel of tile `index` of the tile set is opaque.
  bool tile_opaque(int tileset, int index) const;
  int cell() const { return cell_; }

 private:
  int cell_ = 32;
  std::vector<std::vector<FrameCells>> by_sprite_;  // by sprite id, then frame; cols == 0: none
  std::vector<std::vector<bool>> tile_opaque_;       // by tile set id, then tile
};

FrameCellTable& frame_cells();
// Loads cells.json from beside the sprites.json at sprites_path, naming any problem on stderr.
void load_frame_cells(const std::string& sprites_path);

// Spells a cell string from its runs ("3.#2+"): false when it is not one.
bool decode_cell_runs(const std::string& runs, std::vector<CellKind>* out);

// The current target is drawn one unit per pixel, unturned, and (x, y) lands away from a half
// pixel: a quad there may be cut into pieces at whole pixels from it without changing a pixel.
bool exact_pixel_spot(double x, double y);

// Draws the frame cell by cell when that gives the same pixels as one quad; false: draw it whole.
bool draw_frame_cells(int sprite, const SpriteInfo& s, int frame, double x, double y, double xs, double ys, double rot,
                      uint32_t rgba, double alpha);

// Between these, cell-drawn frames wait, so that cells hidden under later opaque ones are left out;
// any other drawing, a change of blending, filtering or target, and the frame's end draw the waiting
// ones first. No shader may be set in between.
void backdrop_begin();
void backdrop_end();
// The room's tile layers deeper than `depth` (drawn after the backdrop in this frame) hide what the
// backdrop draws under their opaque tiles.
void backdrop_hidden_by_tiles_above(double depth);
// Draws what waits (called before any other drawing reaches the renderer).
void backdrop_flush();

struct BackdropScope {
  BackdropScope() { backdrop_begin(); }
  ~BackdropScope() { backdrop_end(); }
  BackdropScope(const BackdropScope&) = delete;
  BackdropScope& operator=(const BackdropScope&) = delete;
};

// A frame with another frame of the same sprite size drawn over it in a colour and alpha (a picture
// and its haze), baked on first use into a sprite of its own that is kept for the run. Drawn cell
// by cell where the picture would be, it gives the two draws' pixels in one pass, its opaque cells
// hiding what lies under them. kNone where it cannot: picture texels neither clear nor opaque, an
// overlay not clear over the picture's clear texels (each baked texel must be the same over any
// backdrop), an overlay reaching past the picture's trimmed image, other stored scales, no GL.
int bake_overlay(int sprite, int frame, int over, int over_frame, int colour, double alpha);
// Draws a baked sprite's frame, white and opaque, where that gives the pair's pixels: cell by cell,
// or whole where its corner lands on or near a half pixel. False, drawing nothing, elsewhere (a
// few sub-pixel steps off a half pixel, a scaled target, filtering on).
bool draw_baked(int baked, double x, double y);

// Pixels the cell drawing left out since the last call (for benchmarks and tests).
struct CellSavings {
  uint64_t empty = 0, hidden = 0, drawn = 0;
};
CellSavings take_cell_savings();

}  // namespace eng

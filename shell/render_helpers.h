#pragma once
// Shared drawing services: the palette swap, rectangle and mask clipping, GUI sprites, and the
// object that draws the white flash over enemy spawn portals.
#include "engine/core/instance.h"
#include "engine/gfx/colour.h"

// The palette shader's uniform and sampler handles, looked up once at boot.
struct palswap_handles {
  int gtexel_size = -1;
  int gpal_uvs = -1;
  int gpal_index = -1;
  int gpal_tex = -1;  // sampler stage of the palette page
};
// Looks the handles up (again after a graphics restart) and returns them.
const palswap_handles& init_palswap();

// Readies the palette swap for the draws that follow: pixels of column 0's colours in frame
// palette_subimg of palette_sprite take column palette_index's colours. The caller draws, then
// resets the shader. False, with nothing set, while the palette's page is still being loaded.
bool pal_swap(int palette_sprite, int palette_subimg, int palette_index, bool set_shader = true);

// Clipping through the clip shader; rectangle and mask may be on together. In performance mode
// the four set/remove calls do nothing and answer false.
bool draw_set_bounds(double x1, double y1, double x2, double y2);
bool draw_set_mask(double x, double y, int sprite, int subimg = 0);
bool draw_remove_bounds();  // false when the clip shader is not current
bool draw_remove_mask();
void draw_reset_clip();     // both off and the default shader back
void set_clip_performance(bool performance);

// GUI sprites, shifted by app_resize x app_xoff (persistent keeps these in step with the room).
void set_gui_offset(double app_resize, double app_xoff);
void draw_sprite_gui(int sprite, double subimg, double x, double y);
void draw_sprite_gui_ext(int sprite, double subimg, double x, double y, double xscale = 1, double yscale = 1,
                         double rot = 0, int colour = eng::c_white, double alpha = 1);

// Drawn just in front of the "Player" layer: the white silhouette of every visible spawn portal
// at the portal's flash_alpha.
class shaders_instances : public eng::Instance {
 public:
  void on_draw() override;
};

void register_render_kinds();

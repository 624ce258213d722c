// Draws the game's sprite fonts, palette swaps, clips and shared particles into one picture for a
// person to look at. Usage: shell_render_scene [out.png] [data dir]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/assets.h"
#include "engine/gfx/gfx.h"
#include "shell/fonts.h"
#include "shell/particles.h"
#include "shell/render_helpers.h"

using namespace eng;

namespace {

// The font is set on each call, but the colour is whatever draw_set_colour last chose, so callers
// set it before a run of labels.
void label(int font, double x, double y, const char* text) {
  draw_set_font(font);
  draw_text(x, y, text);
}

void fonts_block(const game_fonts& f) {
  draw_set_colour(c_white);
  label(f.font_pixel, 40, 30, "FONT PIXEL: THE QUICK BROWN FOX JUMPS! 0123456789 ?.,\"'$%:<()&-/*");
  draw_set_colour(make_colour_rgb(255, 200, 80));
  label(f.font_pixel, 40, 60, "TINTED PIXEL TEXT (PRESS START)");
  draw_set_colour(c_white);
  label(f.font_pixel_outline, 40, 100, "FONT PIXEL OUTLINE: ROUND CLEAR! 100%");
  label(f.font_pixel_gradient, 40, 140, "GRADIENT MONO: WIZARD");
  label(f.font_pixel_gradient_prop, 40, 180, "GRADIENT PROP: WIZARD");
  label(f.font_alarm, 40, 230, "59.9-");
  label(f.font_dollars, 420, 230, "$1250.");
  label(f.font_coins, 800, 230, "$.75");
  label(f.font_bombleft, 1180, 230, "9");
  label(f.font_bombmiddle, 1250, 230, "0");
  label(f.font_bombright, 1318, 230, "7");
  label(f.font_bombleft, 1450, 230, "8765");
  label(f.font_bombmiddle, 1450, 330, "43210");
}

void palettes_block(const game_fonts& f) {
  const int hero = AssetDB::get().sprite_find("spr_rivold_idle"), pal = AssetDB::get().sprite_find("pal_rivold");
  draw_set_colour(c_white);
  label(f.font_pixel, 40, 440, "PALETTE SWAP: SOURCE, PALETTES 0-7, COLOUR-BLIND 0-3");
  // Column 0 holds the source colours, so palette n sits in column n + 1. i = 0 is drawn
  // unswapped, 1 to 8 take columns 1 to 8 of frame 0, and 9 to 12 take columns 1 to 4 of frame 1:
  // i = 9 gives frame 1, column 1.
  for (int i = 0; i < 13; ++i) {
    const double x = 100 + i * 140.0;
    const bool swapped = i > 0;
    const int sub = i > 8 ? 1 : 0, column = i > 8 ? i - 8 : i;
    if (swapped) pal_swap(pal, sub, column);
    draw_sprite_ext(hero, 0, x, 600, 1, 1, 0, c_white, 1);
    // The swap shader stays set until it is reset, and would otherwise recolour whatever is drawn
    // next.
    shader_reset();
  }
}

void clips_block(const game_fonts& f) {
  const int mask = AssetDB::get().sprite_find("spr_fx_explosion");
  draw_set_colour(c_white);
  label(f.font_pixel, 40, 660, "CLIPS: BOUNDS, MASK, BOTH");
  // Twelve bars, 300 wide and 20 apart, fill y 700 to 939, larger than the bounds used below, so
  // the cut edges show.
  auto stripes = [](double x0) {
    for (int i = 0; i < 12; ++i) {
      draw_set_colour(make_colour_hsv(i * 20, 200, 255));
      draw_rectangle(x0, 700 + i * 20, x0 + 300, 719 + i * 20, false);
    }
  };
  draw_set_bounds(90, 740, 290, 880);
  stripes(40);
  // Each clip is dropped before the next is set, because bounds and a mask combine when both are
  // active, as the third sample does on purpose.
  draw_reset_clip();
  draw_set_mask(440, 700, mask, 5);
  stripes(400);
  draw_reset_clip();
  draw_set_mask(800, 700, mask, 5);
  draw_set_bounds(760, 760, 1100, 840);
  stripes(760);
  draw_reset_clip();
}

void particles_block(const game_fonts& f) {
  draw_set_colour(c_white);
  label(f.font_pixel, 1180, 660, "PARTICLES AFTER 8 STEPS");
  const particle_types p = init_particle_types();
  const particle_systems s = init_particle_systems();
  const int bursts[] = {p.rundustR, p.rundustL, p.jumpdust, p.dustland, p.dashsmokeR, p.sparkleGreen,
                        p.sparkleTinyYellow, p.explosion, p.explosion_cyan, p.explosion_purple, p.explosion_lime,
                        p.explosion_yellow, p.hitmarker, p.smack, p.smoke, p.ember, p.ring, p.ringthick};
  int k = 0;
  for (int t : bursts) {
    // Six to a row: k = 7 gives column 1, row 1, so (1340, 870).
    const double x = 1230 + (k % 6) * 110.0, y = 760 + (k / 6) * 110.0;
    part_particles_create(s.part_over, x, y, t, 1);
    ++k;
  }
  // part_over does not update by itself, so it is stepped by hand and then drawn by an explicit
  // call, with no room or layers involved.
  for (int i = 0; i < 8; ++i) update_particle_systems(s);
  part_system_drawit(s.part_over);
}

}  // namespace

int main(int argc, char** argv) {
  // The last argument, 0, keeps a driver already chosen in the environment. It has to be set
  // before gfx().init.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const std::string out = argc > 1 ? argv[1] : "shell_render_scene.png";
  const char* env_data = std::getenv("GAME_DATA_DIR");
  // The second argument wins over GAME_DATA_DIR, which wins over "data".
  const std::string data = argc > 2 ? argv[2] : env_data ? env_data : "data";
  std::string err;
  // The || stops at the first failure, so sprites load only once graphics are up and err holds the
  // message of the call that failed.
  if (!gfx().init(GfxMode::Gl, {}, &err) || !gfx().load_sprites(data + "/sprites.json", &err)) {
    std::fprintf(stderr, "%s\n", err.c_str());
    return 1;
  }
  init_palswap();
  // The fonts are built from sprites, so this must follow load_sprites; without them the font ids
  // stay -1.
  const game_fonts fonts = init_fonts();
  gfx().begin_gui();
  draw_set_colour(make_colour_rgb(28, 30, 48));
  draw_rectangle(0, 0, 1920, 1080, false);
  fonts_block(fonts);
  palettes_block(fonts);
  clips_block(fonts);
  particles_block(fonts);
  gfx().end_gui();
  if (!gfx().save_screenshot(out)) {
    std::fprintf(stderr, "could not write %s\n", out.c_str());
    return 1;
  }
  std::printf("wrote %s\n", out.c_str());
  gfx().shutdown();
  return 0;
}

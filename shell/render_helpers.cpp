/*
 * Sets up shader state for draws the caller makes next, and draws GUI sprites and portal flashes
 * itself. The palette swap and the clip follow one pattern: a call binds a shader with its
 * uniforms, the caller draws, then the shader is reset. Palette handles are cached at file level
 * and filled on first use, while clip uniforms are fetched by name each time. Rectangle and mask
 * share one clip shader with a switch each, so they can be combined while it stays current.
 */
#include "shell/render_helpers.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/field_access.h"
#include "engine/core/fields.h"
#include "engine/core/runtime.h"
#include "engine/gfx/gfx.h"
#include "objects/by_name.h"

using namespace eng;

namespace {

palswap_handles g_palswap;
bool g_palswap_ready = false;
bool g_performance = false;
double g_app_resize = 1, g_app_xoff = 0;

float f(double v) { return static_cast<float>(v); }

// Clip uniforms are looked up at each call: they are few, and the clip shader is used sparingly.
void clip_uniform(const char* name, float a) { shader_set_uniform_f(shader_get_uniform(sha_clip, name), a); }
void clip_uniform(const char* name, float a, float b) {
  shader_set_uniform_f(shader_get_uniform(sha_clip, name), a, b);
}
void clip_uniform(const char* name, float a, float b, float c, float d) {
  shader_set_uniform_f(shader_get_uniform(sha_clip, name), a, b, c, d);
}

// Makes the clip shader current. A fresh start turns the other clip off, so that a mask or a
// rectangle left in the uniforms by an earlier use does not come back.
void use_clip_shader(const char* other_switch) {
  // A clip shader that is already current may carry the other clip on purpose: draw_set_bounds
  // followed by draw_set_mask keeps both on. Only a change from another shader clears the other
  // switch.
  if (shader_current() == sha_clip) return;
  shader_set(sha_clip);
  clip_uniform(other_switch, 0.f);
}

}  // namespace

const palswap_handles& init_palswap() {
  g_palswap.gtexel_size = shader_get_uniform(sha_palswap, "texel_size");
  g_palswap.gpal_uvs = shader_get_uniform(sha_palswap, "palette_UVs");
  g_palswap.gpal_index = shader_get_uniform(sha_palswap, "palette_index");
  g_palswap.gpal_tex = shader_get_sampler_index(sha_palswap, "palette_texture");
  g_palswap_ready = true;
  return g_palswap;
}

// The palette page is checked before any state changes, so after false the caller's draws come out
// with the shader they already had. A page that is not ready is requested here, and a call in a
// later frame can then succeed.
bool pal_swap(int palette_sprite, int palette_subimg, int palette_index, bool set_shader) {
  if (!g_palswap_ready) init_palswap();
  const TexId page = sprite_get_texture(palette_sprite, palette_subimg);
  if (page == kNoTexture) {
    gfx().log_once("pal_swap:" + std::to_string(palette_sprite),
                   "pal_swap: palette sprite " + std::to_string(palette_sprite) + " does not exist; drawing unswapped");
    return false;
  }
  if (!texture_is_ready(page)) {
    texture_prefetch(page);
    return false;
  }
  // With set_shader false the palette shader must already be current, since the handles used below
  // were looked up in it.
  if (set_shader) shader_set(sha_palswap);
  texture_set_stage(g_palswap.gpal_tex, page);
  gpu_set_tex_filter_ext(g_palswap.gpal_tex, false);
  // Blending neighbouring texels would mix colours that match no palette entry, so filtering goes
  // off for the palette stage and for the sprite drawn next. It is not turned back on here.
  gpu_set_texfilter(false);
  const double tw = texture_get_texel_width(page), th = texture_get_texel_height(page);
  shader_set_uniform_f(g_palswap.gtexel_size, f(tw), f(th));
  // Half a texel in, so that every lookup lands on a texel's centre.
  const auto uv = sprite_get_uvs(palette_sprite, palette_subimg);
  // Both ends move by the same half texel, so the span keeps its size. On a page 256 texels wide,
  // a left edge at 64/256 = 0.25 becomes 64.5/256, about 0.25195, the middle of texel 64.
  shader_set_uniform_f(g_palswap.gpal_uvs, f(uv[0] + tw / 2), f(uv[1] + th / 2), f(uv[2] + tw / 2), f(uv[3] + th / 2));
  shader_set_uniform_f(g_palswap.gpal_index, f(palette_index));
  return true;
}

void set_clip_performance(bool performance) { g_performance = performance; }

bool draw_set_bounds(double x1, double y1, double x2, double y2) {
  if (g_performance) return false;
  use_clip_shader("u_domaskclip");
  clip_uniform("u_dorectclip", 1.f);
  clip_uniform("u_clip_bounds", f(x1), f(y1), f(x2), f(y2));
  clip_uniform("u_rect_alphafix", 0.f);
  return true;
}

bool draw_set_mask(double x, double y, int sprite, int subimg) {
  if (g_performance) return false;
  use_clip_shader("u_dorectclip");
  const TexId page = sprite_get_texture(sprite, subimg);
  if (page == kNoTexture) {
    gfx().log_once("draw_set_mask:" + std::to_string(sprite),
                   "draw_set_mask: mask sprite " + std::to_string(sprite) + " does not exist; nothing drawn through it");
  } else if (!texture_is_ready(page)) {
    // Unlike pal_swap, a page still loading does not end the call: the mask is set up all the same
    // and the answer is true.
    texture_prefetch(page);
  }
  texture_set_stage(shader_get_sampler_index(sha_clip, "u_clip_sprite_texture"), page);
  const auto uv = sprite_get_uvs(sprite, subimg);
  clip_uniform("u_domaskclip", 1.f);
  // The first four entries are the sprite's rectangle on its page; the last four go to the trim
  // uniform below.
  clip_uniform("u_clip_sprite_uvs", f(uv[0]), f(uv[1]), f(uv[2]), f(uv[3]));
  clip_uniform("u_clip_sprite_size", f(sprite_get_width(sprite)), f(sprite_get_height(sprite)));
  clip_uniform("u_clip_sprite_texelsize", f(texture_get_texel_width(page)), f(texture_get_texel_height(page)));
  clip_uniform("u_clip_sprite_trimmed", f(uv[4]), f(uv[5]), f(uv[6]), f(uv[7]));
  clip_uniform("u_clip_sprite_worldposition", f(x), f(y));
  clip_uniform("u_mask_alphafix", 0.f);
  return true;
}

// Clears only the rectangle's switch. The clip shader stays current, so a mask set with it goes on
// working until draw_remove_mask or draw_reset_clip.
bool draw_remove_bounds() {
  if (g_performance || shader_current() != sha_clip) return false;
  clip_uniform("u_dorectclip", 0.f);
  return true;
}

bool draw_remove_mask() {
  if (g_performance || shader_current() != sha_clip) return false;
  clip_uniform("u_domaskclip", 0.f);
  return true;
}

void draw_reset_clip() {
  clip_uniform("u_dorectclip", 0.f);
  clip_uniform("u_domaskclip", 0.f);
  shader_reset();
}

void set_gui_offset(double app_resize, double app_xoff) {
  g_app_resize = app_resize;
  g_app_xoff = app_xoff;
}

void draw_sprite_gui(int sprite, double subimg, double x, double y) {
  // The shift is a product: app_resize 2 and app_xoff 30 move the sprite 60 to the right. The
  // starting values 1 and 0 give no shift.
  draw_sprite(sprite, subimg, x + g_app_resize * g_app_xoff, y);
}

void draw_sprite_gui_ext(int sprite, double subimg, double x, double y, double xscale, double yscale, double rot,
                         int colour, double alpha) {
  draw_sprite_ext(sprite, subimg, x + g_app_resize * g_app_xoff, y, xscale, yscale, rot, colour, alpha);
}

// ---- shaders_instances

// The portal's fields are read by name (number_field), so that this layer needs no portal header.

void shaders_instances::on_draw() {
  const KindId portal = KindRegistry::get().find("grodiespawn");
  if (portal == kNoKind) return;
  // The shader is set only for a portal that flashes: most frames have none.
  bool shader_on = false;
  rt().each(portal, [&shader_on](Instance* p) {
    if (!p->visible) return;
    const double alpha = number_field(*p, "flash_alpha", 0);
    if (alpha <= 0) return;
    // Set at the first flashing portal and kept for the rest of the loop; shader_on also tells the
    // code after the loop whether there is anything to reset.
    if (!shader_on) shader_set(sha_flash);
    shader_on = true;
    const int sprite = static_cast<int>(number_field(*p, "anim_sprite", p->sprite_index));
    const double frame = number_field(*p, "anim_index", p->image_index);
    const double x = p->x + number_field(*p, "xshake", 0) + number_field(*p, "xoff", 0);
    // The flash follows the portal's own shake and offset so that it stays on top of the sprite,
    // 50 higher than the origin: y 400 with yshake 2 and yoff 0 draws at 352.
    const double y = p->y + number_field(*p, "yshake", 0) + number_field(*p, "yoff", 0) - 50;
    draw_sprite_ext(sprite, frame, x, y, number_field(*p, "xscale", 1), number_field(*p, "yscale", 1), 0, c_white,
                    alpha);
  });
  if (shader_on) shader_reset();
}

void register_render_kinds() { KindRegistry::get().add<shaders_instances, Instance>("shaders_instances"); }

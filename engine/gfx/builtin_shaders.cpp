// The fragment stages of the built-in programs.
#include "engine/gfx/shaders.h"

namespace eng {

namespace {

const char* kDefault = R"(
void main() { frag_colour = texture(u_texture, v_uv) * v_col; }
)";

// A texel times white is the texel: a software rasteriser runs this one as a plain copy.
const char* kPlain = R"(
void main() { frag_colour = texture(u_texture, v_uv); }
)";

// Each row of column 0 is a source colour; a pixel of that colour takes the same row of column
// palette_index. Rows are walked at texel centres from the top down.
const char* kPalswap = R"(
uniform vec2 texel_size;
uniform vec4 palette_UVs;
uniform float palette_index;
uniform sampler2D palette_texture;
void main() {
  vec4 src = texture(u_texture, v_uv);
  vec4 outc = src;
  if (src.a > 0.0 && texel_size.y > 0.0) {
    int n = 0;
    for (float y = palette_UVs.y; y < palette_UVs.w && n < 256; y += texel_size.y) {
      vec4 key = texture(palette_texture, vec2(palette_UVs.x, y));
      if (key.a > 0.0 && all(lessThan(abs(key.rgb - src.rgb), vec3(0.5 / 255.0)))) {
        vec4 rep = texture(palette_texture, vec2(palette_UVs.x + texel_size.x * palette_index, y));
        outc = vec4(rep.rgb, src.a);
        break;
      }
      n++;
    }
  }
  frag_colour = outc * v_col;
}
)";

// The default program with the palette lookup: a tagged sprite's colour is hashed into its
// palette's row of slots (two fetches), and a source colour found there takes its row's colour in
// the tag's column. Same result as the walk above, at a constant cost.
const char* kDefaultPalette = R"(
flat in uint v_pal;
uniform sampler2D u_palettes;
void main() {
  vec4 c = texture(u_texture, v_uv);
  if (v_pal != 0u && c.a > 0.0) {
    uvec3 k = uvec3(c.rgb * 255.0 + 0.5);
    uint key = (k.r << 16) | (k.g << 8) | k.b;
    int base = int(v_pal >> 16);
    uint shift = 32u - ((v_pal >> 8) & 255u);
    uint s1 = (key * 2654435761u) >> shift;
    uint s2 = ((key ^ 0x5bd1e995u) * 2246822519u) >> shift;
    uvec4 e1 = uvec4(texelFetch(u_palettes, ivec2(int(s1), base), 0) * 255.0 + 0.5);
    uvec4 e2 = uvec4(texelFetch(u_palettes, ivec2(int(s2), base), 0) * 255.0 + 0.5);
    uint row = (e1.a > 0u && all(equal(e1.rgb, k))) ? e1.a : ((e2.a > 0u && all(equal(e2.rgb, k))) ? e2.a : 0u);
    if (row > 0u) {
      vec4 rep = texelFetch(u_palettes, ivec2(int(v_pal & 255u), base + int(row)), 0);
      c = vec4(rep.rgb, c.a);
    }
  }
  frag_colour = c * v_col;
}
)";

// Positions are in drawing coordinates (room pixels while drawing the room).
const char* kClip = R"(
uniform float u_dorectclip;
uniform vec4 u_clip_bounds;
uniform float u_rect_alphafix;
uniform float u_domaskclip;
uniform sampler2D u_clip_sprite_texture;
uniform vec4 u_clip_sprite_uvs;
uniform vec2 u_clip_sprite_size;
uniform vec2 u_clip_sprite_texelsize;
uniform vec4 u_clip_sprite_trimmed;
uniform vec2 u_clip_sprite_worldposition;
uniform float u_mask_alphafix;
void main() {
  vec4 c = texture(u_texture, v_uv) * v_col;
  if (u_dorectclip > 0.5) {
    if (v_world.x < u_clip_bounds.x || v_world.y < u_clip_bounds.y ||
        v_world.x > u_clip_bounds.z || v_world.y > u_clip_bounds.w) discard;
    if (u_rect_alphafix > 0.5) c.a = 1.0;
  }
  if (u_domaskclip > 0.5) {
    // Where this pixel falls in the mask frame (0..1), then in its trimmed image on the page.
    // u_clip_sprite_trimmed: pixels trimmed at left and top, trimmed size as fractions of the frame.
    vec2 size = max(u_clip_sprite_size, vec2(1.0));
    vec2 n = (v_world - u_clip_sprite_worldposition) / size;
    vec2 t = (n - u_clip_sprite_trimmed.xy / size) / max(u_clip_sprite_trimmed.zw, vec2(1e-6));
    if (t.x < 0.0 || t.y < 0.0 || t.x >= 1.0 || t.y >= 1.0) discard;
    vec2 uv = mix(u_clip_sprite_uvs.xy, u_clip_sprite_uvs.zw, t);
    uv = clamp(uv, u_clip_sprite_uvs.xy + u_clip_sprite_texelsize * 0.5,
               u_clip_sprite_uvs.zw - u_clip_sprite_texelsize * 0.5);
    if (texture(u_clip_sprite_texture, uv).a < 0.5) discard;
    if (u_mask_alphafix > 0.5) c.a = 1.0;
  }
  frag_colour = c;
}
)";

const char* kFlash = R"(
void main() { frag_colour = vec4(v_col.rgb, v_col.a * texture(u_texture, v_uv).a); }
)";

}  // namespace

const ProgramSource& default_program_source() {
  static const ProgramSource src{"sh_default", kDefault, {}, {}};
  return src;
}

const ProgramSource& plain_program_source() {
  static const ProgramSource src{"sh_plain", kPlain, {}, {}};
  return src;
}

const ProgramSource& default_palette_program_source() {
  static const ProgramSource src{"sh_default_palette", kDefaultPalette, {}, {}};
  return src;
}

const std::vector<ProgramSource>& builtin_programs() {
  static const std::vector<ProgramSource> list = {
      {"sha_palswap", kPalswap, {"texel_size", "palette_UVs", "palette_index"}, {"palette_texture"}},
      {"sha_clip",
       kClip,
       {"u_dorectclip", "u_clip_bounds", "u_rect_alphafix", "u_domaskclip", "u_clip_sprite_uvs",
        "u_clip_sprite_size", "u_clip_sprite_texelsize", "u_clip_sprite_trimmed",
        "u_clip_sprite_worldposition", "u_mask_alphafix"},
       {"u_clip_sprite_texture"}},
      {"sha_flash", kFlash, {}, {}},
  };
  return list;
}

}  // namespace eng

/*
 * Registers the test kinds and turns text pictures into sprites with packed masks. World::SetUp
 * calls register_kinds before each test, so a static flag lets only the first call through. Each
 * picture becomes one mask, while all the frames share one bbox.
 */
#include "world.h"

namespace ctest {

void register_kinds() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& reg = eng::KindRegistry::get();
  reg.add<thing, eng::Instance>("thing");
  reg.add<block, thing>("block");
  reg.add<brick, block>("brick");
  reg.add<mover, thing>("mover");
  reg.add<ghost, thing>("ghost");
  reg.finalize();
}

int picture_sprite(const std::vector<std::vector<std::string>>& frames, int ox, int oy, eng::MaskKind kind) {
  eng::SpriteInfo s;
  s.name = "pic" + std::to_string(eng::AssetDB::get().sprites().size());
  s.h = static_cast<int>(frames.front().size());
  s.w = static_cast<int>(frames.front().front().size());
  s.xorig = ox, s.yorig = oy;
  s.mask = kind;
  // The bbox starts inside out, so the first '#' sets all four sides.
  s.bbox_left = s.w, s.bbox_top = s.h, s.bbox_right = -1, s.bbox_bottom = -1;
  for (const auto& rows : frames) {
    eng::MaskBits m;
    m.w = s.w, m.h = s.h;
    m.bits.assign(static_cast<size_t>((m.w * m.h + 7) / 8), 0);
    for (int y = 0; y < m.h; ++y)
      for (int x = 0; x < m.w; ++x) {
        if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] != '#') continue;
        // Bits run on from row to row without padding: at width 5, pixel (2, 3) is bit 17, which
        // is byte 2, bit 1.
        const size_t i = static_cast<size_t>(y * m.w + x);
        m.bits[i >> 3] = static_cast<uint8_t>(m.bits[i >> 3] | (1u << (i & 7)));
        s.bbox_left = std::min(s.bbox_left, x), s.bbox_right = std::max(s.bbox_right, x);
        s.bbox_top = std::min(s.bbox_top, y), s.bbox_bottom = std::max(s.bbox_bottom, y);
      }
    s.masks.push_back(std::move(m));
  }
  s.frames.resize(frames.size());
  return eng::AssetDB::get().add_sprite(std::move(s));
}

}  // namespace ctest

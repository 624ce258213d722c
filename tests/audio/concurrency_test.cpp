// The game thread changing sounds while another thread mixes, as the device callback does.
// Run under the sanitizers, this is where a race or a freed stream would show.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/types.h"
#include "tests/audio/sound_fixtures.h"

namespace {

TEST(MixerThreads, GameThreadCallsWhileTheDeviceMixes) {
  eng::Mixer m(8);
  const int sfx = m.add_sound("snd_hit", fixtures::sine_sound(700, 2000, 1.0f));
  const int song = m.add_stream("bgm_song", fixtures::bytes_of(fixtures::float_wav(fixtures::ramp_sound(20000, 2))));
  m.set_loop_points(song, 0.1, 0.3);

  std::atomic<bool> done{false};
  std::atomic<int> mixed{0};
  std::atomic<bool> in_range{true};
  std::thread device([&] {
    std::vector<float> out(256 * 2);
    while (!done.load()) {
      m.mix(out.data(), 256);
      for (float v : out)
        if (!(std::fabs(v) <= 1.0f)) in_range = false;
      ++mixed;
    }
  });

  for (int i = 0; i < 3000; ++i) {
    const int a = m.play(i % 3 ? sfx : song, i % 5, i % 2 == 0, 1.5f, (i % 7) * 0.01, 0.5f + (i % 9) * 0.25f);
    if (a != eng::kNone) {
      m.set_gain(a, 0.2f, i % 4);
      if (i % 11 == 0) m.set_position(a, 0.05);
      if (i % 13 == 0) m.pause(a);
      if (i % 17 == 0) m.resume(song);
      m.is_playing(a);
      m.position(a);
    }
    if (i % 50 == 0) m.stop(song);
    if (i % 97 == 0) m.stop_all();
    if (i % 10 == 0) std::this_thread::yield();
  }
  while (mixed.load() < 50) std::this_thread::yield();  // the device really ran alongside
  done = true;
  device.join();
  EXPECT_TRUE(in_range.load());
  EXPECT_LE(m.playing_count(), 8);
}

}  // namespace

// rivold: the game. Reads nothing from its command line or the environment.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/loop.h"
#include "engine/core/room.h"
#include "engine/core/runtime.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/room_draw.h"
#include "engine/input/input.h"
#include "engine/io/file_area.h"
#include "engine/io/message_box.h"
#include "shell/pad_mappings.h"
#include "shell/startup.h"

// Where `cmake --install` puts the data, relative to the installed executable.
#ifndef GAME_INSTALLED_DATA
#define GAME_INSTALLED_DATA "../share/rivold/"
#endif

namespace {

// Runs at the start of each frame through the runtime's pre_frame list. The whole SDL queue is
// handed to the input before begin_frame, so that the frame sees everything that has arrived.
void feed_events() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Quitting only flags the runtime; the loop in main stops once it has finished the current
    // step and sees game_ended.
    if (e.type == SDL_QUIT) eng::rt().end_game();
    eng::input().handle_event(e);
  }
  eng::input().begin_frame();
  eng::audio().update();
}

// Returns the exit code 1 so that main can report and leave in one statement.
int fail(const std::string& why) {
  eng::show_fatal_message("Rivold", why);
  return 1;
}

}  // namespace

int main(int, char**) {
  tune_memory_use();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
    return fail(std::string("SDL could not start: ") + SDL_GetError());
  eng::IoResult save = eng::open_save_area("Krax", "Rivold");
  // A save area that cannot be opened is only reported, and the game still starts.
  if (!save.ok) std::fprintf(stderr, "rivold: %s\n", save.error.c_str());

  std::string why;
  if (!eng::gfx().init(eng::GfxMode::Gl, {}, &why)) return fail("No graphics: " + why);
  eng::install_render_hooks(eng::rt());
  char* base = SDL_GetBasePath();
  // SDL_GetBasePath may return null, from which a std::string must not be built. SDL owns the
  // allocation, so SDL_free releases it once the copy is made.
  const std::string exe_dir = base ? base : "";
  SDL_free(base);
  const std::string data = data_folder(find_data_folder(exe_dir, GAME_INSTALLED_DATA));
  eng::set_data_dir(data + "/");
  if (!load_game_data(data, &why)) return fail(why);
  eng::audio().open(eng::AudioOutput::Device);
  eng::input().pads().open();
  load_user_pad_mappings(eng::save_area(), eng::input().pads());

  // Registration comes before the boot room is looked up and entered.
  register_game(data);
  eng::rt().pre_frame.push_back(feed_events);
  try {
    eng::rt().enter_room_now(eng::RoomTable::get().require(kBootRoom));
    eng::run_fixed_loop([] {
      eng::rt().step_frame();
      return !eng::rt().game_ended();
    });
  } catch (const std::exception& e) {
    // After the message, control falls through to the shutdown below, so an error thrown while
    // playing still closes everything.
    fail(e.what());
  }

  // The runtime is reset while audio, pads and graphics are still up; SDL itself goes last because
  // they were opened after it.
  eng::rt().reset();
  eng::audio().close();
  eng::input().pads().close();
  eng::gfx().shutdown();
  SDL_Quit();
  return 0;
}

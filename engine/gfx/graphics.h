#pragma once
// The process-wide graphics: window, renderer, texture pages, surfaces, shaders, fonts and views.
// The null mode makes no window and no GL context yet answers every size query as the real one.
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/gfx/camera.h"
#include "engine/gfx/image.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/shaders.h"
#include "engine/gfx/surfaces.h"
#include "engine/gfx/text.h"
#include "engine/gfx/textures.h"
#include "engine/gfx/window.h"

namespace eng {

enum class GfxMode { Null, Gl };

inline constexpr int kGuiWidth = 1920, kGuiHeight = 1080;

// What the draw functions share: the draw colour and alpha, text alignment and font.
struct DrawState {
  int colour = 0xFFFFFF;
  double alpha = 1;
  int font = -1;
  int halign = 0;  // fa_left
  int valign = 0;  // fa_top
  int circle_precision = 24;
};

class Graphics {
 public:
  bool init(GfxMode mode, const DisplaySettings& s = {}, std::string* error = nullptr);
  void shutdown();
  bool ready() const { return ready_; }
  bool has_gl() const { return mode_ == GfxMode::Gl; }

  Window& window() { return window_; }
  Textures& textures() { return textures_; }
  Renderer& renderer() { return renderer_; }
  Shaders& shaders() { return shaders_; }
  Surfaces& surfaces() { return surfaces_; }
  Fonts& fonts() { return fonts_; }
  Cameras& cameras() { return cameras_; }
  DrawState& state() { return state_; }

  // Reads sprites.json into the AssetDB and takes its texture pages.
  bool load_sprites(const std::string& path, std::string* error);
  // A sprite made from a picture in memory (tests, generated art): frames laid side by side.
  int add_sprite_image(const std::string& name, const Image& strip, int frames, int xorig, int yorig);

  // ---- targets
  int screen_surface() const { return screen_; }
  int application_surface() const { return app_surface_; }
  // Where drawing goes when no surface target is set, with its drawing rectangle.
  void set_base_target(int surface, double x, double y, double w, double h, double angle = 0);
  bool push_target(int surface);
  bool pop_target();
  int current_target() const;
  // The drawing-space rectangle the current target shows (tiling covers it).
  void visible_rect(double* x, double* y, double* w, double* h) const;
  // The GUI will begin the frame after this one by pasting surface, the target the room is drawn
  // into, opaque at the screen's top-left: the room is drawn straight there instead (see
  // Surfaces::place_on_screen for keep). Asked again each frame.
  void draw_view_on_screen(int surface, bool keep);
  // The GUI begins the frame: from here it draws on the screen. True when this frame's room went
  // straight to the screen from surface's place (with black around it): nothing is to be pasted.
  // Until then, after a room drawn straight to the screen, GUI drawing goes nowhere.
  bool begin_gui_frame(int surface);

  // ---- the frame
  void begin_draw();
  void end_draw();
  void begin_gui();
  void end_gui();
  void present();
  Image read_frame();
  bool save_screenshot(const std::string& path);
  void lose_surfaces();

  // One message per key for problems that would otherwise repeat every frame.
  void log_once(const std::string& key, const std::string& message);

 private:
  struct Target {
    int surface;
    double x, y, w, h, angle;
  };
  void apply(const Target& t);
  void begin_world_target(int surface, Target t, int bg);

  bool ready_ = false;
  GfxMode mode_ = GfxMode::Null;
  Window window_;
  Textures textures_;
  Renderer renderer_;
  Shaders shaders_;
  Surfaces surfaces_;
  Fonts fonts_;
  Cameras cameras_;
  DrawState state_;
  int screen_ = -1, app_surface_ = -1;
  int drawn_room_ = -1;  // the room of the last frame drawn: a new one lets unneeded pages go
  int claim_ = -1;       // draw_view_on_screen's surface for the next frame
  bool claim_keep_ = false, world_on_screen_ = false;
  bool gui_held_ = false;  // GUI drawing goes to sink_ until begin_gui_frame
  void* frame_fence_ = nullptr;  // the last frame's end, headless
  int sink_ = -1;
  Target base_{-1, 0, 0, kGuiWidth, kGuiHeight, 0};
  std::vector<Target> stack_;
  std::unordered_set<std::string> logged_;
};

Graphics& gfx();

// ---- display
void window_set_fullscreen(bool on);
bool window_get_fullscreen();
void window_set_size(int w, int h);
void window_center();
int window_get_width();
int window_get_height();
int display_get_width();
int display_get_height();
void display_set_vsync(bool on);
bool window_has_focus();
bool save_screenshot(const std::string& path);

}  // namespace eng

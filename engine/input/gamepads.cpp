/*
 * Turns SDL game-controller events into per-pad state that is read by a stable index. handle_event
 * routes device events to add and remove, and button and axis events to the Pad holding that SDL
 * instance id; begin_frame then latches buttons and stick flags for pressed, released and active.
 * Slots in pads_ are emptied but not erased, so an index keeps its meaning while other pads come
 * and go. Feed a frame's events before begin_frame, because axis() reads the newest value directly
 * while buttons wait for the latch.
 */
#include "engine/input/gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/io/file_read.h"

namespace eng {
namespace {

// "GUID,name,field:value,...": SDL takes almost any text as a mapping, so the shape is checked
// first. The GUID is 32 hex digits ("xinput" names the Windows fallback).
bool looks_like_mapping(const std::string& line) {
  // Needs a GUID, a non-empty name, and a colon somewhere after the name. "xinput,Pad,a:b0" passes
  // with its commas at 6 and 10; "xinput,,a:b0" fails because the second comma directly follows
  // the first.
  const size_t guid_end = line.find(',');
  if (guid_end == std::string::npos) return false;
  const std::string guid = line.substr(0, guid_end);
  const bool hex = guid.size() == 32 && guid.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
  if (!hex && guid != "xinput") return false;
  const size_t name_end = line.find(',', guid_end + 1);
  return name_end != std::string::npos && name_end > guid_end + 1 && line.find(':', name_end) != std::string::npos;
}

// Returns 0 for a button with no code here, which handle_event takes as "ignore".
int code_of_sdl_button(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return pad_face1;
    case SDL_CONTROLLER_BUTTON_B: return pad_face2;
    case SDL_CONTROLLER_BUTTON_X: return pad_face3;
    case SDL_CONTROLLER_BUTTON_Y: return pad_face4;
    case SDL_CONTROLLER_BUTTON_BACK: return pad_select;
    case SDL_CONTROLLER_BUTTON_GUIDE: return pad_guide;
    case SDL_CONTROLLER_BUTTON_START: return pad_start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return pad_stick_l;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return pad_stick_r;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return pad_shoulder_l;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return pad_shoulder_r;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return pad_dpad_up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return pad_dpad_down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return pad_dpad_left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return pad_dpad_right;
    case SDL_CONTROLLER_BUTTON_MISC1: return pad_misc;
    case SDL_CONTROLLER_BUTTON_PADDLE1: return pad_paddle1;
    case SDL_CONTROLLER_BUTTON_PADDLE2: return pad_paddle2;
    case SDL_CONTROLLER_BUTTON_PADDLE3: return pad_paddle3;
    case SDL_CONTROLLER_BUTTON_PADDLE4: return pad_paddle4;
    case SDL_CONTROLLER_BUTTON_TOUCHPAD: return pad_touchpad;
    default: return 0;
  }
}

// Bank bits count from 0 at pad_button_first. A code below that wraps to a huge size_t, which
// ButtonBank ignores as out of range.
std::size_t bank_index(int code) { return static_cast<std::size_t>(code - pad_button_first); }
// The range is half-open: pad_button_end itself is not a button.
bool valid_button(int code) { return code >= pad_button_first && code < pad_button_end; }

// Half travel makes a trigger a button.
constexpr float trigger_press = 0.5f;

}  // namespace

Gamepads::~Gamepads() { close(); }

bool Gamepads::open() {
  // Face buttons by position, not by the letters printed on them (Nintendo pads swap those).
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "input: gamepads unavailable: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

void Gamepads::close() {
  // SDL frees its open controllers when the subsystem shuts down, so closing one after that would
  // use a dead pointer. This matters when the destructor runs after SDL has quit.
  const bool sdl_alive = SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0;
  // The slots stay in pads_, so count() does not shrink, and the next begin_frame reports held
  // buttons as released.
  for (Pad& p : pads_) {
    if (p.controller && sdl_alive) SDL_GameControllerClose(p.controller);
    p.controller = nullptr;
    p.instance_id = -1;
    p.buttons.release_all();
    p.axes = {};
  }
}

int Gamepads::load_mappings(const std::string& path) {
  std::string text, why;
  const ReadStatus read = read_file(path, &text, &why);
  if (read == ReadStatus::Error) std::fprintf(stderr, "input: %s\n", why.c_str());
  if (read != ReadStatus::Ok) return 0;
  // The stream reads straight from text without copying, so text must outlive the call below. The
  // 1 passed there makes SDL close the stream, on failure too.
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) return 0;
  const int added = SDL_GameControllerAddMappingsFromRW(rw, 1);
  if (added < 0) std::fprintf(stderr, "input: cannot read gamepad mappings %s: %s\n", path.c_str(), SDL_GetError());
  return added;
}

Gamepads::MappingResult Gamepads::add_mappings(std::string_view text) {
  MappingResult r;
  if (text.find('\0') != std::string_view::npos) {
    r.broken = true;
    return r;
  }
  // The trailing comma makes the comparison match the whole platform name, not just its beginning.
  const std::string platform = std::string("platform:") + SDL_GetPlatform() + ",";
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    // The last line may lack a newline; the whole rest is then consumed, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    // Text with CRLF line ends leaves a '\r' behind after splitting at '\n'.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const size_t named = line.find("platform:");
    // A mapping that names no platform is not skipped; it goes on to the shape check.
    if (named != std::string::npos && line.compare(named, platform.size(), platform) != 0) continue;
    // SDL returns 1 for a new mapping and 0 for a replaced one, so only negative results are
    // refusals.
    if (!looks_like_mapping(line) || SDL_GameControllerAddMapping(line.c_str()) < 0) r.refused.push_back(number);
    else ++r.taken;
  }
  return r;
}

// A valid index may be an empty slot, so callers that need a live pad must also check controller.
const Gamepads::Pad* Gamepads::find(int pad) const {
  if (pad < 0 || pad >= count()) return nullptr;
  return &pads_[static_cast<std::size_t>(pad)];
}

// The pointer goes into pads_ and must not be kept across add, which can reallocate the vector.
Gamepads::Pad* Gamepads::by_instance(int instance_id) {
  for (Pad& p : pads_)
    if (p.controller && p.instance_id == instance_id) return &p;
  return nullptr;
}

void Gamepads::add(int device_index) {
  SDL_GameController* c = SDL_GameControllerOpen(device_index);
  if (!c) {
    std::fprintf(stderr, "input: cannot open gamepad %d: %s\n", device_index, SDL_GetError());
    return;
  }
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (by_instance(id)) {  // SDL may announce a pad twice; opening again only added a reference
    SDL_GameControllerClose(c);
    return;
  }
  // Takes the lowest empty slot: with pads 0, 1 and 2 and pad 1 removed, the next pad becomes 1.
  // The slot's deadzone is left alone, so a setting made for an index carries over to the next pad
  // there.
  auto slot = std::find_if(pads_.begin(), pads_.end(), [](const Pad& p) { return !p.controller; });
  if (slot == pads_.end()) slot = pads_.emplace(pads_.end());
  Pad& p = *slot;
  p.controller = c;
  p.instance_id = id;
  // SDL may have no name for a pad, and assigning a null pointer to a std::string is undefined.
  const char* name = SDL_GameControllerName(c);
  p.name = name ? name : "Gamepad";
  p.type = pad_type_from_sdl(SDL_GameControllerGetType(c));
  p.axes = {};
  p.stick_out = p.stick_out_prev = 0;
}

void Gamepads::remove(int instance_id) {
  Pad* p = by_instance(instance_id);
  if (!p) return;
  SDL_GameControllerClose(p->controller);
  p->controller = nullptr;
  p->instance_id = -1;
  // Clears only the live state; a button tapped since the last begin_frame is still seen for one
  // frame.
  p->buttons.release_all();
  p->axes = {};
}

void Gamepads::set_axis(Pad& p, int sdl_axis, int value) {
  if (sdl_axis < 0 || sdl_axis >= pad_axis_count) return;
  // SDL's range is -32768..32767, so the lowest value gives slightly less than -1 and is clamped.
  float v = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
  const auto a = static_cast<PadAxis>(sdl_axis);
  if (!is_stick(a)) {
    v = std::max(v, 0.0f);
    const int code = a == PadAxis::trigger_l ? pad_trigger_l : pad_trigger_r;
    // A trigger is also kept as a button: 16384 / 32767 is just over 0.5 and presses it, 16383 is
    // just under and releases it. Repeated down calls while it stays past half do not make a new
    // press.
    if (v >= trigger_press) p.buttons.down(bank_index(code));
    else p.buttons.up(bank_index(code));
  }
  p.axes[static_cast<std::size_t>(sdl_axis)] = v;
}

void Gamepads::handle_event(const SDL_Event& e) {
  switch (e.type) {
    // For an added device, which is a device index; for removed and remapped it is an instance id.
    // The two are not interchangeable.
    case SDL_CONTROLLERDEVICEADDED: add(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: remove(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMAPPED:
      if (Pad* p = by_instance(e.cdevice.which)) {
        const char* name = SDL_GameControllerName(p->controller);
        if (name) p->name = name;
        p->type = pad_type_from_sdl(SDL_GameControllerGetType(p->controller));
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Pad* p = by_instance(e.cbutton.which)) {
        const int code = code_of_sdl_button(e.cbutton.button);
        if (!code) break;
        if (e.type == SDL_CONTROLLERBUTTONDOWN) p->buttons.down(bank_index(code));
        else p->buttons.up(bank_index(code));
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* p = by_instance(e.caxis.which)) set_axis(*p, e.caxis.axis, e.caxis.value);
      break;
    default: break;
  }
}

// Keeps last frame's stick bits before rebuilding them, so active() can tell a new push from one
// still held. With deadzone 0.5, a stick axis numbered 1 at -0.6 sets bit 1; exactly 0.5 sets
// nothing, in line with axis().
void Gamepads::begin_frame() {
  for (Pad& p : pads_) {
    p.buttons.begin_frame();
    p.stick_out_prev = p.stick_out;
    p.stick_out = 0;
    for (int a = 0; a < pad_axis_count; ++a)
      if (is_stick(static_cast<PadAxis>(a)) && std::fabs(p.axes[static_cast<std::size_t>(a)]) > p.deadzone)
        p.stick_out |= 1u << a;
  }
}

bool Gamepads::connected(int pad) const {
  const Pad* p = find(pad);
  return p && p->controller;
}

// The view points into the Pad's own string, so copy it if it must outlast later device events.
std::string_view Gamepads::name(int pad) const {
  const Pad* p = find(pad);
  return p && p->controller ? std::string_view(p->name) : std::string_view();
}

// An emptied slot still gives the family of its last pad; only an index never handed out gives
// generic.
PadType Gamepads::type(int pad) const {
  const Pad* p = find(pad);
  return p ? p->type : PadType::generic;
}

void Gamepads::set_deadzone(int pad, float deadzone) {
  if (pad < 0 || pad >= count()) return;
  // Staying below 1 keeps the divisor in axis() above zero.
  pads_[static_cast<std::size_t>(pad)].deadzone = std::clamp(deadzone, 0.0f, 0.99f);
}

float Gamepads::deadzone(int pad) const {
  const Pad* p = find(pad);
  return p ? p->deadzone : 0.0f;
}

// An unknown pad or a code outside the button range reads as not held; pressed and released follow
// the same rule.
bool Gamepads::held(int pad, int button) const {
  const Pad* p = find(pad);
  return p && valid_button(button) && p->buttons.held(bank_index(button));
}

bool Gamepads::pressed(int pad, int button) const {
  const Pad* p = find(pad);
  return p && valid_button(button) && p->buttons.pressed(bank_index(button));
}

bool Gamepads::released(int pad, int button) const {
  const Pad* p = find(pad);
  return p && valid_button(button) && p->buttons.released(bank_index(button));
}

bool Gamepads::any_pressed(int pad) const {
  const Pad* p = find(pad);
  return p && p->buttons.any_pressed();
}

// The argument indexes axes unchecked, so it must be a real axis.
float Gamepads::axis(int pad, PadAxis a) const {
  const Pad* p = find(pad);
  if (!p) return 0.0f;
  const float v = p->axes[static_cast<std::size_t>(a)];
  if (!is_stick(a)) return v;
  const float m = std::fabs(v);
  if (m <= p->deadzone) return 0.0f;
  // Stretches the travel left beyond the deadzone back to 0..1, so output starts at 0 at the edge
  // instead of jumping. With deadzone 0.5, -0.75 gives 0.25 / 0.5 = 0.5, and copysign restores the
  // sign to -0.5.
  return std::copysign((m - p->deadzone) / (1.0f - p->deadzone), v);
}

// Counts only axes that were inside the deadzone last frame, so a stick held out is active for one
// frame. Triggers count through their button presses.
bool Gamepads::active(int pad) const {
  const Pad* p = find(pad);
  return p && (p->buttons.any_pressed() || (p->stick_out & ~p->stick_out_prev) != 0);
}

}  // namespace eng

#pragma once
// A pad SDL makes up, so the input layer sees a real device of a given family. Unplugged when it
// goes out of scope.
#include <SDL.h>

#include <string>

#include <gtest/gtest.h>

namespace input_test {

class VirtualPad {
 public:
  VirtualPad(Uint16 vendor, Uint16 product, const char* name = "Test Pad") {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.vendor_id = vendor;
    d.product_id = product;
    d.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&d);
    EXPECT_GE(index, 0) << SDL_GetError();
    id_ = SDL_JoystickGetDeviceInstanceID(index);
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    guid_ = guid;
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;
  ~VirtualPad() { unplug(); }

  void unplug() {
    if (id_ < 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
    id_ = -1;
  }
  // The joystick is open once the input layer has seen the pad arrive.
  void button(int b, bool down) { SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(id_), b, down); }
  // Sticks -1..1, triggers 0..1 (a virtual trigger spans the whole raw range).
  void axis(int a, float v) {
    const bool trigger = a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    const float raw = trigger ? 2 * v - 1 : v;
    SDL_JoystickSetVirtualAxis(SDL_JoystickFromInstanceID(id_), a, static_cast<Sint16>(raw * 32767));
  }
  const std::string& guid() const { return guid_; }

 private:
  SDL_JoystickID id_ = -1;
  std::string guid_;
};

}  // namespace input_test

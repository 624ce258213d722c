/*
 * Maps SDL's controller types to the game's pad families, and families to the names that
 * Input::slot_pad_type returns.
 */
#include "engine/input/pad_codes.h"

#include <SDL_gamecontroller.h>

namespace eng {

std::string_view pad_type_name(PadType t) {
  switch (t) {
    case PadType::xbox360: return "xbox 360";
    case PadType::xbox_one: return "xbox one";
    case PadType::ps3: return "ps3";
    case PadType::ps4: return "ps4";
    case PadType::ps5: return "ps5";
    case PadType::switch_pro: return "switch";
    // Leaves the switch for the shared return, which also covers a value outside the enum.
    case PadType::generic: break;
  }
  return "generic";
}

PadType pad_type_from_sdl(int sdl_type) {
  switch (sdl_type) {
    case SDL_CONTROLLER_TYPE_XBOX360: return PadType::xbox360;
    case SDL_CONTROLLER_TYPE_XBOXONE: return PadType::xbox_one;
    case SDL_CONTROLLER_TYPE_PS3: return PadType::ps3;
    case SDL_CONTROLLER_TYPE_PS4: return PadType::ps4;
    case SDL_CONTROLLER_TYPE_PS5: return PadType::ps5;
    // Single and paired Joy-Cons count as the same family as the Pro Controller, so all four are
    // named "switch".
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return PadType::switch_pro;
    // Types not listed, including any a newer SDL adds, fall back to generic.
    default: return PadType::generic;
  }
}

}  // namespace eng

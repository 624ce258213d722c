/*
 * Hands out one shared NullStore, built on the first call.
 */
#include "engine/steam/store.h"

namespace eng {

Store& store() {
  static NullStore instance;
  return instance;
}

}  // namespace eng

#pragma once
// The terrain the mover tests against: the solids and ground (solid.h), the blocks, belts and
// one-way floors (blocks.h), the four one-way gates (gates.h), the on/off pieces (onoff.h), the
// springs (springs.h) and the moving platforms (platforms.h). The gates are four separate roots;
// `movingsemi` is a floor from above that moves.
#include "player/solid.h"
#include "player/gates.h"
#include "player/blocks.h"
#include "player/onoff.h"
#include "player/springs.h"
#include "player/platforms.h"

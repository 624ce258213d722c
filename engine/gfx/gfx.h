#pragma once
// Everything the game draws with.
#include "engine/gfx/camera.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/room_draw.h"
#include "engine/gfx/shaders.h"
#include "engine/gfx/text.h"

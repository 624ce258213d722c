#pragma once
// The two kinds every hazard derives from; the player senses both by itself each step.
// `par_hurt` is a plain hurt box: its hit respects invulnerability and the shield bubble.
// `par_hurt_insta` kills outright: it takes invulnerability and the bubble away first.
#include "engine/core/instance.h"

class par_hurt : public eng::Instance {};

class par_hurt_insta : public eng::Instance {};

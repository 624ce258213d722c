#pragma once
// The headless runner's view of the real game: boot from rm_setup with no window (unless
// screenshots are asked), no sound device, a throwaway save area and scripted verbs.
#include "tools/playtest/runner.h"

playtest::GameHooks game_playtest_hooks();

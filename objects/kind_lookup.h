#pragma once
// Kinds other folders own and that may not be built yet, found by name: a missing kind is never
// found, so the rule that needs it simply does not fire.
#include "engine/core/instance.h"
#include "engine/core/kind.h"

eng::KindId kind_named(const char* name);
bool kind_exists(const char* name);
eng::Instance* first_of(const char* name);

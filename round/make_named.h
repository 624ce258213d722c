#pragma once
// Objects of other features are made by name, so a round plays while they are still missing.
#include <string>
#include <string_view>

#include "engine/core/instance.h"
#include "engine/core/kind.h"

// The kind of that name when instances of it can be made; kNoKind when it is unknown or abstract.
eng::KindId makeable_kind(std::string_view name);

// nullptr while the kind cannot be made.
eng::Instance* make_named(std::string_view kind, double x, double y, std::string_view layer);
eng::Instance* make_named_depth(std::string_view kind, double depth);  // placed at 0, 0

// As make_named, with a logged line naming `why` when the kind cannot be made.
eng::Instance* create_by_name(const std::string& kind, double x, double y, std::string_view layer, const std::string& why);

#pragma once
// The shield bubble pick-up lives with the other items.
#include "objects/item.h"

#pragma once
// The words of every story scene, one text a slide, in the cutscene dialect.
#include <string>
#include <string_view>
#include <vector>

// The slides of the scene with this label ("OPENING", "CITY (B)", ...); empty for a label no scene has.
const std::vector<std::string>& story_slides(std::string_view label);

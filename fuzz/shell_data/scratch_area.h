#pragma once
// A save area in a private temporary folder for the fuzz targets, emptied after every input.
#include <string>
#include <string_view>

#include "engine/io/file_area.h"

const eng::FileArea& scratch_area();
// Puts the input in place as the named file.
void scratch_put(std::string_view name, const uint8_t* data, size_t size);
// Removes every file the run left (the file itself and what was moved aside).
void scratch_clear();

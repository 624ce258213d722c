#pragma once
// The one way the game reads a whole file, whether its own data or the player's: regular files
// only, opened without blocking (a FIFO or a device in their place is refused, not waited on), and
// no larger than a limit, so that a link to /dev/zero or a stray huge file cannot eat the memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class ReadStatus { Ok, Missing, Error };

// Far past anything the game writes or ships (its longest song is under 4 MB).
inline constexpr size_t read_size_limit = size_t{16} << 20;

ReadStatus read_file(const std::string& path, std::string* out, std::string* error,
                     size_t limit = read_size_limit);
ReadStatus read_file(const std::string& path, std::vector<uint8_t>* out, std::string* error,
                     size_t limit = read_size_limit);

}  // namespace eng

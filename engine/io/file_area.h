#pragma once
// A folder the game reads and writes by file name: the save area (plain names only; every
// write atomic; a file that fails to parse is moved aside before anything replaces it) or the
// game's own read-only data folder (relative paths like "stages/campaign/1.json").
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/io/file_write.h"
#include "engine/io/ini_file.h"

namespace eng {

enum class LoadStatus {
  Ok,
  Missing,  // no such file: not an error, the caller uses its defaults
  Corrupt,  // could not be parsed; in the save area it was moved aside (see `message`)
  Error,    // bad name or unreadable file
};

template <class T>
struct Loaded {
  LoadStatus status = LoadStatus::Missing;
  T value{};
  std::string message;  // for Corrupt and Error: what happened, naming the file
  bool ok() const { return status == LoadStatus::Ok; }
};

class FileArea {
 public:
  enum class Kind { Save, Data };

  FileArea() = default;
  FileArea(std::string dir, Kind kind);

  const std::string& dir() const { return dir_; }  // ends with '/'; "" when unset
  Kind kind() const { return kind_; }
  // The full path of a name, or "" when the name is not allowed here.
  std::string path_of(std::string_view name) const;
  bool exists(std::string_view name) const;

  Loaded<std::string> read_text(std::string_view name) const;
  Loaded<nlohmann::json> read_json(std::string_view name) const;
  Loaded<IniFile> read_ini(std::string_view name) const;
  // As read_ini, but a file that fails to parse still gives the keys that could be read; it is
  // moved aside all the same, so that a clean file can take its place without losing it.
  Loaded<IniFile> read_ini_salvaging(std::string_view name) const;

  // Save area only.
  IoResult write_text(std::string_view name, std::string_view text) const;
  IoResult write_json(std::string_view name, const nlohmann::json& value) const;  // pretty-printed
  IoResult write_ini(std::string_view name, const IniFile& ini) const;
  // Reads the file, sets one key and writes it back.
  IoResult write_ini_key(std::string_view name, std::string_view section, std::string_view key,
                         std::string_view value) const;

 private:
  Loaded<IniFile> read_ini_impl(std::string_view name, bool keep_readable) const;
  std::string set_aside(std::string_view name, const std::string& why) const;
  IoResult check_writable(std::string_view name, std::string* path) const;

  std::string dir_;
  Kind kind_ = Kind::Save;
};

// The process-wide areas the game uses.
FileArea& save_area();
FileArea& data_files();  // defaults to the data/ folder beside the executable

// Points the save area at the user's folder for this game (created if needed).
IoResult open_save_area(const std::string& org, const std::string& app);
// Tests and the headless runner use their own folders (created if needed).
IoResult set_save_dir(const std::string& dir);
void set_data_dir(const std::string& dir);

}  // namespace eng

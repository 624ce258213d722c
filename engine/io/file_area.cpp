/*
 * Maps names to paths inside one folder and reads or writes text, JSON and INI files there. Names
 * go through path_of, which gives "" for a refused one, and reads pass through read_text before
 * any parsing. Writes go through check_writable, then write_text and write_file_atomic. Text that
 * does not parse gives Corrupt and goes to set_aside, which moves the file only in a save area.
 * The two process-wide areas are replaced in place, so references to them stay valid.
 */
#include "engine/io/file_area.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "engine/io/file_names.h"
#include "engine/io/json_text.h"

namespace eng {
namespace {

// An empty folder stays empty, meaning unset; adding a slash would turn it into the root folder.
std::string with_slash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// Creates each parent in turn: "saves/p1" makes "saves" at i = 5 and "saves/p1" at i = 8. Starting
// at 1 skips a leading slash, and folders already there are accepted.
IoResult make_dirs(const std::string& dir) {
  for (size_t i = 1; i <= dir.size(); ++i) {
    if (i < dir.size() && dir[i] != '/') continue;
    const std::string part = dir.substr(0, i);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
      return IoResult::failure("cannot create folder " + part + ": " + std::strerror(errno));
  }
  return {};
}

}  // namespace

FileArea::FileArea(std::string dir, Kind kind) : dir_(with_slash(std::move(dir))), kind_(kind) {}

std::string FileArea::path_of(std::string_view name) const {
  if (dir_.empty()) return "";
  const bool allowed = kind_ == Kind::Save ? is_plain_file_name(name) : is_safe_relative_path(name);
  return allowed ? dir_ + std::string(name) : "";
}

// False for a refused name and for a folder, as well as for a file that is not there.
bool FileArea::exists(std::string_view name) const {
  const std::string path = path_of(name);
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Loaded<std::string> FileArea::read_text(std::string_view name) const {
  Loaded<std::string> r;
  const std::string path = path_of(name);
  // A refused name is an Error, not Missing, so the caller does not take it for a first run and
  // quietly use defaults.
  if (path.empty()) {
    r.status = LoadStatus::Error;
    r.message = "refused file name \"" + std::string(name) + "\"";
    return r;
  }
  switch (read_file(path, &r.value, &r.message)) {
    case ReadStatus::Ok: r.status = LoadStatus::Ok; break;
    case ReadStatus::Missing: r.status = LoadStatus::Missing; break;
    case ReadStatus::Error: r.status = LoadStatus::Error; break;
  }
  return r;
}

// Builds the message for a Corrupt result: the path, the reason, and then either the new name or
// why the move failed. Data files stay where they are.
std::string FileArea::set_aside(std::string_view name, const std::string& why) const {
  const std::string path = path_of(name);
  if (kind_ != Kind::Save) return path + ": " + why;
  std::string error;
  const std::string moved = move_aside(path, &error);
  if (moved.empty()) return path + ": " + why + "; " + error;
  return path + ": " + why + "; kept as " + moved;
}

Loaded<nlohmann::json> FileArea::read_json(std::string_view name) const {
  Loaded<nlohmann::json> r;
  Loaded<std::string> text = read_text(name);
  r.status = text.status;
  r.message = std::move(text.message);
  if (!text.ok()) return r;
  std::string why;
  r.value = parse_json(text.value, &why);
  if (r.value.is_discarded()) {
    // A discarded value is only the parser's failure mark, so callers get a plain null instead.
    r.value = nullptr;
    r.status = LoadStatus::Corrupt;
    r.message = set_aside(name, why);
  }
  return r;
}

Loaded<IniFile> FileArea::read_ini(std::string_view name) const { return read_ini_impl(name, false); }

Loaded<IniFile> FileArea::read_ini_salvaging(std::string_view name) const { return read_ini_impl(name, true); }

Loaded<IniFile> FileArea::read_ini_impl(std::string_view name, bool keep_readable) const {
  Loaded<IniFile> r;
  Loaded<std::string> text = read_text(name);
  r.status = text.status;
  r.message = std::move(text.message);
  if (!text.ok()) return r;
  int bad_line = 0;
  if (!r.value.parse(text.value, &bad_line)) {
    // A failed parse can leave the keys it did read in r.value; only the salvaging read hands them
    // on.
    if (!keep_readable) r.value = IniFile{};
    r.status = LoadStatus::Corrupt;
    r.message = set_aside(name, "not an INI file (line " + std::to_string(bad_line) + ")");
  }
  return r;
}

IoResult FileArea::check_writable(std::string_view name, std::string* path) const {
  if (kind_ != Kind::Save) return IoResult::failure("the game's data files are read-only");
  *path = path_of(name);
  if (path->empty()) return IoResult::failure("refused file name \"" + std::string(name) + "\"");
  return {};
}

IoResult FileArea::write_text(std::string_view name, std::string_view text) const {
  std::string path;
  if (IoResult r = check_writable(name, &path); !r) return r;
  return write_file_atomic(path, text);
}

IoResult FileArea::write_json(std::string_view name, const nlohmann::json& value) const {
  // Invalid UTF-8 in strings is replaced rather than thrown on.
  return write_text(name, value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

IoResult FileArea::write_ini(std::string_view name, const IniFile& ini) const {
  return write_text(name, ini.text());
}

// A missing file, or one that does not parse, counts as empty, so the file written then holds just
// this one key.
IoResult FileArea::write_ini_key(std::string_view name, std::string_view section, std::string_view key,
                                 std::string_view value) const {
  std::string path;
  if (IoResult r = check_writable(name, &path); !r) return r;
  Loaded<IniFile> ini = read_ini(name);
  // An Error means a file may be there but could not be read; going on would replace its contents
  // with a single key.
  if (ini.status == LoadStatus::Error) return IoResult::failure(ini.message);
  ini.value.set(section, key, value);
  return write_ini(name, ini.value);
}

// Starts with no folder, so every name is refused until open_save_area or set_save_dir has
// succeeded.
FileArea& save_area() {
  static FileArea area;
  return area;
}

// SDL's base path ends with a separator, so "data/" is appended directly. Without a base path the
// folder is relative to the working directory.
FileArea& data_files() {
  static FileArea area = [] {
    char* base = SDL_GetBasePath();
    std::string dir = base ? std::string(base) + "data/" : std::string("data/");
    SDL_free(base);
    return FileArea(dir, FileArea::Kind::Data);
  }();
  return area;
}

IoResult open_save_area(const std::string& org, const std::string& app) {
  char* pref = SDL_GetPrefPath(org.c_str(), app.c_str());
  if (!pref) return IoResult::failure(std::string("no folder for saved files: ") + SDL_GetError());
  // The path is copied into the area before SDL's string is freed.
  save_area() = FileArea(pref, FileArea::Kind::Save);
  SDL_free(pref);
  return {};
}

// The folders are made first, so a failure leaves the former save area in use.
IoResult set_save_dir(const std::string& dir) {
  if (IoResult r = make_dirs(dir); !r) return r;
  save_area() = FileArea(dir, FileArea::Kind::Save);
  return {};
}

void set_data_dir(const std::string& dir) { data_files() = FileArea(dir, FileArea::Kind::Data); }

}  // namespace eng

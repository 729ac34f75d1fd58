#include "platform/portable/registry_file.h"

#include <dirent.h>
#include <sys/file.h>
#include <tonvert4/text.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/c_handle.h"

namespace tonvert {
namespace {

namespace fs = std::filesystem;

// Within a field, each of the first characters is written as a percent sign and its stand-in.
constexpr std::string_view Reserved = "%\t\n";
constexpr std::string_view StandIns = "%tn";

fs::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Empty where the environment names no place.
fs::path RegistryFile() {
  if (fs::path file = FromEnvironment("TONVERT_REGISTRY"); !file.empty()) return file;
  if (fs::path config = FromEnvironment("XDG_CONFIG_HOME"); !config.empty()) {
    return config / "tonvert4/registry";
  }
  const fs::path home = FromEnvironment("HOME");
  return home.empty() ? home : home / ".config/tonvert4/registry";
}

std::string Escaped(std::string_view text) {
  std::string field;
  for (const char c : text) {
    const size_t reserved = Reserved.find(c);
    field += reserved == Reserved.npos ? std::string{c} : std::string{'%', StandIns[reserved]};
  }
  return field;
}

std::string StartOfLine(std::string_view key, std::string_view name) {
  return Escaped(key) + '\t' + Escaped(name) + '\t';
}

// Removes the first field from `line`.
std::string TakeField(std::string_view& line) {
  std::string text;
  while (!line.empty() && line[0] != '\t') {
    const size_t standIn = line[0] == '%' && line.size() > 1 ? StandIns.find(line[1]) : line.npos;
    text += standIn == line.npos ? line[0] : Reserved[standIn];
    line.remove_prefix(standIn == line.npos ? 1 : 2);
  }
  if (!line.empty()) line.remove_prefix(1);
  return text;
}

RegistryValues Load(std::ifstream& stream) {
  RegistryValues values;
  for (std::string line; std::getline(stream, line);) {
    std::string_view rest = line;
    if (!rest.empty()) values.push_back({TakeField(rest), TakeField(rest), TakeField(rest)});
  }
  return values;
}

bool Replace(const fs::path& file, const RegistryValues& values) {
  const fs::path draft = file.string() + ".new";
  std::ofstream stream(draft);
  for (const RegistryValue& value : values) {
    stream << StartOfLine(value.Key, value.Name) << Escaped(value.Text) << '\n';
  }
  stream.close();
  if (stream && std::rename(draft.c_str(), file.c_str()) == 0) return true;
  std::remove(draft.c_str());
  return false;
}

// The lock is on the folder, since the file is another one after each change.
CHandle<DIR, closedir> LockFolder(const fs::path& path) {
  std::error_code ignored;
  fs::create_directories(path, ignored);
  CHandle<DIR, closedir> folder(opendir(path.c_str()));
  while (folder && flock(dirfd(folder.get()), LOCK_EX) != 0) {
    if (errno != EINTR) return nullptr;
  }
  return folder;
}

}  // namespace

bool RegistryValue::Is(std::string_view key, std::string_view name) const {
  return EqualsIgnoringCase(Key, key) && EqualsIgnoringCase(Name, name);
}

bool RegistryValue::IsUnder(std::string_view key) const {
  return EqualsIgnoringCase(std::string_view(Key).substr(0, key.size()), key) &&
         (Key.size() == key.size() || Key[key.size()] == '\\');
}

std::optional<std::string> ReadRegistryValue(std::string_view key, std::string_view name) {
  // A host may create an object for every chunk, so only the line that matters is taken apart.
  const std::string start = StartOfLine(key, name);
  std::ifstream stream(RegistryFile());
  for (std::string line; std::getline(stream, line);) {
    std::string_view rest = line;
    if (!EqualsIgnoringCase(rest.substr(0, start.size()), start)) continue;
    rest.remove_prefix(start.size());
    return TakeField(rest);
  }
  return std::nullopt;
}

bool ChangeRegistry(const std::function<void(RegistryValues&)>& change) {
  std::error_code error;
  const fs::path file = fs::weakly_canonical(fs::absolute(RegistryFile(), error), error);
  if (file.empty() || fs::is_other(file, error)) return false;  // such as /dev/null
  const auto lock = LockFolder(file.parent_path());
  if (!lock) return false;

  std::ifstream stream(file);
  const RegistryValues before = Load(stream);
  if (!stream.eof() && fs::exists(file, error)) return false;  // what was not read would be lost

  RegistryValues after = before;
  change(after);
  return after == before || Replace(file, after);
}

}  // namespace tonvert

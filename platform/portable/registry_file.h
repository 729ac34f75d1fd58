// The registry as one text file. Each line is a key, a value's name and its text, between tabs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvert {

struct RegistryValue {
  std::string Key;
  std::string Name;  // empty for the key's default value
  std::string Text;

  bool Is(std::string_view key, std::string_view name) const;
  bool IsUnder(std::string_view key) const;
  bool operator==(const RegistryValue&) const = default;
};

using RegistryValues = std::vector<RegistryValue>;

// A file that is missing or cannot be read holds nothing.
std::optional<std::string> ReadRegistryValue(std::string_view key, std::string_view name = "");

// Writers take turns, also across processes, and a reader sees the file before or after a change.
// False, with the file as it was, when it cannot be replaced.
bool ChangeRegistry(const std::function<void(RegistryValues&)>& change);

}  // namespace tonvert

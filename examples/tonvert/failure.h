#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tonvert::sample {

// Ends the program, with the one line that the user gets to read.
class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& reason) : runtime_error(reason) {}
  Failure(const std::filesystem::path& file, const std::string& reason)
      : runtime_error(file.string() + ": " + reason) {}
};

}  // namespace tonvert::sample

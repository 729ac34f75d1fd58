#pragma once

#include <exception>

namespace tonvert {

// Thrown by the constructor of an adapter that cannot work with the settings or the header that it
// was given. Bad audio data is never an exception.
class FormatError : public std::exception {
 public:
  const char* what() const noexcept override { return "unsupported audio format"; }
};

inline void RequireFormat(bool supported) {
  if (!supported) throw FormatError();
}

// Passes on a record whose IsValid holds; for member initialisers that compute with it.
template <class Params>
Params Validated(Params params) {
  RequireFormat(params.IsValid());
  return params;
}

}  // namespace tonvert

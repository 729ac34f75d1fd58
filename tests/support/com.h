// What the tests of COM objects share.
#pragma once

#include <gtest/gtest.h>
#include <tonvert4/com_ptr.h>
#include <tonvert4/variant.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace tonvert::test {

// Initialises COM. Off Windows it also gives the process an empty registry; under Wine the
// throw-away prefix is that.
class ComScope {
 public:
  ComScope();
  ~ComScope();

 private:
  TempDir m_Registry;
};

// A text under HKEY_CLASSES_ROOT; by default the key's own.
std::optional<std::string> RegistryText(std::string_view key, std::string_view name = "");

struct LateResult {
  HRESULT Code = S_OK;  // of GetIDsOfNames if that fails, or else of Invoke
  Variant Value{};
  UINT BadArgument = 0;  // counts from the last argument

  // With DISP_E_EXCEPTION.
  HRESULT Error = S_OK;
  std::string Source{};
  std::string Description{};
};

// Calls a method or reads a property as a script does. The arguments are on loan, in the order in
// which they are written; `names` are those of the last ones.
LateResult CallByName(IDispatch* object, std::string_view member,
                      std::vector<VARIANT> arguments = {},
                      const std::vector<std::string_view>& names = {});

// An argument that refers to a value of `type`.
VARIANT Reference(VARTYPE type, void* value);

// A script's variable as an argument.
inline VARIANT Reference(VARIANT& variable) { return Reference(VT_VARIANT, &variable); }

}  // namespace tonvert::test

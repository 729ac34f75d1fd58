#include "converter/named_parameters.h"

#include <algorithm>
#include <array>

namespace tonvert {
namespace {

using Value = const ParameterValue&;

struct NamedParameter {
  std::string_view Name;
  void (*Set)(ChunkConverter&, Value);
};

constexpr auto NamedParameters = std::to_array<NamedParameter>({
    {"WriteADTSHeaderAAC",
     [](ChunkConverter& converter, Value value) {
       converter.Compress().Settings().Aac.WriteAdts = value.Flag();
     }},
    {"WriteMpeg3VbrHeader",
     [](ChunkConverter& converter, Value value) {
       if (value.Path) converter.Compress().WriteVbrHeader(*value.Path);
     }},
});

}  // namespace

void SetNamedParameter(ChunkConverter& converter, std::string_view name,
                       const ParameterValue& value) {
  const auto parameter = std::ranges::find(NamedParameters, name, &NamedParameter::Name);
  if (parameter != NamedParameters.end()) parameter->Set(converter, value);
}

}  // namespace tonvert

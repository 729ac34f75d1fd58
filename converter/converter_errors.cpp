/*
 * Sets COM error information with a fixed English text for a converter error and hands the code
 * back for the method to return.
 */
#include "converter/converter_errors.h"

#include <string_view>

namespace tonvert {
namespace {

constexpr std::string_view DescriptionOf(ConverterError error) {
  switch (error) {
    case MemoryError:
      return "Memory error.";
    case FileFormatError:
      return "File format error.";
    case InvalidArgument:
      return "Invalid argument.";
    case ControlNotInstalled:
      return "Control not installed.";
  }
  // A value without a text gets an empty description.
  return {};
}

}  // namespace

HRESULT Report(ConverterError error) noexcept {
  return ReportError(error, DescriptionOf(error), IID_ITonvert4, "DolvexTonvert4.Tonvert4.1");
}

}  // namespace tonvert

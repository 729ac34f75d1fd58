#include "tests/converter/format_cases.h"

namespace tonvert::test {

std::vector<FormatCase> LibraryFormatCases() { return {}; }

}  // namespace tonvert::test

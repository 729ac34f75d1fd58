#pragma once

#include "targets.h"

namespace tonvert::sample {

// Stores the settings of an output format in a converter, by the method or the settings object that
// the format has. Throws a Failure for a quality outside the format's scale.
HRESULT SetFormat(ITonvert4& converter, const Request& request);

}  // namespace tonvert::sample

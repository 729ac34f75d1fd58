// COM and Automation: the system's on Windows, and elsewhere the small layer in libTonvertPlatform,
// which has the same names, signatures and layouts.
#pragma once

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <mmreg.h>
#include <ocidl.h>
#include <ole2.h>

#else

#include <tonvert4/portable/automation.h>
#include <tonvert4/portable/objects.h>
#include <tonvert4/portable/system.h>
#include <tonvert4/portable/types.h>
#include <tonvert4/portable/wave.h>

#endif

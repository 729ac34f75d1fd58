// The Audio Compression Manager: the system's on Windows, and ours elsewhere.
#pragma once

#include <tonvert4/com.h>

#ifdef _WIN32
#include <msacm.h>
#else
#include <tonvert4/portable/acm.h>
#endif

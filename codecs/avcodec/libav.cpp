#include "codecs/avcodec/libav.h"

#include <dlfcn.h>

#include <new>

#include "core/c_handle.h"
#include "core/format_error.h"

namespace tonvert {

void* FindLibavSymbol(const char* name) {
  // The major version that the headers describe. The search goes on into its own libavutil.
  constexpr const char* Soname = "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR);

  // Some of the libraries that come with it cannot be unloaded safely, so it stays for good.
  const CHandle<void, dlclose> library(dlopen(Soname, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE));
  void* const symbol = library ? dlsym(library.get(), name) : nullptr;
  RequireFormat(symbol != nullptr);
  return symbol;
}

const LibavFunctions& Libav() {
  static const LibavFunctions functions;
  return functions;
}

int CheckMemory(int result) {
  if (result == AVERROR(ENOMEM)) throw std::bad_alloc();
  return result;
}

}  // namespace tonvert

// libFuzzer's entry points for the script that TONVERT_RUN_SCRIPT names. Run with -close_fd_mask=3,
// so that libFuzzer and the sanitizers report through a stream of their own.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "fuzz/scripts.h"
#include "tests/converter/test_converter.h"
#include "tests/support/allocation_watch.h"

namespace tonvert::test {
namespace {

// A small input may ask for gigabytes of output. It gets "Memory error." early, which is quick and
// tries that path as well.
constexpr size_t MaxAllocation = 8 << 20;

// Stands in for stdout and stderr. A failed expectation of a script lands there too.
class Eavesdropper {
 public:
  Eavesdropper() {
    dup2(m_File, STDOUT_FILENO);
    dup2(m_File, STDERR_FILENO);
  }

  void AbortIfAnythingWasPrinted() const {
    std::fflush(nullptr);
    if (lseek(m_File, 0, SEEK_CUR) > 0) std::abort();
  }

 private:
  int m_File = memfd_create("printed", 0);
};

}  // namespace

// libFuzzer only follows the coverage of modules that are loaded before it starts.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  LoadModules();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Eavesdropper eavesdropper;
  AllocationWatch::Get().MaxSize = MaxAllocation;
  try {
    AllocationWatch::During([&] { return TONVERT_RUN_SCRIPT({data, size}), 0; });
  } catch (const std::bad_alloc&) {
    // The script's own copy of a large result.
    AllocationWatch::Get().IsArmed = false;
  }
  eavesdropper.AbortIfAnythingWasPrinted();
  return 0;
}

}  // namespace tonvert::test

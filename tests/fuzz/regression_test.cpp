// The smallest inputs of the fuzzers that once showed a fault.

#include <gtest/gtest.h>

#include "fuzz/scripts.h"
#include "tests/support/silence.h"

namespace tonvert::test {
namespace {

struct Finding {
  const char* Fault;
  void (*Run)(ByteView script);
  std::string_view Script;  // as xxd -p prints it
};

constexpr Finding Findings[] = {
    {"libavcodec aborts on an Apple Lossless packet of one sample frame", RunCallScript,
     "009a99030044ac00000000000000000000000001020027000204000003"},
    // Nothing in the PCM foretells this one. Another build of the library could make it a crash.
    {"vo-amrwbenc overruns an array on its stack in mode 8", RunCallScript,
     "0036010100803e0000a50b00ae010010000200080001020073656c69"
     "6e75786673270002000040"},
    {"libavcodec aborts on the steps between the positions of its intensity stereo", RunCallScript,
     "0006a1020044ac0000803e0000010010000a00030000000000020012"
     "100102002700020030400000000004007d1f0400000001feffc2f77e"
     "7e004f67030044ac000007000102002700070001020027000200ff40"
     "0000000004007d1f0400000001feffc2f77e03"},
};

Bytes FromHex(std::string_view text) {
  Bytes bytes;
  for (; !text.empty(); text.remove_prefix(2)) {
    bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(text.substr(0, 2)), nullptr, 16)));
  }
  return bytes;
}

TEST(FuzzFindings, RunToTheirEndInSilence) {
  for (const auto& [fault, run, script] : Findings) {
    SCOPED_TRACE(fault);
    const Silence silence;
    run(FromHex(script));
  }
}

}  // namespace
}  // namespace tonvert::test

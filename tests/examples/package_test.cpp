/*
 * Installs the build, moves the result, and builds the sample host against it from outside the
 * source tree. The move exposes absolute paths that an installed file might still contain.
 */
#include "tests/examples/sample_host.h"

namespace tonvert::test {
namespace {

TEST(Package, ServesAHostBuiltElsewhere) {
  if (!std::string_view(TONVERT_SANITIZERS).empty()) {
    GTEST_SKIP() << "sanitized libraries need a sanitized host";
  }
  const TempDir dir;
  WriteBytes(dir / "in.wav", TonesWav(CdFormat, 1000));

  const std::string cmake = Quoted(TONVERT_CMAKE);
  const std::string steps[] = {
      cmake + " --install " + Quoted(TONVERT_BUILD_DIR) + " --prefix installed",
      "mv installed moved",
      "moved/bin/tonvert --format alaw in.wav alaw.wav",
      cmake + " -G Ninja -B host -DCMAKE_PREFIX_PATH=\"$PWD/moved\" -S " +
          Quoted(TONVERT_SOURCE_DIR "/examples/tonvert"),
      cmake + " --build host",
      "host/tonvert alaw.wav out.wav",
  };
  // Each step needs the files of those before it, down to the last, which reads the alaw.wav
  // written by the moved program. Hence the stop at the first failure.
  for (const std::string& step : steps) {
    const CommandResult result = RunCommand("cd " + Quoted(dir.Path()) + " && " + step);
    ASSERT_TRUE(result.Succeeded) << step << '\n' << result.Output << result.Errors;
  }
}

}  // namespace
}  // namespace tonvert::test

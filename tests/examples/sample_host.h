#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/files.h"
#include "tests/support/tools.h"

namespace tonvert::test {

// Runs the sample host as a user does, in a folder of its own and with nothing registered.
class SampleHost : public testing::Test {
 protected:
  CommandResult Run(const std::string& arguments, const std::string& shellSetUp = ":") const {
    return RunCommand("cd " + Quoted(m_Dir.Path()) + " && " + shellSetUp +
                      " && TONVERT_REGISTRY=registry " + Quoted(TONVERT_SAMPLE_HOST) + " " +
                      arguments);
  }

  // The file that `input` becomes. The test fails if the host fails or complains.
  Bytes Convert(ByteView input, const std::string& from, const std::string& to,
                const std::string& options = "") const {
    Put("in." + from, input);
    const CommandResult result = Run(options + " in." + from + " out." + to);
    EXPECT_TRUE(result.Succeeded);
    EXPECT_EQ(result.Errors, "");
    return result.Succeeded ? Get("out." + to) : Bytes{};
  }

  Wave ToWave(ByteView input, const std::string& from, const std::string& options = "") const {
    return ParseWav(Convert(input, from, "wav", options));
  }

  void Put(const std::string& name, ByteView contents) const { WriteBytes(m_Dir / name, contents); }
  Bytes Get(const std::string& name) const { return ReadBytes(m_Dir / name); }
  const std::filesystem::path& Folder() const { return m_Dir.Path(); }

 private:
  TempDir m_Dir;
};

inline Bytes PcmWav(const PcmFormat& format, ByteView pcm) {
  return MakeWav(WaveFormat::FromPcm(format), pcm);
}

inline Bytes TonesWav(const PcmFormat& format, size_t frames) {
  return PcmWav(format, ToBytes(Tones(format, frames)));
}

}  // namespace tonvert::test

#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tonvert::test {

// Fails the test if anything is written to stdout or stderr while this lives.
class Silence {
 public:
  Silence() {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
  }

  ~Silence() {
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout() + errors, "");
  }
};

}  // namespace tonvert::test

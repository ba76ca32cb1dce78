// Test helper for code page 932 text written as UTF-8 in the tests. Header-only: the
// test programs link the common core that converts it.
#ifndef SURVEY_TESTS_SUPPORT_CP932_TEXT_H_
#define SURVEY_TESTS_SUPPORT_CP932_TEXT_H_

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/codepage.h"

namespace survey::testing {

// `utf8` as code page 932 bytes; a test failure when it cannot be converted.
inline std::string Sj(std::string_view utf8) {
  std::string out;
  const Status status = Utf8ToCp932(utf8, &out);
  EXPECT_TRUE(status.ok()) << status.reason();
  return out;
}

}  // namespace survey::testing

#endif  // SURVEY_TESTS_SUPPORT_CP932_TEXT_H_

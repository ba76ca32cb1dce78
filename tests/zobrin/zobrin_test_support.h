// Helpers shared by Zobrin's tests: code page 932 text from UTF-8.
#ifndef SURVEY_TESTS_ZOBRIN_ZOBRIN_TEST_SUPPORT_H_
#define SURVEY_TESTS_ZOBRIN_ZOBRIN_TEST_SUPPORT_H_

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

#endif  // SURVEY_TESTS_ZOBRIN_ZOBRIN_TEST_SUPPORT_H_

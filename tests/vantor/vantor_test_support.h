// Helpers shared by Vantor's tests: settings for a run and a message sink that records
// what would have been shown; code page 932 text from UTF-8 comes from support/cp932_text.h.
#ifndef SURVEY_TESTS_VANTOR_VANTOR_TEST_SUPPORT_H_
#define SURVEY_TESTS_VANTOR_VANTOR_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/codepage.h"
#include "common/messages.h"
#include "support/cp932_text.h"
#include "support/recording_sink.h"
#include "vantor/vantor_settings.h"

namespace survey::testing {

// The parts joined into one text.
inline std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (const std::string_view part : parts) out.append(part);
  return out;
}

inline std::string Spaces(size_t n) { return std::string(n, ' '); }

// Settings for a quiet run: messages off, source kept, named after the source,
// columns 1 to 6.
inline VantorSettings QuietSettings() {
  VantorSettings settings;
  settings.message_switch = "1";
  settings.delete_switch = "0";
  settings.naming_mode = "0";
  settings.source_columns = {"1", "2", "3", "4", "5", "6"};
  settings.csv_extension = ".csv";
  settings.window_positions = {45, 3750, 6735, 7860};
  return settings;
}

}  // namespace survey::testing

#endif  // SURVEY_TESTS_VANTOR_VANTOR_TEST_SUPPORT_H_

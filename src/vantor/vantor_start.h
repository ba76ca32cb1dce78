// Start-up of Vantor: Vantor.ini from the working directory, the input path from the
// command line, then one conversion run.
#ifndef SURVEY_VANTOR_VANTOR_START_H_
#define SURVEY_VANTOR_VANTOR_START_H_

#include <ostream>
#include <string_view>

#include "common/messages.h"

namespace survey {

// The message shown when Vantor.ini cannot be loaded; the reason is its detail.
inline constexpr std::string_view kSettingsNotLoadedMessage = "Vantor.ini を読み込めません。";

// Runs the program: loads Vantor.ini from the working directory (never creating
// it), takes the whole argument text as the input path (CommandLinePath) and
// converts that file (RunConversion). Every failure writes one line "Vantor: <reason>"
// to `err`. Returns the exit code: 0 success; 1 the run failed or a naming
// message ended it; 2 Vantor.ini could not be loaded (shown through `sink` with
// kSettingsNotLoadedMessage) or no input path was given.
int StartVantor(int argc, const char* const* argv, MessageSink* sink, std::ostream& err);

}  // namespace survey

#endif  // SURVEY_VANTOR_VANTOR_START_H_

// Exit codes of the three programs (Zobrin, SetZobrin and Vantor).
#ifndef SURVEY_COMMON_EXIT_CODES_H_
#define SURVEY_COMMON_EXIT_CODES_H_

namespace survey {

// The conversion succeeded, or the user ended the program from its windows.
inline constexpr int kExitSuccess = 0;
// The conversion run failed, or one of Vantor's naming messages stopped it.
inline constexpr int kExitRunFailed = 1;
// Nothing was started: the settings file could not be loaded, or no input was given
// and no window could be shown.
inline constexpr int kExitNotStarted = 2;

}  // namespace survey

#endif  // SURVEY_COMMON_EXIT_CODES_H_

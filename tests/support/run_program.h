// Test helper: runs one of the built programs as a user would and captures what it says.
#ifndef SURVEY_TESTS_SUPPORT_RUN_PROGRAM_H_
#define SURVEY_TESTS_SUPPORT_RUN_PROGRAM_H_

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace survey::testing {

struct ProgramResult {
  int exit_code = -1;      // -1 when the program did not end normally
  std::string out;         // standard output
  std::string err;         // standard error
  bool timed_out = false;  // stopped (SIGKILL) when the timeout ran out
};

// Runs build/bin/<program> with the given arguments in the working directory
// `cwd`. The program runs without a display (QT_QPA_PLATFORM=offscreen) and with an
// empty settings folder of its own (XDG_CONFIG_HOME; APPDATA on Windows; removed afterwards)
// unless `extra_env` says otherwise ("NAME=value" entries are added to the environment).
// On Windows the lines of standard output and error lose the CR of their CR LF ends.
// A positive `timeout` stops the program (SIGKILL) when it runs longer; zero waits for as
// long as it takes.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& cwd,
                         const std::vector<std::string>& extra_env = {},
                         std::chrono::milliseconds timeout = std::chrono::milliseconds::zero());

// RunProgram with the dynamic loader reporting every shared library it loads (glibc's
// LD_DEBUG=libs, written to a temporary file). `loaded` receives that report: empty
// where the loader makes none (another C library, Windows), so a caller skips then.
ProgramResult RunProgramTracingLibraries(const std::string& program,
                                         const std::vector<std::string>& args,
                                         const std::filesystem::path& cwd,
                                         const std::vector<std::string>& extra_env,
                                         std::string* loaded);

// Full path of a built program (on Windows with ".exe" added).
std::filesystem::path ProgramPath(const std::string& program);

// `program` as the file of a program is named: on Windows ".exe" is added where the name has
// no extension.
std::filesystem::path ExecutablePath(const std::filesystem::path& program);

// The environment variable that names the user's settings folder's parent (the programs keep
// theirs in survey-tools below it): APPDATA on Windows, XDG_CONFIG_HOME elsewhere.
#ifdef _WIN32
inline constexpr const char* kUserSettingsVariable = "APPDATA";
#else
inline constexpr const char* kUserSettingsVariable = "XDG_CONFIG_HOME";
#endif

// The environment entries of a run that has no display: "NAME" removes a variable. Windows
// always has one; there the programs read QT_QPA_PLATFORM=offscreen as none, as Qt does.
#ifdef _WIN32
inline const std::vector<std::string> kNoDisplayEnvironment = {"QT_QPA_PLATFORM=offscreen"};
#else
inline const std::vector<std::string> kNoDisplayEnvironment = {"QT_QPA_PLATFORM", "DISPLAY",
                                                               "WAYLAND_DISPLAY"};
#endif

// Copies the built program `program` (an absolute path or a name in the build's program
// folder) into `folder`, as an installation elsewhere would hold it, and returns the
// copy's path. The copy finds no window module, so it runs without windows.
std::filesystem::path CopyProgramTo(const std::string& program,
                                    const std::filesystem::path& folder);

}  // namespace survey::testing

#endif  // SURVEY_TESTS_SUPPORT_RUN_PROGRAM_H_

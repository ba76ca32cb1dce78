// Where a program's settings file (Zobrin.ini, Vantor.ini) is found: the working
// folder first, then the folder of the running program, then the user's own settings
// folder. The file found is the one the program reads and, for the rest of the run,
// writes back. A desktop start with none of these gets a copy of the shipped template
// in the user's settings folder; a file found where it cannot be written (a read-only
// installation) is used through its copy there.
#ifndef SURVEY_COMMON_SETTINGS_LOCATION_H_
#define SURVEY_COMMON_SETTINGS_LOCATION_H_

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"

namespace survey {

// The message shown (when the program's messages are on) after a copy of the settings
// file was made; the note of FindSettingsFile is its detail.
inline constexpr std::string_view kSettingsFileCopiedMessage = "設定ファイルを用意しました。";

// One folder a settings file is looked for in.
struct SettingsFolder {
  std::string folder;  // UTF-8; empty for the working folder (the file by its bare name)
  std::string label;   // how a reason names the place, as in "作業フォルダー"
};

// The folders searched, in order: the working folder, then `program_folder`, then
// `user_folder` (UTF-8; each left out when empty or when it is a folder already in the
// list).
std::vector<SettingsFolder> SettingsFolders(std::string_view program_folder,
                                            std::string_view user_folder = {});

// The path (UTF-8) of the settings file `name` in the first of `folders` that holds
// it as a file: the bare name in the working folder, the folder joined with the name
// elsewhere. Fails, naming the file and every place looked in, when none holds it.
Status FindSettingsFile(std::string_view name, const std::vector<SettingsFolder>& folders,
                        std::string* path);

// True when the file `path` (UTF-8) can be replaced as the programs replace files: the
// file is not read-only and its folder takes a new file.
bool CanReplaceFile(std::string_view path);

// Everything a program's look-up needs.
struct SettingsPlaces {
  std::vector<SettingsFolder> folders;        // looked in, in order
  std::string user_folder;                    // the user's settings folder; empty: none
  std::vector<std::string> template_folders;  // where the shipped templates lie
  // Whether a file found can be written where it lies.
  std::function<bool(std::string_view path)> can_replace = CanReplaceFile;
};

// The places of the running program: SettingsFolders(the program's folder, the user's
// settings folder) and the templates in "../share/survey-tools" from the program's
// folder (where the package installs them).
SettingsPlaces ProgramSettingsPlaces();

// The user's settings folder (UTF-8), from the environment read through `getenv`:
// Windows "%APPDATA%\survey-tools"; elsewhere "$XDG_CONFIG_HOME/survey-tools" (an
// absolute XDG_CONFIG_HOME only), else "$HOME/.config/survey-tools". Empty when the
// environment names none.
std::string UserSettingsFolder(const std::function<const char*(const char*)>& getenv);

// Finds the settings file `name` as FindSettingsFile does over `places.folders`, and
// makes sure the file it returns can be written:
//  - a file found where it cannot be replaced is used through its copy in the user's
//    settings folder (made now from the file found when there is none yet);
//  - when no folder holds it, the first template found in `places.template_folders` is
//    copied into the user's settings folder (created when missing) and used.
// `*note` receives one Japanese line saying which copy was made and where, or is
// cleared. Fails, naming every place looked in, when there is neither a file nor a
// template, and with the reason when a copy cannot be made. Never makes a settings
// file from nothing.
Status FindSettingsFile(std::string_view name, const SettingsPlaces& places, std::string* path,
                        std::string* note);

// The same over ProgramSettingsPlaces().
Status FindSettingsFile(std::string_view name, std::string* path, std::string* note);

// The folder of the running program (Linux: /proc/self/exe; Windows: the module file
// name), or an empty path when it cannot be told.
std::filesystem::path ProgramFolder();

}  // namespace survey

#endif  // SURVEY_COMMON_SETTINGS_LOCATION_H_

// Where a program's settings file (Zobrin.ini, Vantor.ini) is found: the working
// folder first, then the folder of the running program. The file found is the one
// the program reads and, for the rest of the run, writes back.
#ifndef SURVEY_COMMON_SETTINGS_LOCATION_H_
#define SURVEY_COMMON_SETTINGS_LOCATION_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"

namespace survey {

// One folder a settings file is looked for in.
struct SettingsFolder {
  std::string folder;  // UTF-8; empty for the working folder (the file by its bare name)
  std::string label;   // how a reason names the place, as in "作業フォルダー"
};

// The folders searched, in order: the working folder, then `program_folder` (UTF-8;
// left out when empty or when it is the working folder itself).
std::vector<SettingsFolder> SettingsFolders(std::string_view program_folder);

// The path (UTF-8) of the settings file `name` in the first of `folders` that holds
// it as a file: the bare name in the working folder, the folder joined with the name
// elsewhere. Fails, naming the file and every place looked in, when none holds it.
Status FindSettingsFile(std::string_view name, const std::vector<SettingsFolder>& folders,
                        std::string* path);

// FindSettingsFile over SettingsFolders(the folder of the running program).
Status FindSettingsFile(std::string_view name, std::string* path);

// The folder of the running program (Linux: /proc/self/exe; Windows: the module file
// name), or an empty path when it cannot be told.
std::filesystem::path ProgramFolder();

}  // namespace survey

#endif  // SURVEY_COMMON_SETTINGS_LOCATION_H_

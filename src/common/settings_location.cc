// Where a program's settings file is found.
#include "common/settings_location.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif
#ifdef __APPLE__
#include <mach-o/dyld.h>
#endif

#include "common/paths.h"

namespace survey {
namespace {

namespace fs = std::filesystem;

bool IsFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(ToFsPath(path), ec);
}

// True when `folder` names the working folder itself.
bool IsWorkingFolder(const std::string& folder) {
  std::error_code ec;
  const fs::path current = fs::current_path(ec);
  if (ec) return false;
  return fs::equivalent(ToFsPath(folder), current, ec) && !ec;
}

}  // namespace

std::vector<SettingsFolder> SettingsFolders(std::string_view program_folder) {
  std::vector<SettingsFolder> folders = {{"", "作業フォルダー"}};
  const std::string program(program_folder);
  if (!program.empty() && !IsWorkingFolder(program)) {
    folders.push_back({program, "プログラムのフォルダー " + program});
  }
  return folders;
}

Status FindSettingsFile(std::string_view name, const std::vector<SettingsFolder>& folders,
                        std::string* path) {
  std::string places;
  for (const SettingsFolder& place : folders) {
    const std::string candidate =
        place.folder.empty() ? std::string(name) : JoinPath(place.folder, name);
    if (IsFile(candidate)) {
      *path = candidate;
      return Status::Ok();
    }
    if (!places.empty()) places.append("、");
    places.append(place.label);
  }
  return Status::Error(std::string(name) + ": ファイルが見つかりません（探した場所: " + places +
                       "）。配布の " + std::string(name) +
                       " を作業フォルダーかプログラムのフォルダーに置いてください");
}

Status FindSettingsFile(std::string_view name, std::string* path) {
  return FindSettingsFile(name, SettingsFolders(FromFsPath(ProgramFolder())), path);
}

fs::path ProgramFolder() {
#ifdef _WIN32
  std::wstring buffer(32768, L'\0');
  const DWORD size = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  if (size == 0 || size >= buffer.size()) return fs::path();
  buffer.resize(size);
  return fs::path(buffer).parent_path();
#elif defined(__APPLE__)
  uint32_t size = 0;
  _NSGetExecutablePath(nullptr, &size);
  std::string buffer(size + 1, '\0');
  if (_NSGetExecutablePath(buffer.data(), &size) != 0) return fs::path();
  std::error_code ec;
  const fs::path exe = fs::canonical(fs::path(buffer.c_str()), ec);
  return ec ? fs::path() : exe.parent_path();
#else
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
#endif
}

}  // namespace survey

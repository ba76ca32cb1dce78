// Where a program's settings file is found.
#include "common/settings_location.h"

#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif
#ifdef __APPLE__
#include <mach-o/dyld.h>
#endif

#include "common/paths.h"
#include "common/text_file.h"

namespace survey {
namespace {

namespace fs = std::filesystem;

// Names the folder under the user's configuration folder and under share/ for the templates.
constexpr std::string_view kUserFolderName = "survey-tools";

bool IsFile(const std::string& path) {
  std::error_code ec;
  // Any error, such as no access, reads as not a file instead of throwing.
  return fs::is_regular_file(ToFsPath(path), ec);
}

// True when the folders `a` and `b` (UTF-8; empty for the working folder) are one.
bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  // An empty name stands for the working folder, so its absolute path is fetched to compare.
  const fs::path first = a.empty() ? fs::current_path(ec) : ToFsPath(a);
  if (ec) return false;
  const fs::path second = b.empty() ? fs::current_path(ec) : ToFsPath(b);
  if (ec) return false;
  // Any error, including a folder that does not exist yet, counts as not the same.
  return fs::equivalent(first, second, ec) && !ec;
}

std::string PathIn(const std::string& folder, std::string_view name) {
  // The working folder gives the bare name, so a path found there stays relative.
  return folder.empty() ? std::string(name) : JoinPath(folder, name);
}

// Copies `from` into `folder` (created when missing) as `name`; sets `*to`.
Status CopyInto(const std::string& from, const std::string& folder, std::string_view name,
                std::string* to) {
  std::string data;
  // Reads the whole source before creating any folder, so a source that cannot be read creates
  // nothing.
  if (Status status = ReadWholeFile(from, &data); !status.ok()) return status;
  std::error_code ec;
  fs::create_directories(ToFsPath(folder), ec);
  if (ec) {
    return Status::Error(folder + ": フォルダーを作れません: " + SystemErrorText(ec.value()));
  }
  *to = JoinPath(folder, name);
  return WriteFileAtomically(*to, data);
}

}  // namespace

std::vector<SettingsFolder> SettingsFolders(std::string_view program_folder,
                                            std::string_view user_folder) {
  // The working folder is always first and is never dropped as a duplicate.
  std::vector<SettingsFolder> folders = {{"", "作業フォルダー"}};
  auto add = [&folders](std::string_view folder, const std::string& label) {
    const std::string text(folder);
    if (text.empty()) return;
    for (const SettingsFolder& known : folders) {
      // Compared by equivalence, so a program folder that is the working folder is left out. A
      // user folder that does not exist yet always counts as different and is kept.
      if (SameFolder(known.folder, text)) return;
    }
    folders.push_back({text, label + " " + text});
  };
  add(program_folder, "プログラムのフォルダー");
  add(user_folder, "ユーザーの設定フォルダー");
  return folders;
}

Status FindSettingsFile(std::string_view name, const std::vector<SettingsFolder>& folders,
                        std::string* path) {
  // Collects the labels of the folders without the file, joined with "、", for the failure reason.
  std::string places;
  for (const SettingsFolder& place : folders) {
    const std::string candidate = PathIn(place.folder, name);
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

std::string UserSettingsFolder(const std::function<const char*(const char*)>& getenv) {
  auto value = [&getenv](const char* variable) {
    // An unset variable counts as empty.
    const char* text = getenv(variable);
    return std::string(text != nullptr ? text : "");
  };
#ifdef _WIN32
  const std::string app_data = value("APPDATA");
  return app_data.empty() ? std::string() : JoinPath(app_data, kUserFolderName);
#else
  const std::string config = value("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored and HOME is used instead.
  if (!config.empty() && config.front() == '/') return JoinPath(config, kUserFolderName);
  const std::string home = value("HOME");
  if (home.empty()) return std::string();
  return JoinPath(JoinPath(home, ".config"), kUserFolderName);
#endif
}

SettingsPlaces ProgramSettingsPlaces() {
  SettingsPlaces places;
#ifdef _WIN32
  // The environment as UTF-8 (the narrow environment is in the ANSI code page).
  std::string app_data;
  // Reads APPDATA in wide form and converts it, then hands UserSettingsFolder a getenv that
  // answers only APPDATA, so the shared logic sees UTF-8.
  if (const wchar_t* wide = _wgetenv(L"APPDATA"); wide != nullptr) {
    app_data = FromFsPath(fs::path(wide));
  }
  places.user_folder = UserSettingsFolder([&app_data](const char* variable) -> const char* {
    return std::string_view(variable) == "APPDATA" && !app_data.empty() ? app_data.c_str()
                                                                        : nullptr;
  });
#else
  places.user_folder =
      UserSettingsFolder([](const char* variable) { return std::getenv(variable); });
#endif
  const fs::path program = ProgramFolder();
  places.folders = SettingsFolders(FromFsPath(program), places.user_folder);
  // The templates lie in ../share/survey-tools from the program's folder, so /usr/bin gives
  // /usr/share/survey-tools. With no program folder the list stays empty, and a missing file
  // cannot come from a template.
  if (!program.empty()) {
    places.template_folders.push_back(
        FromFsPath((program / ".." / "share" / std::string(kUserFolderName)).lexically_normal()));
  }
  return places;
}

Status FindSettingsFile(std::string_view name, const SettingsPlaces& places, std::string* path,
                        std::string* note) {
  note->clear();
  std::string found;
  const Status status = FindSettingsFile(name, places.folders, &found);
  const bool have_user_folder = !places.user_folder.empty();
  if (status.ok()) {
    // Without a user folder there is nowhere to copy to, so a found file is used even when it
    // cannot be replaced.
    if (!have_user_folder || places.can_replace(found)) {
      *path = found;
      return Status::Ok();
    }
    const std::string user_copy = JoinPath(places.user_folder, name);
    // An existing copy in the user folder wins over the unreplaceable file. A file found in the
    // user folder itself is used as it is.
    if (IsFile(user_copy) || SameFolder(GetFolderPart(found), places.user_folder)) {
      *path = IsFile(user_copy) ? user_copy : found;
      return Status::Ok();
    }
    // Later starts find the same unreplaceable file, and the check above then picks this copy, so
    // the copy is made once.
    std::string copy;
    if (Status copied = CopyInto(found, places.user_folder, name, &copy); !copied.ok()) {
      return Status::Error(found + " は書き込めない場所にあり、" + places.user_folder +
                           " に写しを作れません: " + copied.reason());
    }
    *path = copy;
    *note = found + " は書き込めない場所にあるため、写しを " + copy +
            " に作りました。これからはこちらを使います";
    return Status::Ok();
  }
  // Reached only when no folder holds the file. Templates are tried in order and the first that
  // exists is copied; a failed copy ends the search rather than trying the next one.
  if (have_user_folder) {
    for (const std::string& folder : places.template_folders) {
      const std::string shipped = JoinPath(folder, name);
      if (!IsFile(shipped)) continue;
      std::string copy;
      if (Status copied = CopyInto(shipped, places.user_folder, name, &copy); !copied.ok()) {
        return Status::Error(std::string(name) + ": 配布のひな形 " + shipped + " を " +
                             places.user_folder + " に写せません: " + copied.reason());
      }
      *path = copy;
      *note = std::string(name) + " がなかったため、配布のひな形 " + shipped + " を " + copy +
              " に写しました。設定はこのファイルに保存されます";
      return Status::Ok();
    }
  }
  // With no user folder or no template, this is the search's failure, naming every place looked
  // in.
  return status;
}

Status FindSettingsFile(std::string_view name, std::string* path, std::string* note) {
  return FindSettingsFile(name, ProgramSettingsPlaces(), path, note);
}

bool CanReplaceFile(std::string_view path) {
  const fs::path file = ToFsPath(path);
  std::error_code ec;
  // A bare file name lies in the working folder.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::current_path(ec);
  if (ec) return false;
#ifdef _WIN32
  const DWORD attributes = GetFileAttributesW(file.c_str());
  // A file that does not exist passes this check, and the folder probe alone decides.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return false;
  }
  // The folder's own rights decide (Program Files): try a new file there.
  const fs::path probe = folder / L".survey-tools-write-test.tmp";
  // CREATE_NEW fails when the probe name already exists, which then reads as not replaceable.
  // Delete-on-close removes the probe when the handle closes.
  HANDLE handle = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
#else
  // Needs a writable file and a writable, searchable folder. access fails on a missing file, so a
  // file not there reads as not replaceable.
  return ::access(file.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK | X_OK) == 0;
#endif
}

fs::path ProgramFolder() {
#ifdef _WIN32
  std::wstring buffer(32768, L'\0');
  const DWORD size = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  // A result that fills the buffer means the name was cut short, so an empty path is returned.
  if (size == 0 || size >= buffer.size()) return fs::path();
  buffer.resize(size);
  return fs::path(buffer).parent_path();
#elif defined(__APPLE__)
  uint32_t size = 0;
  // The first call only reports the size needed. canonical then resolves links and relative parts,
  // so the parent is the executable's real folder.
  _NSGetExecutablePath(nullptr, &size);
  std::string buffer(size + 1, '\0');
  if (_NSGetExecutablePath(buffer.data(), &size) != 0) return fs::path();
  std::error_code ec;
  const fs::path exe = fs::canonical(fs::path(buffer.c_str()), ec);
  return ec ? fs::path() : exe.parent_path();
#else
  std::error_code ec;
  // Reads the link to the running executable; any error gives an empty path.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
#endif
}

}  // namespace survey

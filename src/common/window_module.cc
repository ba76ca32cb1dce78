// Loading the programs' window module on first use, and the message sink that uses it.
#include "common/window_module.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

#include "common/paths.h"
#include "common/settings_location.h"
#include "common/utf8.h"

namespace survey {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr const char* kModuleSuffix = ".dll";
#else
constexpr const char* kModuleSuffix = ".so";
#endif

// Platforms that show nothing a user could see.
bool IsInvisiblePlatform(std::string_view name) {
  return name == "offscreen" || name == "minimal" || name == "minimalegl";
}

void* OpenLibrary(const fs::path& path, std::string* error) {
#ifdef _WIN32
  HMODULE handle = LoadLibraryW(path.c_str());
  if (handle == nullptr) *error = "エラー " + std::to_string(GetLastError());
  return reinterpret_cast<void*>(handle);
#else
  // RTLD_NOW resolves every symbol while loading, so a module with an unresolved symbol fails here
  // rather than at its first call.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    *error = reason != nullptr ? reason : "読み込めません";
  }
  return handle;
#endif
}

}  // namespace

std::optional<std::string> MessageBoxPlatform(
    const std::function<const char*(const char*)>& getenv) {
  // An unset variable and one set to an empty value both read as empty and are treated alike
  // below.
  auto value = [&getenv](const char* name) -> std::string_view {
    const char* v = getenv(name);
    return v == nullptr ? std::string_view() : std::string_view(v);
  };
  const std::string_view requested = value("QT_QPA_PLATFORM");
#if defined(_WIN32) || defined(__APPLE__)
  if (requested.empty()) return std::string();  // the system's own windows
#endif
  const std::string_view display = value("DISPLAY");
  const std::string_view wayland = value("WAYLAND_DISPLAY");
  std::vector<std::string_view> candidates;
  // With no request, Wayland is tried before xcb when both displays are set.
  if (requested.empty()) {
    if (!wayland.empty()) candidates.push_back("wayland");
    if (!display.empty()) candidates.push_back("xcb");
  } else {
    // Splits the request on ';' and drops empty entries, so "xcb;;wayland" yields "xcb" and
    // "wayland".
    std::string_view rest = requested;
    while (!rest.empty()) {
      const size_t semicolon = rest.find(';');
      const std::string_view entry = rest.substr(0, semicolon);
      if (!entry.empty()) candidates.push_back(entry);
      rest = semicolon == rest.npos ? std::string_view() : rest.substr(semicolon + 1);
    }
  }
  std::string list;
  for (const std::string_view entry : candidates) {
    // Only the part before ':' is compared, in lower case, but the entry is kept as written with
    // its options. For example, "Wayland:opt" is tested as "wayland".
    const std::string name = AsciiLower(entry.substr(0, entry.find(':')));
    if (IsInvisiblePlatform(name)) continue;
    if (name == "xcb" && display.empty()) continue;
    // A prefix test, so any platform whose name begins with "wayland" also needs WAYLAND_DISPLAY.
    if (name.starts_with("wayland") && wayland.empty()) continue;
    list.append(entry);
    list.push_back(';');
  }
  // Nothing left means no visible display, so "offscreen" alone yields nullopt.
  if (list.empty()) return std::nullopt;
  // For example, with DISPLAY set, no WAYLAND_DISPLAY and no request, the result is
  // "xcb;offscreen".
  list.append("offscreen");
  return list;
}

std::optional<std::string> MessageBoxPlatform() {
  return MessageBoxPlatform([](const char* name) -> const char* { return std::getenv(name); });
}

Status WindowModule::Load(std::string_view name, WindowModule* module) {
#ifdef _WIN32
  // A Windows program is one file: it carries its windows inside and is its own module.
  if (HMODULE self = GetModuleHandleW(nullptr);
      self != nullptr && GetProcAddress(self, "SurveyCreateMessageSink") != nullptr) {
    module->handle_ = reinterpret_cast<void*>(self);
    return Status::Ok();
  }
#endif
  const std::string file = std::string(name) + kModuleSuffix;
  const fs::path folder = ProgramFolder();
  std::vector<fs::path> places;
  // With no program folder there are no places, and the failure names none.
  if (!folder.empty()) {
    places.push_back(folder / file);
    places.push_back(folder / ".." / "lib" / "survey-tools" / file);
  }
  std::string tried;
  std::string last_error;
  for (const fs::path& place : places) {
    std::error_code ec;
    // Every place is listed in the reason, including the ones that do not exist.
    if (!tried.empty()) tried.append(", ");
    tried.append(FromFsPath(place));
    // A missing file is skipped without calling the loader, so last_error only holds a loader's
    // own reason. The error_code form keeps exists from throwing.
    if (!fs::exists(place, ec)) continue;
    if (void* handle = OpenLibrary(place, &last_error); handle != nullptr) {
      module->handle_ = handle;
      return Status::Ok();
    }
  }
  std::string reason = "画面の部品 " + file + " を読み込めません（探した場所: " + tried +
                       "）。インストールし直してください";
  if (!last_error.empty()) reason += ": " + last_error;
  return Status::Error(std::move(reason));
}

void* WindowModule::Entry(const char* symbol) const {
  if (handle_ == nullptr) return nullptr;
#ifdef _WIN32
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), symbol));
#else
  return dlsym(handle_, symbol);
#endif
}

Status FindWindowsEntry(std::string_view module, const char* entry_name, void** entry) {
  // The display is checked first, so the module is never loaded where nothing could be shown.
  if (!MessageBoxPlatform()) {
    return Status::Error("画面を表示できる環境ではありません");
  }
  WindowModule loaded;
  if (Status status = WindowModule::Load(module, &loaded); !status.ok()) return status;
  *entry = loaded.Entry(entry_name);
  if (*entry == nullptr) {
    return Status::Error(
        "画面の部品 " + std::string(module) +
        " が古いか壊れています（画面の入口がありません）。インストールし直してください");
  }
  return Status::Ok();
}

Status WindowsEntryResult(int code, std::vector<char>* why_not, int* exit_code) {
  if (code == kWindowsNotShown) {
    if (why_not->empty()) return Status::Error("画面を表示できませんでした");
    // The last byte is overwritten so the text ends within the buffer even when the entry filled
    // all of it.
    why_not->back() = '\0';
    const std::string reason(why_not->data());
    return Status::Error(reason.empty() ? "画面を表示できませんでした" : reason);
  }
  *exit_code = code;
  return Status::Ok();
}

DeferredMessageSink::DeferredMessageSink(std::string module, std::string title, std::string program,
                                         TextOutput& err, int flags)
    : module_(std::move(module)),
      title_(std::move(title)),
      program_(std::move(program)),
      err_(err),
      flags_(flags) {}

DeferredMessageSink::~DeferredMessageSink() {
  // destroy_ runs only when a sink was created.
  if (sink_ != nullptr && destroy_ != nullptr) destroy_(sink_);
}

void DeferredMessageSink::ShowMessage(std::string_view text, std::string_view detail) {
  // Once failed_ is set, every later message is dropped, so the error line is written only once.
  if (failed_) return;
  if (sink_ == nullptr) {
    // Returns without setting failed_, so a later message checks the environment again.
    if ((flags_ & kShowWithoutDisplay) == 0 && !MessageBoxPlatform()) return;
    WindowModule module;
    Status status = WindowModule::Load(module_, &module);
    // Entry gives nullptr when nothing was loaded, so these lookups run even after a failed Load,
    // and the status decides what is reported.
    auto create = reinterpret_cast<CreateMessageSinkEntry>(module.Entry("SurveyCreateMessageSink"));
    show_ = reinterpret_cast<ShowMessageEntry>(module.Entry("SurveyShowMessage"));
    destroy_ = reinterpret_cast<DestroyMessageSinkEntry>(module.Entry("SurveyDestroyMessageSink"));
    // Missing entries are reported only after a successful load, so a load failure keeps its own
    // reason.
    if (status.ok() && (create == nullptr || show_ == nullptr || destroy_ == nullptr)) {
      status = Status::Error("画面の部品 " + module_ +
                             " が古いか壊れています（メッセージの入口がありません）。"
                             "インストールし直してください");
    }
    if (status.ok()) sink_ = create(title_.c_str(), flags_);
    // A sink that create returns as nullptr is also a failure, reported with the general text.
    if (!status.ok() || sink_ == nullptr) {
      failed_ = true;
      err_.Write(program_ + ": " +
                 (status.ok() ? std::string("メッセージを表示できません") : status.reason()) +
                 "\n");
      return;
    }
  }
  // Both views are copied into strings to get the terminating nul that the C entry needs.
  show_(sink_, std::string(text).c_str(), std::string(detail).c_str());
}

}  // namespace survey

// Helpers of the fault tests: a small file system that can be filled or made read-only,
// snapshots of a folder, the temporary names of the atomic writer, and settings for runs.
#ifndef SURVEY_TESTS_RELIABILITY_RELIABILITY_SUPPORT_H_
#define SURVEY_TESTS_RELIABILITY_RELIABILITY_SUPPORT_H_

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/cp932_text.h"
#include "support/run_program.h"
#include "vantor/vantor_settings.h"
#include "zobrin/zobrin_settings.h"

namespace survey::testing {

// How long a program run may take before it counts as a hang.
inline constexpr std::chrono::milliseconds kRunTimeout{60000};

// True when the tests run as root (mounting is possible; permissions are not enforced).
bool IsRoot();

// A tmpfs of `size_kb` kilobytes mounted on a folder for the life of the object. Mounting
// needs root; check ok() and skip the test otherwise.
class TmpfsMount {
 public:
  TmpfsMount(const std::filesystem::path& folder, int size_kb);
  ~TmpfsMount();
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  bool ok() const { return mounted_; }
  const std::string& error() const { return error_; }
  // Fills the file system with one file named `filler_name` until no byte more fits.
  // Returns false when it could not (the reason goes to error()).
  bool Fill(std::string_view filler_name = "filler");
  // Makes the file system read-only (a remount). Returns false when that fails.
  bool MakeReadOnly();

 private:
  std::filesystem::path folder_;
  int size_kb_;
  bool mounted_ = false;
  std::string error_;
};

// The files of a folder and its subfolders by relative path ("a/b.txt"), with their bytes;
// a folder appears with the text "<folder>".
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder);

// True when `name` is the name the atomic writer gives its temporary file for `target`:
// ".<target>.tmp" and eight lower-case letters or digits.
bool IsTemporaryName(std::string_view name, std::string_view target);

// The names in `folder` that look like a temporary file of the atomic writer (any target).
std::vector<std::string> TemporaryFiles(const std::filesystem::path& folder);

// Vantor settings for a quiet run: messages off, source kept, named after the source,
// columns 1 to 6.
VantorSettings QuietVantorSettings();

// Zobrin settings for a quiet run: messages off, PfoxMode `mode`, JW-CAD folder and link
// file as given (UTF-8 paths, stored as code page 932), polylines of line type 31 on layer 5.
ZobrinSettings QuietZobrinSettings(int16_t mode, std::string_view jw_cad_path = "",
                                   std::string_view link_file_path = "");

// A folder on another file system than the temporary folder, for the life of the object:
// under /dev/shm when that is another file system, else a tmpfs mounted (as root) in
// `fallback`. Check ok() and skip the test otherwise.
class OtherFileSystemFolder {
 public:
  explicit OtherFileSystemFolder(const std::filesystem::path& fallback);
  ~OtherFileSystemFolder();
  OtherFileSystemFolder(const OtherFileSystemFolder&) = delete;
  OtherFileSystemFolder& operator=(const OtherFileSystemFolder&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }
  std::string error() const { return mount_ ? mount_->error() : "no other file system"; }

 private:
  std::filesystem::path path_;
  bool remove_ = false;
  std::unique_ptr<TmpfsMount> mount_;
};

// True when two paths lie on different file systems.
bool OnDifferentFileSystems(const std::filesystem::path& a, const std::filesystem::path& b);

// The path of a built program, or empty when it is not built.
std::string BuiltProgram(std::string_view name);

// Runs a built program in `cwd` with no display at all, stopping it after kRunTimeout.
ProgramResult RunWithoutDisplay(const std::string& program, const std::vector<std::string>& args,
                                const std::filesystem::path& cwd);

// A point-file line from its fields: texts left-aligned, numbers right-aligned.
std::string PointLine(std::string_view name, std::string_view x, std::string_view y,
                      std::string_view z, std::string_view code, std::string_view remark);

}  // namespace survey::testing

#endif  // SURVEY_TESTS_RELIABILITY_RELIABILITY_SUPPORT_H_

// Test helpers for files: fresh temporary folders and byte-exact file access.
#ifndef SURVEY_TESTS_SUPPORT_TEST_FILES_H_
#define SURVEY_TESTS_SUPPORT_TEST_FILES_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace survey::testing {

// A fresh folder under the system's temporary folder, removed with everything in
// it when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // path() / name, as a UTF-8 string.
  std::string File(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

// Whole file as bytes; an empty string when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);
// Creates or replaces the file with exactly these bytes (creating parent folders).
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
// The lines joined, each followed by CR LF.
std::string CrLfLines(const std::vector<std::string>& lines);
// Names of the entries of a folder, sorted.
std::vector<std::string> ListFolder(const std::filesystem::path& path);

// Sets the working directory for the lifetime of the object.
class ScopedWorkingDir {
 public:
  explicit ScopedWorkingDir(const std::filesystem::path& path);
  ~ScopedWorkingDir();

 private:
  std::filesystem::path old_;
};

}  // namespace survey::testing

#endif  // SURVEY_TESTS_SUPPORT_TEST_FILES_H_

// Test helpers for files.
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <random>
#include <sstream>

namespace survey::testing {

namespace fs = std::filesystem;

// Names join a random number with a process-wide counter, so even equal random values differ. An
// existing name fails create_directory and the next one is tried, up to 100 in all; after that the
// test is marked failed and path_ stays empty.
TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = fs::temp_directory_path() /
                         ("survey-test-" + std::to_string(rd()) + "-" +
                          std::to_string(counter++));
    std::error_code ec;
    if (fs::create_directory(candidate, ec)) {
      path_ = candidate;
      return;
    }
  }
  ADD_FAILURE() << "cannot create a temporary folder";
}

// Owner permissions are added throughout so that remove_all can empty read-only folders. All
// errors are ignored, and an empty path_ removes nothing.
TempDir::~TempDir() {
  std::error_code ec;
  // Make read-only folders removable again.
  if (fs::exists(path_, ec)) {
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path_, ec);
}

// The join goes through u8string so that a UTF-8 name stays UTF-8 on Windows, where a narrow path
// string would use the code page.
std::string TempDir::File(std::string_view name) const {
  const std::u8string u8name(name.begin(), name.end());
  const std::u8string joined = (path_ / fs::path(u8name)).u8string();
  return std::string(joined.begin(), joined.end());
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string();
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // ASSERT_TRUE in a void function records the failure and returns from this function only.
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

// A folder that cannot be read gives an empty list, because the error goes into `ec`.
std::vector<std::string> ListFolder(const fs::path& path) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(path, ec)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// old_ is taken first; an unusable `path` throws from the constructor, and the destructor restores
// old_ while ignoring errors.
ScopedWorkingDir::ScopedWorkingDir(const fs::path& path) : old_(fs::current_path()) {
  fs::current_path(path);
}

ScopedWorkingDir::~ScopedWorkingDir() {
  std::error_code ec;
  fs::current_path(old_, ec);
}

}  // namespace survey::testing

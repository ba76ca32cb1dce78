// Path texts: folder part, base name, extension, joining, and file-system paths.
#include "common/paths.h"

namespace survey {

namespace {

constexpr size_t kNone = std::string_view::npos;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Position of the last folder separator, or kNone.
size_t LastSeparator(std::string_view path) {
  // The index runs one past the position being tested, so the loop ends at zero without the
  // unsigned count wrapping.
  for (size_t i = path.size(); i > 0; --i) {
    if (IsSeparator(path[i - 1])) return i - 1;
  }
  return kNone;
}

// Position of the first ":" where drive prefixes are understood, or kNone.
size_t FirstDriveColon(std::string_view path) {
  // Where drive letters are not understood, every caller falls through to its no-prefix case, so
  // ":" stays an ordinary character.
  if constexpr (!kHasDriveLetters) return kNone;
  return path.find(':');
}

}  // namespace

std::string GetFolderPart(std::string_view path) {
  const size_t b = LastSeparator(path);
  if (b != kNone) return std::string(path.substr(0, b));
  const size_t c = FirstDriveColon(path);
  // The colon is kept, so "C:a.Xyz" gives "C:" rather than "C".
  if (c != kNone) return std::string(path.substr(0, c + 1));
  return std::string();
}

std::string GetBaseName(std::string_view path) {
  size_t start = LastSeparator(path);
  if (start == kNone) start = FirstDriveColon(path);
  // Example: in "C:\data\a.b.Xyz" the last separator is at 7, so start is 8; the last "." is at
  // 11, giving "a.b".
  start = start == kNone ? 0 : start + 1;
  const size_t d = path.rfind('.');
  // A dot before the start (in a folder name) does not end the base name.
  if (d == kNone || d < start) return std::string(path.substr(start));
  return std::string(path.substr(start, d - start));
}

std::string GetExtension(std::string_view path) {
  // The search covers the whole path text, folder part included.
  const size_t d = path.rfind('.');
  if (d == kNone) return std::string();
  return std::string(path.substr(d));
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string out;
  out.reserve(folder.size() + 1 + name.size());
  out.append(folder);
  out.push_back(kPathSeparator);
  out.append(name);
  return out;
}

std::string SiblingPath(std::string_view path, std::string_view name) {
  const size_t b = LastSeparator(path);
  // A file in the root, "/a.Xyz", has its separator at 0; the folder is then empty and JoinPath
  // gives "/name".
  if (b != kNone) return JoinPath(path.substr(0, b), name);
  const size_t c = FirstDriveColon(path);
  if (c != kNone) {
    // "C:a.Xyz" names a file in the current folder of drive C:; keep it there.
    std::string out(path.substr(0, c + 1));
    out.append(name);
    return out;
  }
  return std::string(name);
}

std::filesystem::path ToFsPath(std::string_view utf8) {
#ifdef _WIN32
  // The bytes are copied into a u8string so that the path reads them as UTF-8.
  std::u8string text(utf8.size(), u8'\0');
  for (size_t i = 0; i < utf8.size(); ++i) text[i] = static_cast<char8_t>(utf8[i]);
  return std::filesystem::path(text);
#else
  // Backslashes become slashes, so a path written with "\" still finds its folders here.
  std::string text(utf8);
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  return std::filesystem::path(std::move(text));
#endif
}

std::string FromFsPath(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::u8string text = path.u8string();
  std::string out(text.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(text[i]);
  return out;
#else
  return path.string();
#endif
}

std::string CommandLinePath(int argc, const char* const* argv) {
  std::string joined;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) joined.push_back(' ');
    // A null argument adds no text, but the space before it is still added.
    if (argv[i] != nullptr) joined.append(argv[i]);
  }
  std::string_view text = joined;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // One pair of quotes is removed, and only when the first and the last character are both quotes;
  // a lone leading quote stays.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  return std::string(text);
}

std::vector<std::string> CommandLineFiles(int argc, const char* const* argv) {
  const std::string whole = CommandLinePath(argc, argv);
  if (whole.empty()) return {};
  std::error_code error;
  // With at most one argument, the whole text is returned without a check. The error_code overload
  // throws nothing, and a failed check counts as not existing.
  if (argc <= 2 || std::filesystem::exists(ToFsPath(whole), error)) return {whole};
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i] != nullptr ? argv[i] : "";
    // If any single argument is empty or missing, the whole joined text is the answer.
    if (argument.empty() || !std::filesystem::exists(ToFsPath(argument), error)) return {whole};
    files.emplace_back(argument);
  }
  return files;
}

}  // namespace survey

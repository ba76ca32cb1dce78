// Paths: splitting a path text into folder, base name and extension, joining, and
// turning a UTF-8 path text into a file-system path.
//
// "\" and "/" both separate folders. A drive prefix ("C:") is understood on Windows
// only; elsewhere ":" is an ordinary character. Path texts are UTF-8.
#ifndef SURVEY_COMMON_PATHS_H_
#define SURVEY_COMMON_PATHS_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace survey {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
inline constexpr bool kHasDriveLetters = true;
#else
inline constexpr char kPathSeparator = '/';
inline constexpr bool kHasDriveLetters = false;
#endif

// Everything before the last separator; else, with a drive prefix, everything up
// to and including the first ":"; else the empty text. C:\data\a.Xyz gives C:\data.
std::string GetFolderPart(std::string_view path);
// The file name without folder and extension: C:\data\a.b.Xyz gives a.b. With no
// "." after the last separator (or drive colon), everything after it.
std::string GetBaseName(std::string_view path);
// Everything from the last "." to the end, dot included; empty without a ".".
std::string GetExtension(std::string_view path);

// `folder`, the platform's separator and `name`; the separator is put in even when
// the folder already ends in one. The folder text is used as it was typed.
std::string JoinPath(std::string_view folder, std::string_view name);

// The path of a file named `name` in the folder of `path`: the folder part, the
// separator and the name; the bare name when the path has no folder part; a file in
// the root ("/a.Xyz") stays in the root. With a drive prefix and no separator
// ("C:a.Xyz", Windows only) the name follows the prefix directly ("C:a.txt"), so the
// file stays in that drive's current folder.
std::string SiblingPath(std::string_view path, std::string_view name);

// The file-system path of a UTF-8 path text; on systems other than Windows every
// "\" becomes "/".
std::filesystem::path ToFsPath(std::string_view utf8);
// The UTF-8 text of a file-system path.
std::string FromFsPath(const std::filesystem::path& path);

// The whole command-line argument text as one path: the arguments joined by
// single spaces, surrounding spaces trimmed, one pair of enclosing double quotes
// removed. The arguments are UTF-8 texts (on Windows the caller converts the wide
// arguments first).
std::string CommandLinePath(int argc, const char* const* argv);

// The files the command line names. Usually the one path of CommandLinePath (none when it is
// empty). Explorer starts a program onto which several files were dropped with each file as
// an argument of its own, split by the system's quoting rules (argv): when the whole
// command-line path is not an existing file or folder but there are several arguments and
// each one is an existing file or folder, they are the files, in their order.
std::vector<std::string> CommandLineFiles(int argc, const char* const* argv);

}  // namespace survey

#endif  // SURVEY_COMMON_PATHS_H_

// The program's command-line arguments as UTF-8 texts on every platform.
#ifndef SURVEY_COMMON_PROGRAM_ARGUMENTS_H_
#define SURVEY_COMMON_PROGRAM_ARGUMENTS_H_

#include <string>
#include <vector>

namespace survey {

// On Windows argv arrives in the ANSI code page, which cannot hold every file name and is not
// UTF-8; there the arguments are taken from the system's wide command line instead.
// Elsewhere they are argv as given (file names are UTF-8).
class Utf8Arguments {
 public:
  Utf8Arguments(int argc, char** argv);
  Utf8Arguments(const Utf8Arguments&) = delete;
  Utf8Arguments& operator=(const Utf8Arguments&) = delete;

  int argc() const { return static_cast<int>(storage_.size()); }
  // Null-terminated like argv; valid while this object lives.
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> storage_;
  std::vector<char*> pointers_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_PROGRAM_ARGUMENTS_H_

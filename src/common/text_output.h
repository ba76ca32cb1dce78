// Where the programs write their lines of reasons, warnings and notes: standard error
// in the programs, a string in the tests. The C++ standard streams are kept out of the
// programs, so that a conversion sets up no stream and no locale before main().
#ifndef SURVEY_COMMON_TEXT_OUTPUT_H_
#define SURVEY_COMMON_TEXT_OUTPUT_H_

#include <string>
#include <string_view>

namespace survey {

class TextOutput {
 public:
  virtual ~TextOutput() = default;
  // Writes `text` (UTF-8, usually one or more whole lines) as it stands, and hands it
  // on at once: nothing written waits in a buffer for a later write.
  virtual void Write(std::string_view text) = 0;
};

// The process's standard error (the C library's stderr), flushed after each write. On
// Windows the C library writes each "\n" as CR LF there, as it does for every program.
class StandardErrorOutput final : public TextOutput {
 public:
  void Write(std::string_view text) override;
};

// The process's standard error, for what has no output of its own to write to. Nothing
// runs to set it up before its first use.
TextOutput& StandardError();

// Keeps what is written, in order: the tests' view of standard error.
class StringOutput final : public TextOutput {
 public:
  void Write(std::string_view text) override { text_.append(text); }

  // Everything written so far.
  const std::string& str() const { return text_; }
  // Forgets what has been written.
  void clear() { text_.clear(); }

 private:
  std::string text_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_TEXT_OUTPUT_H_

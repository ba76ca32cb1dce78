// Several files converted in turn, with one summary.
#include "common/dropped_files.h"

#include <algorithm>

#include "common/exit_codes.h"
#include "common/paths.h"
#include "common/utf8.h"

namespace survey {

namespace {

// What became of one dropped file, in a few words.
std::string ResultWords(const DroppedFileResult& result) {
  // A file that was not converted is reported by its reason first; a converted file with no
  // message of its own is judged by its exit code alone.
  if (!result.converted) return "変換しませんでした（" + result.reason + "）";
  if (!result.message.empty()) return result.message;
  return result.exit_code == 0 ? "変換しました" : "変換できませんでした";
}

// Keeps the messages of one run instead of showing them.
class GatheringSink : public MessageSink {
 public:
  // Only the first message is kept, so a run that shows several keeps its first text and detail,
  // while shown_ still records that any was shown.
  void ShowMessage(std::string_view text, std::string_view detail) override {
    if (!shown_) {
      text_ = text;
      detail_ = detail;
    }
    shown_ = true;
  }
  bool shown() const { return shown_; }
  const std::string& text() const { return text_; }
  const std::string& detail() const { return detail_; }

 private:
  bool shown_ = false;
  std::string text_;
  std::string detail_;
};

}  // namespace

// Only converted files with exit code 0 count; three files, one refused and one failing, give "3
// 件のファイルのうち 1 件を変換しました。".
std::string DropSummaryText(const std::vector<DroppedFileResult>& results) {
  size_t succeeded = 0;
  for (const DroppedFileResult& result : results) {
    if (result.converted && result.exit_code == 0) ++succeeded;
  }
  std::string text = std::to_string(results.size()) + " 件のファイルのうち " +
                     std::to_string(succeeded) + " 件を変換しました。";
  for (const DroppedFileResult& result : results) {
    text += "\n" + result.name + ": " + ResultWords(result);
  }
  return text;
}

std::string DropSummaryDetail(const std::vector<DroppedFileResult>& results) {
  std::vector<std::string> lines;
  for (const DroppedFileResult& result : results) {
    // Refused files are left out here because ResultWords already puts their reason in parentheses
    // on their summary line.
    if (result.converted && !result.reason.empty()) {
      lines.push_back(result.name + ": " + result.reason);
    }
  }
  return JoinNotes(lines);
}

bool HasDropExtension(std::string_view path, const std::vector<std::string>& extensions) {
  // Both sides are upper-cased in ASCII, so a file ending ".xyz" matches an extension given as
  // ".XYZ".
  const std::string extension = AsciiUpper(FromFsPath(ToFsPath(path).extension()));
  return std::any_of(extensions.begin(), extensions.end(),
                     [&](const std::string& e) { return AsciiUpper(e) == extension; });
}

int ConvertFilesInTurn(const std::vector<std::string>& paths, const FilesInTurn& how,
                       MessageSink* sink) {
  std::vector<DroppedFileResult> results;
  bool show_summary = false;
  // Starting at success, an empty path list returns kExitSuccess and shows no summary.
  int worst = kExitSuccess;
  for (const std::string& path : paths) {
    DroppedFileResult result;
    result.name = FromFsPath(ToFsPath(path).filename());
    if (!HasDropExtension(path, how.extensions)) {
      result.reason = how.refusal;
      result.exit_code = kExitRunFailed;
      if (how.write_line) how.write_line(result.name + ": " + result.reason);
      show_summary = true;
    } else {
      result.converted = true;
      GatheringSink gathered;
      // Each converted file gets its own GatheringSink, so one file's messages never reach
      // another's result; without run_to the file counts as succeeded.
      result.exit_code = how.run_to ? how.run_to(path, &gathered) : kExitSuccess;
      result.message = gathered.text();
      result.reason = gathered.detail();
      show_summary |= gathered.shown();
    }
    // Exit codes grow with severity (0, 1, 2), so std::max keeps the worst, and a refused file's
    // kExitRunFailed outranks a success.
    worst = std::max(worst, result.exit_code);
    results.push_back(std::move(result));
  }
  if (show_summary && sink != nullptr) {
    sink->ShowMessage(DropSummaryText(results), DropSummaryDetail(results));
  }
  return worst;
}

}  // namespace survey

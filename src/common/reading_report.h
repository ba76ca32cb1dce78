// What a reader of an input file found besides the converted lines: every line that fails,
// told all at once, and every value it changed on the way, told as warnings. Both keep a
// few lines of each kind in full and count the rest, so that they stay small whatever the
// size of the file.
//
// A reader adds to a ReadingReport as it goes (FailureList::Add for a line that cannot be
// converted, ChangeList::Add for a value written otherwise than it stood); at the end it
// returns FailureList::ToStatus (the run then writes nothing) and the run shows
// ChangeList::Warnings with its success message and on standard error.
#ifndef SURVEY_COMMON_READING_REPORT_H_
#define SURVEY_COMMON_READING_REPORT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/status.h"

namespace survey {

// The failing lines of a file, by kind of reason.
class FailureList {
 public:
  // How many lines of one kind are told in full; the rest of that kind are counted.
  static constexpr size_t kListedPerKind = 20;

  // Records the failure of line `line`, told by `reason` (UTF-8, whole: "<file>: <n> 行目:
  // ..."). `kind` (UTF-8) names the reason in the count of the lines not told in full
  // ("数値でない値"); failures of one kind share it. The lowest lines of a kind are kept.
  void Add(std::string_view kind, int64_t line, std::string reason);
  // Adds every failure of `other`, as if each had been added here.
  void Merge(const FailureList& other);
  void Clear() { kinds_.clear(); }

  bool empty() const { return kinds_.empty(); }
  // The number of failures added, told or counted.
  int64_t count() const;
  // The lowest line with a failure (0 when empty).
  int64_t first_line() const;

  // Success when empty. Otherwise the one reason of a single failure, or, for more,
  // "<file>: 変換できない行が <n> 件あります。何も書き込んでいません" followed, one a line
  // ("\n" between them), by the reasons told in full in line order and, for each kind with
  // more, "<file>: ほかに「<kind>」の行が <m> 行あります". `before`, when not empty, are
  // reasons that concern the whole file: they come first.
  Status ToStatus(std::string_view file, const std::vector<std::string>& before = {}) const;

 private:
  struct Entry {
    int64_t line;
    std::string reason;
  };
  struct Kind {
    std::string name;
    std::vector<Entry> listed;  // in line order, at most kListedPerKind
    int64_t more = 0;           // counted, not told
  };
  std::vector<Kind> kinds_;  // in the order each kind was first added
};

// The values a reader changed, by kind of change.
struct ChangeKind {
  // What happened, as the warning's head: "点名が 16 バイトを超えるため切りました".
  std::string_view what;
  // What the user can do about it, after the lines: "元のデータを確かめてください".
  std::string_view advice;
};

class ChangeList {
 public:
  // How many lines of one kind a warning lists; the rest are counted.
  static constexpr size_t kListedPerKind = 10;

  // Records a change of kind `kind` (a constant that outlives the list) on line `line`;
  // `shown` (UTF-8) is what the warning shows of it, in double quotes (nothing when empty).
  void Add(const ChangeKind& kind, int64_t line, std::string_view shown = {}) {
    // Most changes of a long file are only counted.
    if (last_ < kinds_.size() && kinds_[last_].kind == &kind &&
        kinds_[last_].listed.size() == kListedPerKind) {
      ++kinds_[last_].more;
      return;
    }
    AddListed(kind, line, shown);
  }
  // True when the next change of `kind` is listed, not only counted: a reader builds what it
  // shows only then (and adds the change either way).
  bool Lists(const ChangeKind& kind) const {
    if (last_ < kinds_.size() && kinds_[last_].kind == &kind) {
      return kinds_[last_].listed.size() < kListedPerKind;
    }
    return ListsOther(kind);
  }
  bool empty() const { return kinds_.empty(); }
  // The number of changes of `kind`.
  int64_t count(const ChangeKind& kind) const;

  // One warning (UTF-8, one line) for each kind, in the order each was first added:
  // "<file>: <what>（<n> 行目 "<shown>"、… ほか <m> 件）。<advice>".
  std::vector<std::string> Warnings(std::string_view file) const;

 private:
  struct Kind {
    const ChangeKind* kind;
    std::vector<std::pair<int64_t, std::string>> listed;
    int64_t more = 0;
  };
  void AddListed(const ChangeKind& kind, int64_t line, std::string_view shown);
  bool ListsOther(const ChangeKind& kind) const;

  std::vector<Kind> kinds_;
  mutable size_t last_ = 0;  // the kind looked for last
};

// What a reader found: its failing lines and its changes, and what it tells of a file that
// converted (UTF-8, one line each: what it read), shown before the warnings.
struct ReadingReport {
  FailureList failures;
  ChangeList changes;
  std::vector<std::string> notes;
};

}  // namespace survey

#endif  // SURVEY_COMMON_READING_REPORT_H_

// The failing lines and the changes of a reading.
#include "common/reading_report.h"

#include <algorithm>
#include <utility>

namespace survey {

// Looks the kind up by name with a linear search, then walks back from the end so that listed
// stays sorted by line. A line equal to a listed one goes after it.
void FailureList::Add(std::string_view kind, int64_t line, std::string reason) {
  auto found =
      std::find_if(kinds_.begin(), kinds_.end(), [kind](const Kind& k) { return k.name == kind; });
  if (found == kinds_.end()) {
    kinds_.push_back({std::string(kind), {}, 0});
    found = kinds_.end() - 1;
  }
  std::vector<Entry>& listed = found->listed;
  // Lines mostly come in order: the new one usually goes at the end.
  auto at = listed.end();
  while (at != listed.begin() && (at - 1)->line > line) --at;
  if (listed.size() == kListedPerKind) {
    if (at == listed.end()) {
      ++found->more;
      return;
    }
    listed.pop_back();
    ++found->more;
  }
  listed.insert(at, Entry{line, std::move(reason)});
}

void FailureList::Merge(const FailureList& other) {
  for (const Kind& kind : other.kinds_) {
    // Going through Add keeps line order and the per-kind limit here. A kind with more than zero
    // also has listed entries, so Add has created it before the search below.
    for (const Entry& entry : kind.listed) Add(kind.name, entry.line, entry.reason);
    if (kind.more == 0) continue;
    auto found = std::find_if(kinds_.begin(), kinds_.end(),
                              [&](const Kind& k) { return k.name == kind.name; });
    // Counted failures of other stay counted, because their lines are not kept.
    found->more += kind.more;
  }
}

int64_t FailureList::count() const {
  int64_t n = 0;
  for (const Kind& kind : kinds_) n += static_cast<int64_t>(kind.listed.size()) + kind.more;
  return n;
}

int64_t FailureList::first_line() const {
  int64_t first = 0;
  for (const Kind& kind : kinds_) {
    // A value of 0 means none found yet. Each kind's lowest line is at its front.
    if (!kind.listed.empty() && (first == 0 || kind.listed.front().line < first)) {
      first = kind.listed.front().line;
    }
  }
  return first;
}

Status FailureList::ToStatus(std::string_view file, const std::vector<std::string>& before) const {
  // Reasons in before count as failures, so a single whole-file reason is returned as it stands.
  const int64_t total = count() + static_cast<int64_t>(before.size());
  if (total == 0) return Status::Ok();
  if (total == 1) {
    // The first failure of a kind is always listed, so with a total of 1 and no before, front()
    // exists.
    return Status::Error(before.empty() ? kinds_.front().listed.front().reason : before.front());
  }
  std::string reason = std::string(file) + ": 変換できない理由が " + std::to_string(total) +
                       " 件あります。何も書き込んでいません";
  for (const std::string& text : before) reason.append("\n").append(text);
  std::vector<const Entry*> entries;
  for (const Kind& kind : kinds_) {
    for (const Entry& entry : kind.listed) entries.push_back(&entry);
  }
  // stable_sort keeps the order of the kinds for entries on the same line.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry* a, const Entry* b) { return a->line < b->line; });
  for (const Entry* entry : entries) reason.append("\n").append(entry->reason);
  // Counts of unlisted lines come after all listed reasons, one line per kind, in the order each
  // kind was first added.
  for (const Kind& kind : kinds_) {
    if (kind.more == 0) continue;
    reason.append("\n").append(file).append(": ほかに「" + kind.name + "」の行が " +
                                            std::to_string(kind.more) + " 行あります");
  }
  return Status::Error(std::move(reason));
}

// Reached from Add when the cached kind misses or still has room. It sets last_ so the next Add of
// this kind takes the fast path. Unlike FailureList, entries keep the order they were added in:
// the first ten changes of a kind are listed, not the lowest lines.
void ChangeList::AddListed(const ChangeKind& kind, int64_t line, std::string_view shown) {
  auto found = std::find_if(kinds_.begin(), kinds_.end(),
                            [&kind](const Kind& k) { return k.kind == &kind; });
  if (found == kinds_.end()) {
    kinds_.push_back({&kind, {}, 0});
    found = kinds_.end() - 1;
  }
  last_ = static_cast<size_t>(found - kinds_.begin());
  if (found->listed.size() == kListedPerKind) {
    ++found->more;
    return;
  }
  found->listed.emplace_back(line, std::string(shown));
}

// Caches the match in last_, which is mutable so that a const Lists can update it. A kind never
// added would be listed, hence true.
bool ChangeList::ListsOther(const ChangeKind& kind) const {
  for (size_t i = 0; i < kinds_.size(); ++i) {
    if (kinds_[i].kind == &kind) {
      last_ = i;
      return kinds_[i].listed.size() < kListedPerKind;
    }
  }
  return true;
}

int64_t ChangeList::count(const ChangeKind& kind) const {
  for (const Kind& k : kinds_) {
    if (k.kind == &kind) return static_cast<int64_t>(k.listed.size()) + k.more;
  }
  return 0;
}

std::vector<std::string> ChangeList::Warnings(std::string_view file) const {
  std::vector<std::string> warnings;
  for (const Kind& kind : kinds_) {
    std::string listed;
    for (const auto& [line, shown] : kind.listed) {
      if (!listed.empty()) listed.append("、");
      listed.append(std::to_string(line) + " 行目");
      if (!shown.empty()) listed.append(" \"" + shown + "\"");
    }
    // With five more, the list ends in " ほか 5 件".
    if (kind.more > 0) listed.append(" ほか " + std::to_string(kind.more) + " 件");
    std::string warning =
        std::string(file) + ": " + std::string(kind.kind->what) + "（" + listed + "）";
    if (!kind.kind->advice.empty()) warning.append("。").append(kind.kind->advice);
    warnings.push_back(std::move(warning));
  }
  return warnings;
}

}  // namespace survey

// Lines read and bytes written a block at a time, and the atomic replacement of a file
// written that way.
#include "common/file_blocks.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <utility>

#include "common/backup_file.h"
#include "common/byte_scan.h"
#include "common/paths.h"

namespace survey {

// The count handed out is the least of the room given, the chunk size and the bytes left; a text
// of 10 bytes with chunk 4 and room 64 gives 4, 4, 2 and then 0, which marks the end.
Status TextSource::Read(char* buffer, size_t capacity, size_t* got) {
  const size_t n = std::min({capacity, chunk_, text_.size()});
  if (n > 0) std::memcpy(buffer, text_.data(), n);
  text_.remove_prefix(n);
  *got = n;
  return Status::Ok();
}

FileSource::~FileSource() { Close(); }

Status FileSource::Open(std::string_view path) {
  // Any descriptor from an earlier Open is closed first, so opening again does not leave it open;
  // the path is kept only to name the file in a failure.
  Close();
  path_.assign(path);
  return file_internal::OpenForReading(path, &fd_);
}

Status FileSource::Read(char* buffer, size_t capacity, size_t* got) {
  *got = 0;
  // A source never opened, or closed, fails with EBADF.
  if (fd_ < 0) return file_internal::Failure(path_, "読めません", EBADF);
  if (const int error = file_internal::ReadSome(fd_, buffer, capacity, got); error != 0) {
    return file_internal::Failure(path_, "読めません", error);
  }
  return Status::Ok();
}

Status FileSource::Rewind() {
  if (fd_ < 0) return file_internal::Failure(path_, "読めません", EBADF);
  if (const int error = file_internal::RewindFile(fd_); error != 0) {
    return file_internal::Failure(path_, "読めません", error);
  }
  return Status::Ok();
}

void FileSource::Close() {
  if (fd_ >= 0) file_internal::CloseFile(fd_);
  // Resetting to -1 makes a second Close, or the destructor after Close, do nothing.
  fd_ = -1;
}

// A block size of 0 becomes 1, so Fill always has room to read into.
LineReader::LineReader(ByteSource* source, size_t block_bytes, std::string_view label,
                       size_t max_line_bytes)
    : source_(source),
      label_(label),
      max_line_bytes_(max_line_bytes),
      block_(new char[block_bytes == 0 ? 1 : block_bytes]),
      capacity_(block_bytes == 0 ? 1 : block_bytes) {}

// The block keeps begin_ <= end_ <= capacity_; Fill first moves the unread bytes to the front,
// then grows the block if they fill it, then reads behind them.
bool LineReader::Fill() {
  if (at_end_) return false;
  if (begin_ > 0) {
    // Move the start of an unfinished line to the front of the block.
    if (end_ > begin_) std::memmove(block_.get(), block_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  // After the move begin_ is 0, so a full block means the bytes read so far hold one unfinished
  // line.
  if (end_ == capacity_) {
    // One line fills the whole block: the block grows to hold it, up to the longest line
    // taken.
    if (end_ > max_line_bytes_) {
      // The line already has more than max_line_bytes_ bytes without a line end; at_end_ keeps any
      // later call from reading on.
      status_ = Status::Error(label_ + ": 読めません: " + std::to_string(max_line_bytes_) +
                              " バイトを超える行があります（行の区切りのないファイルです）");
      at_end_ = true;
      return false;
    }
    // The block doubles, but never past max_line_bytes_ + 1, which holds a line of the longest
    // size taken plus one byte more to show it is longer; 64 KiB becomes 128 KiB.
    const size_t capacity = std::min(capacity_ * 2, max_line_bytes_ + 1);
    std::unique_ptr<char[]> block(new char[capacity]);
    std::memcpy(block.get(), block_.get(), end_);
    block_ = std::move(block);
    capacity_ = capacity;
  }
  size_t got = 0;
  // The source fills only the free tail of the block; status_ is overwritten on every read,
  // success included.
  status_ = source_->Read(block_.get() + end_, capacity_ - end_, &got);
  // A zero read and a failure both end reading; the caller tells them apart by status_.
  if (!status_.ok() || got == 0) {
    at_end_ = true;
    return false;
  }
  end_ += got;
  return true;
}

bool LineReader::Next(std::string_view* line) {
  // Once the source has failed, no further line is handed out, even from bytes still in the block.
  if (!status_.ok()) return false;
  size_t scanned = 0;  // bytes after begin_ known to hold no line end
  for (;;) {
    // The held-back LF is checked only once a byte beyond begin_ has been read.
    if (skip_lf_ && begin_ < end_) {
      // The LF of a CR LF whose CR ended the bytes read before.
      skip_lf_ = false;
      if (block_[begin_] == '\n') ++begin_;
      // scanned counts from begin_, so moving begin_ by one makes it wrong; the scan starts over.
      scanned = 0;
    }
    const char* const start = block_.get() + begin_;
    const size_t size = end_ - begin_;
    // The first CR or LF, thirty-two bytes at a time, then sixteen.
    size_t at = scanned;
    // Bit i of ends is set when the byte at at + i is a CR or an LF.
    uint32_t ends = 0;
    while (size - at >= 2 * kScanBytes) {
      // The mask of the second block is shifted above that of the first, so the lowest set bit is
      // still the first line end.
      ends = ScanBlock(start + at).MatchEither('\r', '\n') |
             ScanBlock(start + at + kScanBytes).MatchEither('\r', '\n') << kScanBytes;
      if (ends != 0) break;
      at += 2 * kScanBytes;
    }
    while (ends == 0 && size - at >= kScanBytes) {
      ends = ScanBlock(start + at).MatchEither('\r', '\n');
      if (ends != 0) break;
      at += kScanBytes;
    }
    if (ends == 0 && at < size) {
      // Fewer bytes remain than one scan takes; when none is a line end, at moves to size, marking
      // the line unfinished.
      ends = ScanBlock::Tail(start + at, size - at, block_.get()).MatchEither('\r', '\n');
      if (ends == 0) at = size;
    }
    // The lowest set bit is the offset of the first line end; ends = 0b1000 adds 3.
    if (ends != 0) at += static_cast<size_t>(std::countr_zero(ends));
    if (at < size) {
      *line = std::string_view(start, at);
      begin_ += at + 1;
      // A CR followed by an LF ends one line, not two; a CR that is the last byte read leaves the
      // LF to be checked after the next Fill.
      if (start[at] == '\r') {
        if (begin_ < end_) {
          if (block_[begin_] == '\n') ++begin_;
        } else {
          skip_lf_ = true;  // the LF, if any, comes with the next bytes
        }
      }
      ++lines_;
      return true;
    }
    // Fill keeps the bytes after begin_ at the same offsets (it moves or copies them whole), so
    // the next pass scans only the bytes newly read.
    scanned = size;
    if (!Fill()) {
      if (!status_.ok()) return false;
      // Bytes left at the end form a last line; after "a\n" none are left, so no empty line
      // follows.
      if (end_ > begin_) {
        // The last line, without a line end.
        *line = std::string_view(block_.get() + begin_, end_ - begin_);
        // Nothing is left, so the next call returns false.
        begin_ = end_;
        ++lines_;
        return true;
      }
      return false;
    }
  }
}

BlockWriter::BlockWriter(ByteSink* sink, size_t block_bytes)
    : sink_(sink),
      block_(new char[block_bytes == 0 ? 1 : block_bytes]),
      capacity_(block_bytes == 0 ? 1 : block_bytes) {}

// Leftover bytes reach the sink, but the sink's Finish is not called.
BlockWriter::~BlockWriter() { Flush(); }

void BlockWriter::Flush() {
  // An empty block is never passed to the sink.
  if (size_ == 0) return;
  sink_->Write(std::string_view(block_.get(), size_));
  size_ = 0;
}

// Append calls this only when the bytes do not fit; with a block of 8 holding 5 and 20 bytes to
// add, 3 fill the block, two blocks of 8 go straight on and 1 byte stays.
void BlockWriter::AppendLong(std::string_view bytes) {
  // Fill the block, hand it over, and pass whole blocks of a long text straight on.
  const size_t room = capacity_ - size_;
  std::memcpy(block_.get() + size_, bytes.data(), room);
  size_ = capacity_;
  bytes.remove_prefix(room);
  Flush();
  while (bytes.size() >= capacity_) {
    sink_->Write(bytes.substr(0, capacity_));
    bytes.remove_prefix(capacity_);
  }
  if (!bytes.empty()) std::memcpy(block_.get(), bytes.data(), bytes.size());
  size_ = bytes.size();
}

namespace {

// Added to the reason whenever the earlier file cannot be opened or read.
constexpr std::string_view kUnreadableEarlier =
    "（既存のファイルを読めないため、置き換えませんでした）";

}  // namespace

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

// Only the first failure is kept; removing the temporary and clearing open_ makes later Writes do
// nothing.
void AtomicFileWriter::Fail(Status status) {
  if (failure_.ok()) failure_ = std::move(status);
  file_internal::RemoveTemporary(&temporary_);
  open_ = false;
}

// Every field is reset, so one writer can be opened again after a Commit or a failure.
Status AtomicFileWriter::Open(std::string_view path, bool keep_backup) {
  Abandon();
  path_.assign(path);
  failure_ = Status::Ok();
  earlier_failure_ = Status::Ok();
  keep_backup_ = keep_backup;
  earlier_exists_ = false;
  differs_ = false;
  if (keep_backup) {
    std::error_code error;
    // symlink_status reports a link itself, so a link whose target is missing still counts as an
    // existing file, and the Open below then fails.
    const auto state = std::filesystem::symlink_status(ToFsPath(path), error);
    if (!error && std::filesystem::exists(state)) {
      earlier_exists_ = true;
      if (Status s = earlier_.Open(path); !s.ok()) {
        // The temporary file is still created, but this failure is returned and Commit refuses to
        // replace anything.
        earlier_failure_ = Status::Error(s.reason() + std::string(kUnreadableEarlier));
      } else {
        compare_.reset(new char[kFileBlockBytes]);
      }
    }
  }
  if (Status s = file_internal::CreateTemporary(path, &temporary_); !s.ok()) {
    Fail(s);
    // A failure to read the earlier file is reported before one to create the temporary file.
    return earlier_failure_.ok() ? s : earlier_failure_;
  }
  open_ = true;
  return earlier_failure_;
}

void AtomicFileWriter::CompareEarlier(std::string_view bytes) {
  // A short read only takes another pass; the loop ends at the first difference or failure.
  while (!differs_ && !bytes.empty() && earlier_failure_.ok()) {
    const size_t want = std::min(bytes.size(), kFileBlockBytes);
    size_t got = 0;
    if (Status s = earlier_.Read(compare_.get(), want, &got); !s.ok()) {
      earlier_failure_ = Status::Error(s.reason() + std::string(kUnreadableEarlier));
      return;
    }
    // A zero read means the earlier file ends before the bytes written.
    if (got == 0 || std::memcmp(compare_.get(), bytes.data(), got) != 0) {
      differs_ = true;
      return;
    }
    bytes.remove_prefix(got);
  }
}

void AtomicFileWriter::Write(std::string_view bytes) {
  if (!open_ || bytes.empty()) return;
  // The comparison runs before the bytes are written and stops once a difference is found.
  if (keep_backup_ && earlier_exists_) CompareEarlier(bytes);
  if (const int error = file_internal::WriteTemporary(&temporary_, bytes); error != 0) {
    Fail(file_internal::Failure(path_, "書き込めません", error));
  }
}

void AtomicFileWriter::Finish() {
  if (open_) file_internal::MarkTemporaryComplete(&temporary_);
}

Status AtomicFileWriter::KeepEarlierCopy(file_internal::TemporaryFile* copy) {
  if (!earlier_exists_) return Status::Ok();
  // Equal so far; "abc\n" earlier against "abc" new matches 3 bytes, then reads the LF, so the
  // files differ.
  if (!differs_ && earlier_failure_.ok()) {
    // Equal so far: the earlier file differs only when it holds more bytes.
    size_t got = 0;
    if (Status s = earlier_.Read(compare_.get(), 1, &got); !s.ok()) {
      earlier_failure_ = Status::Error(s.reason() + std::string(kUnreadableEarlier));
    }
    // On a read failure got stays 0; the failure is returned below.
    differs_ = got > 0;
  }
  // The comparison is over; CopyToSealedTemporary opens the file again to copy it.
  earlier_.Close();
  if (!earlier_failure_.ok()) return earlier_failure_;
  if (!differs_) return Status::Ok();
  if (Status s = NextBackupPath(path_, &backup_path_); !s.ok()) return s;
  if (Status s = CopyToSealedTemporary(path_, backup_path_, copy); !s.ok()) {
    return Status::Error(s.reason() + "（既存の " + path_ +
                         " の控えを作れないため、置き換えませんでした）");
  }
  return Status::Ok();
}

Status AtomicFileWriter::Commit(std::string* backup_path) {
  // Cleared first, so every failure leaves it empty.
  if (backup_path != nullptr) backup_path->clear();
  if (!earlier_failure_.ok()) {
    Abandon();
    return earlier_failure_;
  }
  // open_ false with no failure kept means the writer was never opened, or was abandoned or
  // committed, which is reported as EBADF.
  if (!failure_.ok() || !open_) {
    Status failure =
        failure_.ok() ? file_internal::Failure(path_, "書き込めません", EBADF) : failure_;
    Abandon();
    return failure;
  }
  // The copy of the earlier file is written and on disk before anything is replaced, and it
  // takes a name of its own once the new file is in place: a run that fails leaves the file
  // as it was, and no copy is ever replaced.
  file_internal::TemporaryFile copy;
  if (keep_backup_) {
    if (Status s = KeepEarlierCopy(&copy); !s.ok()) {
      Abandon();
      return s;
    }
  }
  // Later Writes and Finish then do nothing, and a second Commit fails.
  open_ = false;
  // PlaceTemporary leaves the sealed file on failure, so it is removed here along with the sealed
  // copy.
  Status placed = file_internal::SealTemporary(path_, &temporary_);
  if (placed.ok()) placed = file_internal::PlaceTemporary(path_, &temporary_);
  if (!placed.ok()) {
    file_internal::RemoveTemporary(&temporary_);
    file_internal::RemoveTemporary(&copy);
    return placed;
  }
  // No copy is made when keep_backup is off or when the earlier file is missing or equal to the
  // new bytes.
  if (copy.path.empty()) return Status::Ok();
  const std::string backup = backup_path_;
  // The copy is placed only after the new file, so a failure before this point leaves the earlier
  // file at path_.
  Status kept = file_internal::PlaceTemporary(backup, &copy);
  if (kept.ok()) {
    if (backup_path != nullptr) *backup_path = backup;
    return kept;
  }
  // The earlier file goes back in its place.
  std::string reason = kept.reason() + "（既存の " + path_ + " の控えを作れないため、";
  // The sealed copy of the earlier bytes is aimed at path_, putting them back over the new file.
  copy.target = ToFsPath(path_);
  if (file_internal::PlaceTemporary(path_, &copy).ok()) {
    return Status::Error(reason + "置き換えませんでした）");
  }
  // When that also fails, the earlier bytes stay under the copy's temporary name, which the reason
  // gives.
  return Status::Error(reason + "以前の内容は " + FromFsPath(copy.path) + " に残しました）");
}

// Each step does nothing when already done, so the destructor after Commit changes nothing.
void AtomicFileWriter::Abandon() {
  file_internal::RemoveTemporary(&temporary_);
  open_ = false;
  earlier_.Close();
}

Status CopyToSealedTemporary(std::string_view from, std::string_view to,
                             file_internal::TemporaryFile* sealed) {
  // The source is closed by its destructor on every return.
  FileSource source;
  if (Status s = source.Open(from); !s.ok()) return s;
  // When creation fails there is no temporary file to remove.
  if (Status s = file_internal::CreateTemporary(to, sealed); !s.ok()) return s;
  std::unique_ptr<char[]> block(new char[kFileBlockBytes]);
  for (;;) {
    size_t got = 0;
    if (Status s = source.Read(block.get(), kFileBlockBytes, &got); !s.ok()) {
      file_internal::RemoveTemporary(sealed);
      return s;
    }
    if (got == 0) break;
    if (const int error = file_internal::WriteAll(sealed->fd, std::string_view(block.get(), got));
        error != 0) {
      file_internal::RemoveTemporary(sealed);
      return file_internal::Failure(to, "書き込めません", error);
    }
  }
  return file_internal::SealTemporary(to, sealed);
}

Status CopyFileAtomically(std::string_view from, std::string_view to) {
  FileSource source;
  if (Status s = source.Open(from); !s.ok()) return s;
  AtomicFileWriter writer;
  // A write failure is kept by the writer and returned by Commit; a read failure returns early,
  // and the writer's destructor abandons the temporary file, leaving `to` as it was.
  if (Status s = writer.Open(to); !s.ok()) return s;
  std::unique_ptr<char[]> block(new char[kFileBlockBytes]);
  for (;;) {
    size_t got = 0;
    if (Status s = source.Read(block.get(), kFileBlockBytes, &got); !s.ok()) return s;
    if (got == 0) break;
    writer.Write(std::string_view(block.get(), got));
  }
  return writer.Commit();
}

}  // namespace survey

// Files in fixed blocks: lines read through one reusable block, bytes written through one
// reusable block into a temporary file that replaces its target atomically. A conversion
// holds a few blocks, whatever the size of the files it reads and writes.
#ifndef SURVEY_COMMON_FILE_BLOCKS_H_
#define SURVEY_COMMON_FILE_BLOCKS_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "common/file_primitives.h"
#include "common/status.h"

namespace survey {

// The size of one block read from or written to a file.
inline constexpr size_t kFileBlockBytes = size_t{64} << 10;

// Where bytes come from, a block at a time.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `capacity` bytes into `buffer` and sets `*got`; 0 means the end. Fails
  // with the reason when the bytes cannot be read.
  virtual Status Read(char* buffer, size_t capacity, size_t* got) = 0;
};

// The bytes of a text in memory, handed out at most `chunk` bytes at a time.
class TextSource : public ByteSource {
 public:
  explicit TextSource(std::string_view text, size_t chunk = SIZE_MAX)
      : text_(text), chunk_(chunk == 0 ? 1 : chunk) {}
  Status Read(char* buffer, size_t capacity, size_t* got) override;

 private:
  std::string_view text_;
  size_t chunk_;
};

// The bytes of a file, read in the order they stand. Closed when destroyed.
class FileSource : public ByteSource {
 public:
  FileSource() = default;
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  // Opens the file at `path` (UTF-8) for reading. Fails, naming the file, when it cannot
  // be opened or is a folder.
  Status Open(std::string_view path);
  Status Read(char* buffer, size_t capacity, size_t* got) override;
  // Goes back to the start of the file, to read it again. Fails for what cannot go back
  // (a pipe).
  Status Rewind();
  void Close();

 private:
  std::string path_;
  int fd_ = -1;
};

// The lines of a source, one at a time, as LineScanner splits a text: a line ends at CR LF,
// at a lone LF or at a lone CR, and a line end at the very end does not start another line.
// A line is held in the reader's block; a line longer than the block makes the block grow
// to hold it, up to `max_line_bytes`: a longer line is a failure of the source `label`.
class LineReader {
 public:
  explicit LineReader(ByteSource* source, size_t block_bytes = kFileBlockBytes,
                      std::string_view label = {}, size_t max_line_bytes = kMaxTextFileBytes);
  LineReader(ByteSource* source, std::string_view label)
      : LineReader(source, kFileBlockBytes, label) {}

  // Sets `*line` to the next line, without its line end; it stays valid until the next
  // call. Returns false when no line is left or the source failed (status() says which).
  bool Next(std::string_view* line);

  // The failure of the source, if any.
  const Status& status() const { return status_; }
  // The number of lines handed out so far.
  int64_t lines() const { return lines_; }

 private:
  // Reads more bytes behind those not yet handed out; false at the end or on failure.
  bool Fill();

  ByteSource* source_;
  std::string label_;
  size_t max_line_bytes_;
  std::unique_ptr<char[]> block_;
  size_t capacity_;
  size_t begin_ = 0;  // the first byte not yet handed out
  size_t end_ = 0;    // the end of the bytes read
  bool at_end_ = false;
  bool skip_lf_ = false;  // the last line ended in a CR at the end of the bytes read
  int64_t lines_ = 0;
  Status status_;
};

// Where bytes go, a block at a time. A sink keeps its first failure itself.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  // No more bytes are to come, as far as the writer knows: a sink that writes a file may
  // start putting it on disk. Bytes written after it are still taken.
  virtual void Finish() {}
};

// Appends the bytes to a text.
class TextSink : public ByteSink {
 public:
  explicit TextSink(std::string* text) : text_(text) {}
  void Write(std::string_view bytes) override { text_->append(bytes); }

 private:
  std::string* text_;
};

// Drops the bytes: for a run whose output can no longer be written but whose input is
// still checked to its end.
class NullSink : public ByteSink {
 public:
  void Write(std::string_view) override {}
};

// Gathers small pieces into one block and hands each full block to a sink.
class BlockWriter {
 public:
  explicit BlockWriter(ByteSink* sink, size_t block_bytes = kFileBlockBytes);
  ~BlockWriter();  // hands over what is left (Flush)
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  // Room for `count` bytes (at most the block size), for the caller to fill at once.
  char* Extend(size_t count) {
    if (count > capacity_ - size_) Flush();
    char* start = block_.get() + size_;
    size_ += count;
    return start;
  }
  void Append(std::string_view bytes) {
    if (bytes.size() <= capacity_ - size_) {
      if (!bytes.empty())
        std::char_traits<char>::copy(block_.get() + size_, bytes.data(), bytes.size());
      size_ += bytes.size();
      return;
    }
    AppendLong(bytes);
  }
  // `line` and CR LF.
  void AppendLine(std::string_view line) {
    Append(line);
    Append("\r\n");
  }
  void PushBack(char c) { *Extend(1) = c; }
  // Hands the bytes gathered so far to the sink.
  void Flush();
  // Flush, and tells the sink that these were the last bytes (ByteSink::Finish).
  void Finish() {
    Flush();
    sink_->Finish();
  }
  size_t block_bytes() const { return capacity_; }

 private:
  void AppendLong(std::string_view bytes);

  ByteSink* sink_;
  std::unique_ptr<char[]> block_;
  size_t capacity_;
  size_t size_ = 0;
};

// Writes a file that replaces `path` atomically when it is complete: the bytes go into a
// temporary file in the same folder, which Commit flushes to disk and renames over `path`.
// A failure leaves the earlier file as it was and no temporary file behind. A new file gets
// the usual permissions, a replaced one keeps its own; a file the user may not write (a
// read-only file) is not replaced.
//
// With `keep_backup`, an existing file at `path` whose bytes differ from those written is
// kept under NextBackupPath(path), a name nothing has, once the new file is in place; no
// earlier copy is ever replaced. The earlier bytes are compared block by block while the new
// ones are written.
class AtomicFileWriter : public ByteSink {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter() override;  // Abandon() unless committed
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Creates the temporary file for `path` (UTF-8). A failure is also kept: writes are then
  // dropped and Commit returns it.
  Status Open(std::string_view path, bool keep_backup = false);
  // Writes the bytes into the temporary file; a failure is kept for Commit.
  void Write(std::string_view bytes) override;
  // The bytes are all written: a large file starts going to disk now, and Commit waits
  // for that (file_internal::MarkTemporaryComplete).
  void Finish() override;
  // Replaces `path` with the bytes written. With keep_backup, `*backup_path` (if given) is
  // set to the copy kept of the earlier file, or emptied. Fails, with nothing replaced, on
  // the first failure of Open or Write, when the earlier file cannot be read or its copy
  // cannot be written, and when the temporary file cannot be flushed or renamed.
  Status Commit(std::string* backup_path = nullptr);
  // Closes and removes the temporary file; `path` stays as it was.
  void Abandon();

 private:
  void Fail(Status status);
  void CompareEarlier(std::string_view bytes);
  Status KeepEarlierCopy(file_internal::TemporaryFile* copy);

  std::string path_;
  file_internal::TemporaryFile temporary_;
  bool open_ = false;
  Status failure_;
  // keep_backup: the earlier file, open for the comparison, and whether it differs.
  bool keep_backup_ = false;
  bool earlier_exists_ = false;
  bool differs_ = false;
  Status earlier_failure_;
  FileSource earlier_;
  std::unique_ptr<char[]> compare_;
  std::string backup_path_;  // where the copy of the earlier file goes
};

// Replaces `to` atomically with a copy of the file `from`, a block at a time.
Status CopyFileAtomically(std::string_view from, std::string_view to);

// Copies the file `from` into a new temporary file beside `to`, a block at a time, and seals
// it (file_internal::SealTemporary) without placing it: `*sealed` is then ready for
// file_internal::PlaceTemporary. On failure nothing is left behind.
Status CopyToSealedTemporary(std::string_view from, std::string_view to,
                             file_internal::TemporaryFile* sealed);

}  // namespace survey

#endif  // SURVEY_COMMON_FILE_BLOCKS_H_

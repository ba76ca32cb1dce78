// Tests of reading lines and writing bytes a block at a time, and of the atomic replacement
// with its .bak copy, wherever the reads and blocks happen to end.
#include "common/file_blocks.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "common/backup_file.h"
#include "common/text_file.h"
#include "support/test_files.h"

namespace survey {
namespace {

namespace fs = std::filesystem;
using ::survey::testing::ListFolder;
using ::survey::testing::ReadBytes;
using ::survey::testing::TempDir;
using ::survey::testing::WriteBytes;

std::vector<std::string> ReadAllLines(std::string_view text, size_t chunk, size_t block) {
  TextSource source(text, chunk);
  LineReader reader(&source, block);
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.Next(&line)) lines.emplace_back(line);
  EXPECT_TRUE(reader.status().ok());
  EXPECT_EQ(reader.lines(), static_cast<int64_t>(lines.size()));
  return lines;
}

// Lines split as in a whole text, whatever the sizes of the reads and of the block: a CR LF
// cut between two reads is one line end, a CR at the very end ends the last line, a line
// longer than the block is whole.
TEST(LineReaderTest, SplitsAsTheWholeTextWhereverReadsAndBlocksEnd) {
  const std::string long_line(300, 'x');
  const std::vector<std::string> texts = {
      "",
      "a",
      "a\r\n",
      "a\r\nb",
      "a\r\n\r\nb\r\n",
      "a\rb\nc\r\n\nd\r",
      "\r\r\n\n\r",
      "\x8D\x59\x8D\x5C\r\n\x95\x5C\x82\xA0\r\n",  // trail bytes 0x5C and 0x59
      long_line + "\r\n" + long_line + "\r" + long_line,
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(::testing::PrintToString(text.substr(0, 40)));
    std::vector<std::string> expected;
    for (std::string_view line : SplitLines(text)) expected.emplace_back(line);
    for (size_t chunk : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, SIZE_MAX}) {
      for (size_t block : {size_t{1}, size_t{2}, size_t{5}, size_t{64}, kFileBlockBytes}) {
        SCOPED_TRACE(std::to_string(chunk) + " " + std::to_string(block));
        EXPECT_EQ(ReadAllLines(text, chunk, block), expected);
      }
    }
  }
}

// A line longer than the longest taken is a failure, not a block as large as the file.
TEST(LineReaderTest, ALineLongerThanTheLongestTakenFails) {
  const std::string text = "short\r\n" + std::string(100, 'x') + "\r\nlast\r\n";
  TextSource source(text, 7);
  LineReader reader(&source, 8, "in.Xyz", 64);
  std::string_view line;
  ASSERT_TRUE(reader.Next(&line));
  EXPECT_EQ(line, "short");
  EXPECT_FALSE(reader.Next(&line));
  EXPECT_EQ(reader.status().reason(),
            "in.Xyz: 読めません: 64 バイトを超える行があります（行の区切りのないファイルです）");
  // A line of exactly that many bytes is taken.
  const std::string longest = std::string(64, 'y') + "\r\n";
  TextSource exact(longest, 5);
  LineReader exact_reader(&exact, 8, "in.Xyz", 64);
  ASSERT_TRUE(exact_reader.Next(&line));
  EXPECT_EQ(line, std::string(64, 'y'));
  EXPECT_FALSE(exact_reader.Next(&line));
  EXPECT_TRUE(exact_reader.status().ok());
}

// A source that fails after its first bytes.
class FailingSource : public ByteSource {
 public:
  Status Read(char* buffer, size_t capacity, size_t* got) override {
    if (served_) return Status::Error("in.Xyz: 読めません: 入出力エラーが起きました");
    served_ = true;
    const std::string_view first = "a\r\nb";
    *got = std::min(capacity, first.size());
    first.copy(buffer, *got);
    return Status::Ok();
  }

 private:
  bool served_ = false;
};

TEST(LineReaderTest, AReadFailureEndsTheLinesWithItsReason) {
  FailingSource source;
  LineReader reader(&source);
  std::string_view line;
  ASSERT_TRUE(reader.Next(&line));
  EXPECT_EQ(line, "a");
  EXPECT_FALSE(reader.Next(&line));  // "b" is not a whole line: the rest could not be read
  EXPECT_EQ(reader.status().reason(), "in.Xyz: 読めません: 入出力エラーが起きました");
}

// Writes `data` to `path` through the writer in pieces of `piece` bytes.
Status WriteInPieces(const std::string& path, const std::string& data, size_t piece,
                     std::string* backup_path) {
  AtomicFileWriter writer;
  (void)writer.Open(path, /*keep_backup=*/true);
  for (size_t at = 0; at < data.size(); at += piece) writer.Write(data.substr(at, piece));
  return writer.Commit(backup_path);
}

// The earlier file is compared block by block with the bytes written: a copy is kept when
// it differs anywhere (first block, last byte, longer, shorter), and only then.
TEST(AtomicFileWriterTest, KeepsTheEarlierFileWhenItDiffersAnywhere) {
  std::string data;
  for (int i = 0; data.size() < 3 * kFileBlockBytes + 123; ++i) {
    data += "line " + std::to_string(i) + "\r\n";
  }
  std::string last_byte = data;
  last_byte.back() = 'x';
  std::string first_byte = data;
  first_byte.front() = 'L';
  const struct {
    const char* name;
    std::string earlier;
    bool kept;
  } kCases[] = {
      {"the same bytes", data, false},
      {"another last byte", last_byte, true},
      {"another first byte", first_byte, true},
      {"one byte longer", data + "x", true},
      {"one byte shorter", data.substr(0, data.size() - 1), true},
      {"one block shorter", data.substr(0, data.size() - kFileBlockBytes), true},
      {"empty", "", true},
  };
  for (const auto& c : kCases) {
    for (const size_t piece : {size_t{1000}, kFileBlockBytes, data.size()}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(piece));
      TempDir dir;
      const std::string path = dir.File("out.txt");
      WriteBytes(path, c.earlier);
      std::string backup_path = "stale";
      ASSERT_TRUE(WriteInPieces(path, data, piece, &backup_path).ok());
      EXPECT_TRUE(ReadBytes(path) == data);
      if (c.kept) {
        EXPECT_EQ(backup_path, dir.File("out.txt.bak"));
        EXPECT_TRUE(ReadBytes(dir.File("out.txt.bak")) == c.earlier);
      } else {
        EXPECT_EQ(backup_path, "");
        EXPECT_FALSE(fs::exists(dir.File("out.txt.bak")));
      }
    }
  }
}

// An output of several megabytes, handed to the disk while it is written, is whole whatever
// the pieces it comes in, and one writer used again starts its next file afresh.
TEST(AtomicFileWriterTest, AnOutputOfSeveralMegabytesIsWhole) {
  using file_internal::kWriteBehindBytes;
  std::string data(2 * kWriteBehindBytes + kFileBlockBytes + 77, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>((i * 131) >> 3);
  TempDir dir;
  const std::string path = dir.File("out.txt");
  for (const size_t piece : {size_t{1000}, kWriteBehindBytes - 1, kWriteBehindBytes + 1}) {
    SCOPED_TRACE(piece);
    std::string backup_path = "stale";
    ASSERT_TRUE(WriteInPieces(path, data, piece, &backup_path).ok());
    EXPECT_TRUE(ReadBytes(path) == data);
    EXPECT_EQ(backup_path, "");  // the same bytes again
  }
  AtomicFileWriter writer;
  for (const std::string& text : {data.substr(kWriteBehindBytes - 3), data}) {
    ASSERT_TRUE(writer.Open(path).ok());
    writer.Write(text);
    ASSERT_TRUE(writer.Commit().ok());
    EXPECT_TRUE(ReadBytes(path) == text);
  }
  // Told that the bytes are all written, the writer starts the last flush early; bytes that
  // come after all the same, and a second Finish, change nothing of the file.
  for (const size_t finish_at : {data.size(), kWriteBehindBytes + 5, size_t{10}}) {
    SCOPED_TRACE(finish_at);
    ASSERT_TRUE(writer.Open(path).ok());
    writer.Write(std::string_view(data).substr(0, finish_at));
    writer.Finish();
    writer.Write(std::string_view(data).substr(finish_at));
    writer.Finish();
    ASSERT_TRUE(writer.Commit().ok());
    EXPECT_TRUE(ReadBytes(path) == data);
  }
  EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"out.txt"});
}

#if defined(__linux__)
// A flush that fails in the background while the file is still being written fails the
// seal, even when nothing is left for the seal's own flush: the failure is not lost.
TEST(TemporaryFileTest, AFlushThatFailedInTheBackgroundFailsTheSeal) {
  using namespace file_internal;
  TemporaryFile file;
  file.fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);  // flushing it fails (EINVAL)
  ASSERT_GE(file.fd, 0);
  ASSERT_EQ(WriteTemporary(&file, std::string(kWriteBehindBytes, 'x')), 0);
  ASSERT_EQ(WriteTemporary(&file, "last"), 0);
  MarkTemporaryComplete(&file);
  const Status sealed = SealTemporary("out.txt", &file);
  EXPECT_EQ(sealed.reason(), "out.txt: 書き込めません: " + SystemErrorText(EINVAL));
  EXPECT_EQ(file.fd, -1);
  EXPECT_EQ(file.flusher, nullptr);
}

// The file a replacement takes the place of is held without being opened for reading, so a
// named pipe there is replaced at once instead of waiting for a writer.
TEST(AtomicFileWriterTest, ReplacesANamedPipeWithoutWaitingOnIt) {
  TempDir dir;
  const std::string path = dir.File("out.txt");
  ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
  AtomicFileWriter writer;
  ASSERT_TRUE(writer.Open(path).ok());
  writer.Write("new\r\n");
  ASSERT_TRUE(writer.Commit().ok());
  EXPECT_EQ(ReadBytes(path), "new\r\n");
}
#endif

// A run that stops after writing blocks leaves the earlier file and no temporary file.
TEST(AtomicFileWriterTest, AnAbandonedWriteLeavesTheEarlierFileAndNoTemporary) {
  TempDir dir;
  const std::string path = dir.File("out.txt");
  WriteBytes(path, "earlier\r\n");
  {
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(path, /*keep_backup=*/true).ok());
    writer.Write(std::string(3 * kFileBlockBytes, 'x'));
    // Destroyed without Commit: abandoned.
  }
  EXPECT_EQ(ReadBytes(path), "earlier\r\n");
  EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"out.txt"});
  {
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(path).ok());
    writer.Write("new\r\n");
    writer.Abandon();
    EXPECT_FALSE(writer.Commit().ok());  // nothing left to commit
  }
  EXPECT_EQ(ReadBytes(path), "earlier\r\n");
  EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"out.txt"});
}

// A failure to create the temporary file is told by Commit, after the bytes were offered.
TEST(AtomicFileWriterTest, AFolderThatDoesNotExistFailsAtCommit) {
  TempDir dir;
  const std::string path = dir.File("missing/out.txt");
  AtomicFileWriter writer;
  EXPECT_FALSE(writer.Open(path).ok());
  writer.Write("dropped\r\n");
  const Status status = writer.Commit();
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.reason(), path + ": 書き込めません: ファイルまたはフォルダーがありません");
  EXPECT_TRUE(ListFolder(dir.path()).empty());
}

TEST(CopyFileAtomicallyTest, CopiesEveryBlock) {
  TempDir dir;
  std::string data(2 * kFileBlockBytes + 5, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
  WriteBytes(dir.File("a"), data);
  WriteBytes(dir.File("b"), "older");
  ASSERT_TRUE(CopyFileAtomically(dir.File("a"), dir.File("b")).ok());
  EXPECT_TRUE(ReadBytes(dir.File("b")) == data);
  EXPECT_EQ(ListFolder(dir.path()), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace survey

// The benchmark inputs: point files with polyline runs and field CSVs with Japanese text.
#include "bench_inputs.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "common/point_file.h"
#include "support/point_file_support.h"

namespace survey::bench {

namespace {

// Code page 932 words used for names and remarks.
constexpr std::string_view kStake = "\x8d\x59";                     // 杭
constexpr std::string_view kBoundary = "\x8b\xab\x8a\x45";          // 境界
constexpr std::string_view kBenchMark = "\x82\x61\x82\x6c";         // ＢＭ
constexpr std::string_view kTraverse = "\x91\xbd\x8a\x70\x93\x5f";  // 多角点
constexpr std::array<std::string_view, 4> kNamePrefixes = {kStake, kBoundary, kBenchMark,
                                                           kTraverse};
constexpr std::array<std::string_view, 7> kRemarks = {
    "\x83\x52\x83\x93\x83\x4e\x83\x8a\x81\x5b\x83\x67\x8d\x59",  // コンクリート杭
    "\x8b\xe0\x91\xae\x95\x65",                                  // 金属鋲
    "\x95\x5c\x8e\xa6\x8d\x59",                                  // 表示杭 (trail byte 0x5C)
    "\x8a\xee\x8f\x80\x93\x5f",                                  // 基準点
    "\x93\xb9\x98\x48\x92\x86\x90\x53",                          // 道路中心
    "\x97\x70\x92\x6e\x8b\xab\x8a\x45",                          // 用地境界
    "\x88\xf8\x8f\xc6\x93\x5f",                                  // 引照点
};
constexpr std::string_view kQuotedRemark = "\x83\x76\x83\x89\x8d\x59,\x90\xd4";  // プラ杭,赤

// A small linear congruential generator: the same numbers on every machine.
class Numbers {
 public:
  // Advances the 64-bit state by a multiply and add that wrap modulo 2^64, then returns bits 33 to
  // 63 of the new state, so every result is below 2^31.
  uint32_t Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(state_ >> 33);
  }

 private:
  // Every Numbers starts from this seed, so each call to MakePointFile or MakeFieldCsv draws the
  // same sequence.
  uint64_t state_ = 20240601;
};

// A signed decimal text with `decimals` places, around `base`.
std::string Decimal(Numbers& numbers, int64_t base, int decimals) {
  int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // The value is base scaled up plus an offset in [0, 5000 × scale); with base -12000 and 3
  // decimals it falls in [-12000000, -7000001].
  const int64_t value = base * scale + static_cast<int64_t>(numbers.Next() % (5000 * scale));
  const int64_t whole = value / scale;
  int64_t fraction = value % scale;
  // Division truncates toward zero, so a negative value leaves a negative remainder; the sign
  // belongs to the whole part alone.
  if (fraction < 0) fraction = -fraction;
  char text[48];
  // A value such as -500 with scale 1000 has whole part 0, which prints no sign, so "-" is added
  // to give "-0.500"; %0*lld pads the fraction to `decimals` digits.
  std::snprintf(text, sizeof(text), "%s%lld.%0*lld", (value < 0 && whole == 0) ? "-" : "",
                static_cast<long long>(whole), decimals, static_cast<long long>(fraction));
  return text;
}

std::string Name(int32_t row) {
  // The prefix cycles through the four names by row, then the row number follows, as in prefix +
  // "12".
  std::string name(kNamePrefixes[static_cast<size_t>(row) % kNamePrefixes.size()]);
  name += std::to_string(row);
  return name;
}

std::string LineCode(int32_t line_type) {
  char text[8];
  // The line type takes two digits, then "01": type 31 gives "3101".
  std::snprintf(text, sizeof(text), "%02d01", static_cast<int>(line_type));
  return text;
}

}  // namespace

Status MakePointFile(int32_t rows, int32_t runs, std::string* data) {
  PointTable table;
  if (Status status = table.Resize(rows); !status.ok()) return status;
  constexpr int32_t kSinglesPerBlock = 3;
  // With 27000 rows and 2700 runs a block is 10 rows: 7 in the run, then 3 singles; with no runs
  // every row is single.
  const int32_t block = runs > 0 ? rows / runs : 0;
  const int32_t run_length = block - kSinglesPerBlock;
  if (runs > 0 && run_length < 2) {
    return Status::Error("bench inputs: too many runs for the rows");
  }
  Numbers numbers;
  for (int32_t r = 1; r <= rows; ++r) {
    const int32_t i = r - 1;
    // Rows past runs × block get an index of at least `runs` and become trailing singles, as rows
    // 27001 to 27366 do in the cap file.
    const int32_t block_index = block > 0 ? i / block : runs;
    const bool in_run = block_index < runs && i % block < run_length;
    PointRecord& record = table.row(r).record;
    record.name = Name(r);
    record.x = Decimal(numbers, -12000, 3);
    record.y = Decimal(numbers, 23000, 3);
    record.z = Decimal(numbers, 10, 3);
    record.code = in_run ? LineCode(31 + block_index % 69) : "0101";
    record.remark = kRemarks[numbers.Next() % kRemarks.size()];
  }
  // Records are formatted into their fixed-width lines before the lines are joined.
  if (Status status = FormatPointRecords(1, rows, &table); !status.ok()) return status;
  *data = JoinRowLines(table, 1, rows);
  return Status::Ok();
}

std::string MakeFieldCsv(int32_t rows) {
  Numbers numbers;
  std::string out;
  out.reserve(static_cast<size_t>(rows) * 80);
  for (int32_t r = 1; r <= rows; ++r) {
    out += Name(r);
    out += ',';
    out += Decimal(numbers, -12000, 4);
    out += ',';
    out += Decimal(numbers, 23000, 4);
    out += ',';
    out += Decimal(numbers, 10, 3);
    out += ',';
    // Rows ending in 0 to 6 share the line code of their group of ten; rows ending in 7, 8 and 9
    // are single points.
    out += r % 10 < 7 ? LineCode(31 + (r / 10) % 69) : std::string("0101");
    out += ',';
    // Each row ending in 9 carries the quoted remark that holds a comma.
    if (r % 10 == 9) {
      out += '"';
      out += kQuotedRemark;
      out += '"';
    } else {
      out += kRemarks[numbers.Next() % kRemarks.size()];
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace survey::bench

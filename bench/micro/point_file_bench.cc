// Micro-benchmarks of the point-file hot loops: splitting lines into records and
// formatting records into lines, over a file of 32 766 rows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench_inputs.h"
#include "common/point_file.h"
#include "support/point_file_support.h"

namespace survey::bench {
namespace {

constexpr int32_t kRows = kMaxRows;

const std::string& PointData() {
  static const std::string* const data = [] {
    auto* made = new std::string;
    if (!MakePointFile(kRows, 3000, made).ok()) std::abort();
    return made;
  }();
  return *data;
}

// ReadPointLines: one pass over the whole file, every line split into its six fields.
void BM_ReadPointLines(benchmark::State& state) {
  const std::string& data = PointData();
  for (auto _ : state) {
    PointTable table;
    if (!ReadPointLines(data, "bench.Xyz", 1, kRows, &table).ok()) {
      state.SkipWithError("ReadPointLines failed");
      return;
    }
    benchmark::DoNotOptimize(table.row(kRows).record.remark.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_ReadPointLines)->Unit(benchmark::kMillisecond);

// ReadPointLines into a table that already holds the rows (buffers reused).
void BM_ReadPointLinesReused(benchmark::State& state) {
  const std::string& data = PointData();
  PointTable table;
  for (auto _ : state) {
    if (!ReadPointLines(data, "bench.Xyz", 1, kRows, &table).ok()) {
      state.SkipWithError("ReadPointLines failed");
      return;
    }
    benchmark::DoNotOptimize(table.row(kRows).record.remark.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_ReadPointLinesReused)->Unit(benchmark::kMillisecond);

// FormatPointRecords: every record of the table formatted into its fixed-width line.
void BM_FormatPointRecords(benchmark::State& state) {
  PointTable table;
  if (!ReadPointLines(PointData(), "bench.Xyz", 1, kRows, &table).ok()) {
    state.SkipWithError("ReadPointLines failed");
    return;
  }
  for (auto _ : state) {
    if (!FormatPointRecords(1, kRows, &table).ok()) {
      state.SkipWithError("FormatPointRecords failed");
      return;
    }
    benchmark::DoNotOptimize(table.row(kRows).line.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FormatPointRecords)->Unit(benchmark::kMillisecond);

// JoinRowLines: the lines of the table joined with CR LF, as the writers do.
void BM_JoinRowLines(benchmark::State& state) {
  PointTable table;
  if (!ReadPointLines(PointData(), "bench.Xyz", 1, kRows, &table).ok()) {
    state.SkipWithError("ReadPointLines failed");
    return;
  }
  for (auto _ : state) {
    std::string text = JoinRowLines(table, 1, kRows);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_JoinRowLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace survey::bench

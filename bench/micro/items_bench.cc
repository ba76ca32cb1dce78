// Micro-benchmark of free-format item reading over a field CSV of 32 766 rows.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench_inputs.h"
#include "common/items.h"
#include "common/point_file.h"

namespace survey::bench {
namespace {

// ItemReader: every item of the CSV read in turn (six a row, some quoted).
void BM_ItemReader(benchmark::State& state) {
  const std::string data = MakeFieldCsv(kMaxRows);
  int64_t items = 0;
  for (auto _ : state) {
    ItemReader reader(data);
    std::string_view item;
    while (reader.Next(&item)) {
      benchmark::DoNotOptimize(item.data());
      ++items;
    }
  }
  state.SetItemsProcessed(items);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_ItemReader)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace survey::bench

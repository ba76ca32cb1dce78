// What only the tests use of the outside programs' files.
#include "support/outside_files_support.h"

#include <string>
#include <vector>

#include "common/paths.h"
#include "common/text_file.h"

namespace survey {
namespace {

// A failed write returns the reason prefixed with path; success returns the writer's status
// unchanged.
Status WriteLinesTo(const std::string& path, const std::vector<std::string>& lines) {
  Status status = WriteFileAtomically(path, LinesAsFile(lines));
  if (!status.ok()) return Status::Error(path + ": 書き込めません（" + status.reason() + "）");
  return status;
}

}  // namespace

// Writes jwf's lines only after PlaceLayerNames succeeds. Its error is returned as it is, without
// the path prefix that write errors get.
Status WriteLayerNames(std::string_view jw_cad_folder, std::string_view layer_group_no,
                       const LayerNameValues& values, JwfLines* jwf) {
  const std::string path = JoinPath(jw_cad_folder, kJwfFileName);
  Status status = PlaceLayerNames(path, layer_group_no, values, jwf);
  if (!status.ok()) return status;
  return WriteLinesTo(path, jwf->lines);
}

// Uses the same order as WriteLayerNames: the placement on cfg must succeed before its lines
// replace the configuration file.
Status WriteUtilConfig(std::string_view p_util_w_folder, const UtilConfigValues& values,
                       CfgLines* cfg) {
  const std::string path = JoinPath(p_util_w_folder, kUtilConfigFileName);
  Status status = PlaceUtilConfig(path, values, cfg);
  if (!status.ok()) return status;
  return WriteLinesTo(path, cfg->lines);
}

// The converter line is placed according to pfox_mode before the batch's lines are written
// atomically.
Status WriteInputBatch(std::string_view p_util_w_folder, int16_t pfox_mode, BatchLines* batch,
                       std::string_view converter_line) {
  const std::string path = JoinPath(p_util_w_folder, kInputBatchFileName);
  Status status = PlaceConverterLine(path, pfox_mode, batch, converter_line);
  if (!status.ok()) return status;
  return WriteLinesTo(path, batch->lines);
}

}  // namespace survey

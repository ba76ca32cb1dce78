/*
 * Runs ConvertZobrinLines over in-memory text, read through a TextSource in `chunk`-byte pieces
 * and a LineReader in `block`-sized blocks; the output goes to a local string, which is appended
 * to `out` only after the writer's scope has closed and only on success.
 */
#include "support/zobrin_text_support.h"

#include "common/file_blocks.h"

namespace survey {

Status BuildZobrinText(std::string_view data, std::string_view label, bool polylines,
                       const std::array<std::string, 100>& line_type_layers, std::string* out,
                       std::vector<CutCode>* cut_codes, size_t chunk, size_t block) {
  TextSource source(data, chunk);
  LineReader lines(&source, block, label);
  std::string text;
  TextSink sink(&text);
  Status status;
  {
    BlockWriter writer(&sink, block);
    status = ConvertZobrinLines(&lines, label, polylines, line_type_layers, &writer, cut_codes);
  }
  if (status.ok()) out->append(text);
  return status;
}

}  // namespace survey

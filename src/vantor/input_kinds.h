// Vantor's inputs as one table, a row for each kind of file it converts: which files are
// of the kind, how the run reads one and names what it writes, and how the file chooser's
// preview reads it. The run, the preview, the chooser's list, the drop check and the usage
// text all read this table, so that a new kind of input is a reader and a row.
#ifndef SURVEY_VANTOR_INPUT_KINDS_H_
#define SURVEY_VANTOR_INPUT_KINDS_H_

#include <string>
#include <string_view>
#include <vector>

#include "common/file_blocks.h"
#include "common/reading_report.h"
#include "common/status.h"
#include "vantor/menu_naming.h"
#include "vantor/vantor_settings.h"

namespace survey {

// Converts the file `input` (named `label` in failure reasons, read from its start) by
// `settings`, the output written to `out` as it is made (on failure what was written is to
// be dropped). A reader tells every failing line at once (report->failures, returned as
// FailureList::ToStatus) and adds to report->changes every value it wrote otherwise than it
// stood (the run shows them as warnings).
using InputConverter = Status (*)(FileSource* input, std::string_view label,
                                  const VantorSettings& settings, BlockWriter* out,
                                  ReadingReport* report);

// Names the output for the file `source_path` (UTF-8) by `settings`: sets name->path, or
// name->message and name->reason when a naming message ends the run. Fails when no name
// can be made.
using OutputNamer = Status (*)(const VantorSettings& settings, std::string_view source_path,
                               OutputName* name);

// The point-file text the preview of a file shows, from the file's bytes `data` (named
// `label` in failure reasons) read by `settings`. Reads nothing else.
using PreviewReader = Status (*)(std::string_view data, std::string_view label,
                                 const VantorSettings& settings, std::string* point_text);

// One kind of input.
struct VantorInputKind {
  // How reasons name the kind's files (UTF-8): "座標ファイル（.Xyz）".
  std::string_view what;
  // The extensions that make a file one of this kind (compared in any case,
  // HasDropExtension): the files a drop onto the launcher or the program's icon converts.
  // The first is the one the usage text shows.
  std::vector<std::string> extensions;
  // True for the one kind a file is of when it has none of the table's extensions: the
  // run converts it as this kind, and the file chooser lists every file.
  bool takes_other_files = false;
  InputConverter convert = nullptr;
  OutputNamer name_output = nullptr;
  PreviewReader preview = nullptr;
};

// The table, in the order reasons name the kinds: the point file (".Xyz", converted back
// into a CSV beside it), then the field CSV (".csv", and the ".DAT" field data that menu-file
// naming takes; a file of any other extension is read as a CSV too), converted into a point
// file named by NamingMode, then the SIMA file (".sim"), converted into a point file named as
// a CSV's. The point file goes back into a SIMA file instead of a CSV when CsvExtension is
// ".sim".
const std::vector<VantorInputKind>& VantorInputKinds();

// The kind of the file at `path` (UTF-8): the row that lists its extension, else the one
// that takes other files.
const VantorInputKind& VantorInputKindOf(std::string_view path);

// The extensions of every kind, in table order: the files a drop converts.
std::vector<std::string> VantorDropExtensions();

// The reason a dropped file with none of those extensions is not converted: the kinds
// named in table order, as in "座標ファイル（.Xyz）でも CSV ファイル（…）でもありません".
std::string VantorDropRefusal();

// The file chooser's list pattern: "" (every file) when a kind takes other files, "*" and
// the extension when the table names one extension only, else "" (the list takes one
// pattern).
std::string VantorChooserPattern();

// How Vantor is started with an input: "Vantor <ファイル.csv | ファイル.Xyz | ファイル.sim>", the
// kind that takes other files first, then the others in table order, each shown by its first
// extension.
std::string VantorUsage();

}  // namespace survey

#endif  // SURVEY_VANTOR_INPUT_KINDS_H_

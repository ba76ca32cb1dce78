// Reading and writing the LAYNAM line of Jw_win.jwf, the keys of S_Util.cfg and the
// converter line of XYZ_IN.BAT, every other line passing through byte for byte.
#include "zobrin/outside_files.h"

#include <utility>

#include "common/codepage.h"
#include "common/items.h"
#include "common/paths.h"
#include "common/settings_text.h"
#include "common/sjis.h"
#include "common/text_file.h"

namespace survey {

namespace {

constexpr std::string_view kLaynam0Heading = "LAYNAM_0 =";
constexpr std::string_view kInputTextKey = "inxytxt=";
constexpr int kLaynamFieldCount = 1 + kLayerCount;  // group name, then 16 layer names

// Key texts and the comments written after the values, code page 932 bytes. The
// comments read (in Unicode):
//   bplno  9 spaces, "境界点（実点・円）のﾚｲﾔ"                      32 bytes
//   pnlno  9 spaces, "測点名のﾚｲﾔ"                                  20 bytes
//   zzlno  9 spaces, "Ｚ座標のﾚｲﾔ" (full-width Ｚ)                  20 bytes
//   bp___  9 spaces, "実点", 20 spaces, "0:無 1:有"                 42 bytes
//   bnc__  9 spaces, "測点名", 18 spaces, "0:無 1:有"               42 bytes
//   zzc__  9 spaces, "Z座標" (plain Z), 19 spaces, "0:無 1:有"      42 bytes
// "ﾚｲﾔ" is half-width katakana; "0:無 1:有" starts at byte 34 of each switch comment.
struct CfgKeyInfo {
  std::string_view key;
  std::string_view comment;
};
constexpr CfgKeyInfo kCfgKeys[kCfgKeyCount] = {
    {"bplno=",
     "         \x8B\xAB\x8A"
     "E\x93_\x81i\x8E\xC0\x93_\x81"
     "E\x89~\x81j\x82\xCC\xDA\xB2\xD4"},
    {"pnlno=", "         \x91\xAA\x93_\x96\xBC\x82\xCC\xDA\xB2\xD4"},
    {"zzlno=", "         \x82y\x8D\xC0\x95W\x82\xCC\xDA\xB2\xD4"},
    {"bp___=", "         \x8E\xC0\x93_                    0:\x96\xB3 1:\x97L"},
    {"bnc__=", "         \x91\xAA\x93_\x96\xBC                  0:\x96\xB3 1:\x97L"},
    {"zzc__=", "         Z\x8D\xC0\x95W                   0:\x96\xB3 1:\x97L"},
};

// Reads the lines of the file at `path`. Fails when the file cannot be read or holds
// no line.
Status ReadLines(const std::string& path, std::vector<std::string>* lines) {
  std::string data;
  Status status = ReadWholeFile(path, &data);
  if (!status.ok()) return status;
  std::vector<std::string_view> views = SplitLines(data);
  if (views.empty()) return Status::Error(path + ": the file holds no line");
  lines->assign(views.begin(), views.end());
  return Status::Ok();
}

Status WriteLinesTo(const std::string& path, const std::vector<std::string>& lines) {
  return WriteFileAtomically(path, JoinLinesCrLf(lines));
}

// The heading "LAYNAM_" g " =" of a layer digit g.
std::string LaynamHeading(std::string_view group_no) {
  std::string heading = "LAYNAM_";
  heading.append(group_no);
  heading.append(" =");
  return heading;
}

// 0-based index of the last line containing `needle` at a character boundary.
std::optional<size_t> LastLineWith(const std::vector<std::string>& lines, std::string_view needle) {
  std::optional<size_t> found;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (FindSjis(lines[i], needle)) found = i;
  }
  return found;
}

// What a text that must stay on one line or within one field holds that it must not.
// A comma, a double quote, CR and LF are never trail bytes, so a byte search is safe.
const char* ForbiddenIn(std::string_view text, bool field) {
  for (char c : text) {
    if (c == '\r' || c == '\n') return "a line break";
    if (field && c == ',') return "a comma";
    if (field && c == '"') return "a double quote";
  }
  return nullptr;
}

std::string Shown(std::string_view cp932) { return Cp932ToUtf8Lossy(cp932); }

}  // namespace

std::optional<int> LayerDigitValue(std::string_view text) {
  if (text.size() != 1) return std::nullopt;
  const char c = text[0];
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

std::optional<size_t> FindSjis(std::string_view haystack, std::string_view needle) {
  if (needle.empty()) return 0;
  for (size_t pos = 0; pos + needle.size() <= haystack.size();
       pos += SjisCharLength(haystack, pos)) {
    if (haystack.compare(pos, needle.size(), needle) == 0) return pos;
  }
  return std::nullopt;
}

std::string_view CfgKeyText(CfgKey key) { return kCfgKeys[static_cast<int>(key)].key; }

std::string_view CfgKeyComment(CfgKey key) { return kCfgKeys[static_cast<int>(key)].comment; }

LayerNamesReadResult ReadLayerNames(std::string_view jw_cad_folder, std::string_view layer_group_no,
                                    JwfLines* jwf, LayerNameValues* values) {
  LayerNamesReadResult result;
  std::vector<std::string> lines;
  result.status = ReadLines(JoinPath(jw_cad_folder, kJwfFileName), &lines);
  if (!result.status.ok()) {
    *jwf = JwfLines{};
    return result;
  }
  jwf->lines = std::move(lines);
  jwf->laynam0_line_no.reset();

  // A group number that is not a layer digit has no line (it must not pick up a line
  // such as "LAYNAM_N =").
  const bool valid_group = LayerDigitValue(layer_group_no).has_value();
  const std::string heading = LaynamHeading(layer_group_no);
  std::string_view group_value;
  for (size_t i = 0; i < jwf->lines.size(); ++i) {
    const std::string& line = jwf->lines[i];
    if (FindSjis(line, kLaynam0Heading)) jwf->laynam0_line_no = static_cast<int32_t>(i + 1);
    if (valid_group && FindSjis(line, heading)) group_value = ValueAfterEquals(line);
  }

  // Split the value into the group name and the layer names; stop at the first field
  // that is missing.
  auto take = [values](int field, std::string_view text) {
    if (field == 0) {
      values->layer_group_name = std::string(text);
    } else {
      values->layer_names[static_cast<size_t>(field - 1)] = std::string(text);
    }
  };
  if (group_value.empty()) {
    take(0, std::string_view());
    result.fields_taken = 1;
    return result;
  }
  ItemReader reader(group_value);
  std::string_view item;
  while (result.fields_taken < kLaynamFieldCount && reader.Next(&item)) {
    take(result.fields_taken, item);
    ++result.fields_taken;
  }
  return result;
}

Status BuildLaynamLine(std::string_view layer_group_no, const LayerNameValues& values,
                       std::string* line) {
  if (!LayerDigitValue(layer_group_no)) {
    return Status::Error("layer group number \"" + Shown(layer_group_no) +
                         "\" is not one of 0-9, A-F");
  }
  if (const char* what = ForbiddenIn(values.layer_group_name, true)) {
    return Status::Error(std::string("the group name holds ") + what);
  }
  for (int i = 0; i < kLayerCount; ++i) {
    if (const char* what = ForbiddenIn(values.layer_names[static_cast<size_t>(i)], true)) {
      return Status::Error("layer name " + std::string(1, "0123456789ABCDEF"[i]) + " holds " +
                           what);
    }
  }
  std::string built = LaynamHeading(layer_group_no);
  built += values.layer_group_name;
  for (const std::string& name : values.layer_names) {
    built += ',';
    built += name;
  }
  *line = std::move(built);
  return Status::Ok();
}

Status WriteLayerNames(std::string_view jw_cad_folder, std::string_view layer_group_no,
                       const LayerNameValues& values, JwfLines* jwf) {
  const std::string path = JoinPath(jw_cad_folder, kJwfFileName);
  std::string line;
  Status status = BuildLaynamLine(layer_group_no, values, &line);
  if (!status.ok()) return status.WithContext(path);
  const std::string heading = LaynamHeading(layer_group_no);
  const std::optional<size_t> target = LastLineWith(jwf->lines, heading);
  if (!target) {
    return Status::Error(path + ": no line for layer group " + Shown(layer_group_no) + " (\"" +
                         Shown(heading) + "\")" +
                         (jwf->lines.empty() ? " (the file was not read)" : ""));
  }
  jwf->lines[*target] = std::move(line);
  return WriteLinesTo(path, jwf->lines);
}

UtilConfigReadResult ReadUtilConfig(std::string_view p_util_w_folder, CfgLines* cfg,
                                    UtilConfigValues* values, std::string* link_file_path) {
  UtilConfigReadResult result;
  const std::string path = JoinPath(p_util_w_folder, kUtilConfigFileName);
  std::vector<std::string> lines;
  result.status = ReadLines(path, &lines);
  if (!result.status.ok()) {
    *cfg = CfgLines{};
    return result;
  }
  cfg->lines = std::move(lines);
  cfg->key_line_no = {};

  for (size_t i = 0; i < cfg->lines.size(); ++i) {
    const std::string_view line = cfg->lines[i];
    const size_t after_equals = line.find('=') + 1;  // "=" is never a trail byte
    if (FindSjis(line, kInputTextKey)) {
      const std::optional<size_t> period = FindSjis(line, ".");
      if (!period) {
        result.status = Status::Error(path + ": line " + std::to_string(i + 1) +
                                      ": the \"inxytxt=\" line holds no period");
        *cfg = CfgLines{};
        return result;
      }
      const size_t after_period = *period + 1;
      const size_t end = after_period + SjisPrefixLength(line.substr(after_period), 3);
      const std::string_view text =
          end > after_equals ? line.substr(after_equals, end - after_equals) : std::string_view();
      *link_file_path = std::string(TrimSjis(text));
      result.link_file_path_set = true;
    }
    for (int k = 0; k < kCfgKeyCount; ++k) {
      if (!FindSjis(line, kCfgKeys[k].key)) continue;
      cfg->key_line_no[static_cast<size_t>(k)] = static_cast<int32_t>(i + 1);
      values->values[static_cast<size_t>(k)] =
          std::string(TrimSjis(SjisFirstChars(line.substr(after_equals), 1)));
      result.key_set[static_cast<size_t>(k)] = true;
    }
  }
  return result;
}

Status WriteUtilConfig(std::string_view p_util_w_folder, const UtilConfigValues& values,
                       CfgLines* cfg) {
  const std::string path = JoinPath(p_util_w_folder, kUtilConfigFileName);
  for (int k = 0; k < kCfgKeyCount; ++k) {
    const std::optional<int32_t>& line_no = cfg->key_line_no[static_cast<size_t>(k)];
    const std::string key(kCfgKeys[k].key);
    if (!line_no || *line_no < 1 || static_cast<size_t>(*line_no) > cfg->lines.size()) {
      return Status::Error(path + ": no line with the key \"" + key + "\"" +
                           (cfg->lines.empty() ? " (the file was not read)" : ""));
    }
    if (const char* what = ForbiddenIn(values.values[static_cast<size_t>(k)], false)) {
      return Status::Error(path + ": the value for \"" + key + "\" holds " + what);
    }
  }
  for (int k = 0; k < kCfgKeyCount; ++k) {
    std::string line(kCfgKeys[k].key);
    line += values.values[static_cast<size_t>(k)];
    line += kCfgKeys[k].comment;
    cfg->lines[static_cast<size_t>(*cfg->key_line_no[static_cast<size_t>(k)] - 1)] =
        std::move(line);
  }
  return WriteLinesTo(path, cfg->lines);
}

Status ReadInputBatch(std::string_view p_util_w_folder, BatchLines* batch) {
  std::vector<std::string> lines;
  Status status = ReadLines(JoinPath(p_util_w_folder, kInputBatchFileName), &lines);
  if (!status.ok()) {
    *batch = BatchLines{};
    return status;
  }
  batch->lines = std::move(lines);
  batch->has_converter_line = batch->lines.size() >= 3 && batch->lines[2] == kConverterLine;
  return Status::Ok();
}

Status WriteInputBatch(std::string_view p_util_w_folder, int16_t pfox_mode, BatchLines* batch) {
  const std::string path = JoinPath(p_util_w_folder, kInputBatchFileName);
  std::vector<std::string>& lines = batch->lines;
  if (pfox_mode == 0 || pfox_mode == 1) {
    if (batch->has_converter_line) lines.erase(lines.begin() + 2);
  } else if (pfox_mode == 2 || pfox_mode == 3) {
    if (!batch->has_converter_line) {
      if (lines.size() < 2) {
        return Status::Error(path + ": " + std::to_string(lines.size()) +
                             " line(s), too short to take \"Zobrin\" as line 3" +
                             (lines.empty() ? " (the file was not read)" : ""));
      }
      lines.insert(lines.begin() + 2, std::string(kConverterLine));
    }
  } else {
    return Status::Error(path + ": PfOX link mode " + std::to_string(pfox_mode) +
                         " is not one of 0 to 3");
  }
  batch->has_converter_line = lines.size() >= 3 && lines[2] == kConverterLine;
  return WriteLinesTo(path, lines);
}

}  // namespace survey

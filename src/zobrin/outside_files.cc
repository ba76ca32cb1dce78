// Reading and writing the LAYNAM line of Jw_win.jwf, the keys of S_Util.cfg and the
// converter line of XYZ_IN.BAT, every other line passing through byte for byte.
#include "zobrin/outside_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>
#include <utility>

#include "common/codepage.h"
#include "common/items.h"
#include "common/paths.h"
#include "common/reasons.h"
#include "common/settings_location.h"
#include "common/settings_text.h"
#include "common/sjis.h"
#include "common/text_file.h"
#include "common/utf8.h"
#include "zobrin/zobrin_settings.h"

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

// Reads the lines of the file at `path`; `bytes` (optional) receives what the file held
// when it could be read. Fails when the file cannot be read or holds no line.
Status ReadLines(const std::string& path, std::vector<std::string>* lines, FileBytes* bytes) {
  std::string data;
  Status status = ReadWholeFile(path, &data);
  if (bytes != nullptr) {
    if (status.ok()) {
      *bytes = data;
    } else {
      bytes->reset();
    }
  }
  if (!status.ok()) return Status::Error(path + ": 読み込めません（" + status.reason() + "）");
  std::vector<std::string_view> views = SplitLines(data);
  if (views.empty()) return Status::Error(path + ": ファイルが空です（行がありません）");
  lines->assign(views.begin(), views.end());
  return Status::Ok();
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
    if (c == '\r' || c == '\n') return "改行";
    if (field && c == ',') return "カンマ「,」";
    if (field && c == '"') return "二重引用符「\"」";
  }
  return nullptr;
}

std::string Shown(std::string_view cp932) { return Cp932ToUtf8Lossy(cp932); }

constexpr char kLayerDigits[] = "0123456789ABCDEF";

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
                                    JwfLines* jwf, LayerNameValues* values, FileBytes* bytes) {
  LayerNamesReadResult result;
  std::vector<std::string> lines;
  result.status = ReadLines(JoinPath(jw_cad_folder, kJwfFileName), &lines, bytes);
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
    return Status::Error("グループ番号「" + Shown(layer_group_no) +
                         "」は 0～9、A～F のどれでもありません。グループ番号には 0～9、A～F "
                         "のどれか 1 文字（英字は大文字）を入力してください");
  }
  std::string problems;
  auto check = [&problems](std::string_view what, std::string_view name) {
    if (const char* forbidden = ForbiddenIn(name, true)) {
      if (!problems.empty()) problems += "。";
      problems += std::string(what) + "「" + Shown(name) + "」に" + forbidden +
                  "が含まれています（Jw_win.jwf の LAYNAM_ 行には書けません）。取り除いてください";
    }
  };
  check("グループ名", values.layer_group_name);
  for (int i = 0; i < kLayerCount; ++i) {
    check(std::string("レイヤー ") + kLayerDigits[i] + " の名前",
          values.layer_names[static_cast<size_t>(i)]);
  }
  if (!problems.empty()) return Status::Error(problems);
  std::string built = LaynamHeading(layer_group_no);
  built += values.layer_group_name;
  for (const std::string& name : values.layer_names) {
    built += ',';
    built += name;
  }
  *line = std::move(built);
  return Status::Ok();
}

Status PlaceLayerNames(std::string_view path, std::string_view layer_group_no,
                       const LayerNameValues& values, JwfLines* jwf) {
  std::string line;
  Status status = BuildLaynamLine(layer_group_no, values, &line);
  if (!status.ok()) return status.WithContext(path);
  const std::string heading = LaynamHeading(layer_group_no);
  const std::optional<size_t> target = LastLineWith(jwf->lines, heading);
  if (!target) {
    if (jwf->lines.empty()) {
      return Status::Error(std::string(path) + ": ファイルを読み込めていないため、グループ " +
                           Shown(layer_group_no) +
                           " の行を書き換えられません。JW-CAD のフォルダを確かめてください");
    }
    return Status::Error(std::string(path) + ": グループ " + Shown(layer_group_no) + " の行（「" +
                         Shown(heading) +
                         "」の行）がありません。グループ番号を確かめるか、JW-CAD "
                         "でこのグループのレイヤー名を一度保存してください");
  }
  jwf->lines[*target] = std::move(line);
  return Status::Ok();
}

UtilConfigReadResult ReadUtilConfig(std::string_view p_util_w_folder, CfgLines* cfg,
                                    UtilConfigValues* values, std::string* link_file_path,
                                    FileBytes* bytes) {
  UtilConfigReadResult result;
  const std::string path = JoinPath(p_util_w_folder, kUtilConfigFileName);
  std::vector<std::string> lines;
  result.status = ReadLines(path, &lines, bytes);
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
        result.status =
            Status::Error(AtLine(path, static_cast<int64_t>(i + 1)) +
                          "「inxytxt=」の行にピリオドがありません。取込ファイルのパスを拡張子まで"
                          "（例 C:\\P_UtilW\\DATA\\IN.TXT）書いてください");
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

Status CheckUtilConfigValue(CfgKey key, std::string_view value) {
  const bool layer = key == CfgKey::kPointLayerNo || key == CfgKey::kPointNameLayerNo ||
                     key == CfgKey::kZValueLayerNo;
  const std::string hint =
      layer ? "0～9、A～F のどれか 1 文字を入力してください" : "0（無）か 1（有）にしてください";
  static constexpr const char* kLabels[kCfgKeyCount] = {
      "実点のレイヤー番号",         "点名のレイヤー番号",   "Ｚ値のレイヤー番号",
      "「座標点を実点で展開する」", "「測点名を展開する」", "「Ｚ座標値を展開する」"};
  const std::string head = "キー「" + std::string(CfgKeyText(key)) + "」（" +
                           kLabels[static_cast<int>(key)] + "）の値「" + Shown(value) + "」";
  if (value.empty()) return Status::Ok();
  if (ForbiddenIn(value, false) != nullptr) {
    return Status::Error(head + "に改行が含まれています。" + hint);
  }
  if (SjisCharLength(value, 0) != value.size()) {
    return Status::Error(head + "は 1 文字ではありません（S_Util.cfg には 1 文字しか書けず、" +
                         "2 文字目からは読まれません）。" + hint);
  }
  if (TrimSjis(value).empty()) {
    return Status::Error(head + "は空白です（空白は読まれません）。" + hint);
  }
  return Status::Ok();
}

Status PlaceUtilConfig(std::string_view path, const UtilConfigValues& values, CfgLines* cfg) {
  std::string problems;
  auto add = [&problems](const std::string& problem) {
    if (!problems.empty()) problems += "。";
    problems += problem;
  };
  for (int k = 0; k < kCfgKeyCount; ++k) {
    const std::optional<int32_t>& line_no = cfg->key_line_no[static_cast<size_t>(k)];
    const std::string key(kCfgKeys[k].key);
    if (!line_no || *line_no < 1 || static_cast<size_t>(*line_no) > cfg->lines.size()) {
      add(cfg->lines.empty()
              ? "ファイルを読み込めていないため、キー「" + key + "」の行を書き換えられません"
              : "キー「" + key + "」の行がありません。P_UtilW の設定ファイルに「" + key +
                    "」で始まる行を書き足してください");
    }
    const Status value = CheckUtilConfigValue(static_cast<CfgKey>(k), values.values[k]);
    if (!value.ok()) add(value.reason());
  }
  if (!problems.empty()) return Status::Error(std::string(path) + ": " + problems);
  for (int k = 0; k < kCfgKeyCount; ++k) {
    std::string line(kCfgKeys[k].key);
    line += values.values[static_cast<size_t>(k)];
    line += kCfgKeys[k].comment;
    cfg->lines[static_cast<size_t>(*cfg->key_line_no[static_cast<size_t>(k)] - 1)] =
        std::move(line);
  }
  return Status::Ok();
}

Status ReadInputBatch(std::string_view p_util_w_folder, BatchLines* batch, FileBytes* bytes) {
  std::vector<std::string> lines;
  Status status = ReadLines(JoinPath(p_util_w_folder, kInputBatchFileName), &lines, bytes);
  if (!status.ok()) {
    *batch = BatchLines{};
    return status;
  }
  batch->lines = std::move(lines);
  batch->has_converter_line = batch->lines.size() >= 3 && IsConverterLine(batch->lines[2]);
  return Status::Ok();
}

bool IsConverterLine(std::string_view line) {
  if (line == kConverterLine) return true;
  if (line.size() < 3 || line.front() != '"' || line.back() != '"') return false;
  const std::string_view path = line.substr(1, line.size() - 2);
  // The file name: after the last folder separator that is a character of its own (the
  // trail byte of a double-byte character may be 0x5C).
  size_t name = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const auto c = static_cast<unsigned char>(path[i]);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      ++i;
    } else if (c == '\\' || c == '/') {
      name = i + 1;
    }
  }
  return name > 0 && AsciiLower(path.substr(name)) == "zobrin.exe";
}

Status ConverterLineFor(std::string_view p_util_w_folder,
                        const std::filesystem::path& program_folder, std::string_view settings_path,
                        std::string* line) {
  namespace fs = std::filesystem;
  constexpr std::string_view kProgram = "Zobrin.exe";
  std::error_code ec;
  if (fs::is_regular_file(ToFsPath(JoinPath(p_util_w_folder, kProgram)), ec)) {
    *line = std::string(kConverterLine);
    return Status::Ok();
  }
  const fs::path program = program_folder / "Zobrin.exe";
  const std::string program_utf8 = program.string();
  if (!fs::is_regular_file(program, ec)) {
    return Status::Error(
        std::string(kInputBatchFileName) + ": P_UtilW のフォルダにも " + program_folder.string() +
        " にも Zobrin.exe がないため、バッチから Zobrin を起動できません。Zobrin.exe を P_UtilW の"
        "フォルダか SetZobrin.exe と同じフォルダに置いてください");
  }
  std::string cp932;
  if (!Utf8ToCp932(program_utf8, &cp932).ok() || program_utf8.find('"') != std::string::npos) {
    return Status::Error(
        std::string(kInputBatchFileName) + ": Zobrin.exe のパス「" + program_utf8 +
        "」をバッチに書けません。Zobrin.exe を P_UtilW のフォルダに置いてください");
  }
  // The Zobrin.ini that this Zobrin finds when the batch starts it in P_UtilW's folder.
  const std::string user_folder =
      UserSettingsFolder([](const char* name) { return std::getenv(name); });
  std::vector<SettingsFolder> folders = {{std::string(p_util_w_folder), "P_UtilW のフォルダ"},
                                         {program_folder.string(), "Zobrin.exe のフォルダ"}};
  if (!user_folder.empty()) folders.push_back({user_folder, "ユーザーの設定フォルダー"});
  std::string found;
  if (FindSettingsFile(kZobrinSettingsFile, folders, &found).ok() && !CanReplaceFile(found) &&
      !user_folder.empty()) {
    found = JoinPath(user_folder, kZobrinSettingsFile);  // used through its copy there
  }
  const bool same = !found.empty() && fs::equivalent(ToFsPath(found), ToFsPath(settings_path), ec);
  if (!same) {
    return Status::Error(
        std::string(kInputBatchFileName) + ": バッチから起動した Zobrin（" + program_utf8 +
        "）は " +
        (found.empty() ? std::string("Zobrin.ini を見つけられません") : found + " を読みます") +
        "。この画面が保存するのは " + std::string(settings_path) +
        " です。P_UtilW のフォルダの Zobrin.ini を取り除くか、Zobrin.exe と Zobrin.ini を同じ"
        "フォルダ（P_UtilW のフォルダか SetZobrin.exe のフォルダ）に置いてください");
  }
  *line = "\"" + cp932 + "\"";
  return Status::Ok();
}

Status PlaceConverterLine(std::string_view path, int16_t pfox_mode, BatchLines* batch,
                          std::string_view converter_line) {
  std::vector<std::string>& lines = batch->lines;
  if (IsStandaloneMode(pfox_mode)) {
    if (batch->has_converter_line) lines.erase(lines.begin() + 2);
  } else if (IsLinkMode(pfox_mode)) {
    if (batch->has_converter_line) {
      // The converter where it is now: by name, or by its path when it lies elsewhere.
      lines[2] = std::string(converter_line);
    } else {
      if (lines.size() < 2) {
        return Status::Error(
            std::string(path) + ": " +
            (lines.empty() ? std::string("ファイルがないか空のため")
                           : "行が " + std::to_string(lines.size()) + " 行しかないため") +
            "、3 行目に「Zobrin」を入れられません。ＰｆＯＸと連携するには P_UtilW の "
            "XYZ_IN.BAT（2 行以上）が要ります。P_UtilW のフォルダを確かめてください");
      }
      lines.insert(lines.begin() + 2, std::string(converter_line));
    }
  } else {
    return Status::Error(std::string(path) + ": ＰｆＯＸとの連携の番号 " +
                         std::to_string(pfox_mode) +
                         " は 0～3 のどれでもありません。「＜ＰｆＯＸとの連携＞」のどれかを"
                         "選んでください");
  }
  batch->has_converter_line = lines.size() >= 3 && IsConverterLine(lines[2]);
  return Status::Ok();
}

Status CheckReplaceable(std::string_view path) {
  namespace fs = std::filesystem;
  const fs::path target = ToFsPath(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string shown(path);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    return Status::Error(shown + ": フォルダ「" + FromFsPath(folder) +
                         "」がありません。フォルダのパスを確かめてください");
  }
  const fs::file_status status = fs::status(target, ec);
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status)) {
      return Status::Error(shown + ": ファイルではないため書き換えられません");
    }
    // Opening for writing writes nothing; it fails for a file that may not be written, and
    // waits a moment for one that another program holds. A read-only file is refused too
    // where its owner could still open it (Windows keeps the attribute apart from the rights,
    // and a replacement fails on it).
    bool held = false;
    const Status writable = ProbeWritableFile(path, &held);
    if (held) return writable;
    if (!writable.ok() || !CanReplaceFile(FromFsPath(target))) {
      return Status::Error(shown +
                           ": このファイルには書き込めません（読み取り専用か、書き込む権限が"
                           "ありません）。ファイルの属性を確かめてください");
    }
  }
  // The file is replaced through a new file in the same folder: that must be possible.
  std::random_device random;
  for (int attempt = 0; attempt < 10; ++attempt) {
    const fs::path probe_path =
        folder / (".survey-probe-" + std::to_string(random()) + std::to_string(random()));
    if (fs::exists(probe_path, ec)) continue;
    {
      std::ofstream probe(probe_path, std::ios::binary);
      if (!probe) {
        return Status::Error(shown + ": フォルダ「" + FromFsPath(folder) +
                             "」に書き込めません（書き込む権限がないか、ディスクがいっぱいです）");
      }
    }
    fs::remove(probe_path, ec);
    return Status::Ok();
  }
  return Status::Error(shown + ": フォルダ「" + FromFsPath(folder) + "」に書き込めません");
}

std::string LinesAsFile(const std::vector<std::string>& lines) { return JoinLinesCrLf(lines); }

}  // namespace survey

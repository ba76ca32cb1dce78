// Naming the point file: after the source, or from a menu file.
#include "vantor/menu_naming.h"

#include <array>
#include <optional>

#include "common/codepage.h"
#include "common/items.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/reasons.h"
#include "common/sjis.h"
#include "common/text_file.h"
#include "common/utf8.h"
#include "vantor/vantor_settings.h"

namespace survey {
namespace {

// Line of NamingMode in Vantor.ini.
constexpr int32_t kNamingModeLine = 7;

// Bytes 8 to 35 of a menu item hold the name.
constexpr size_t kMenuNameFirstByte = 8;
constexpr size_t kMenuNameLastByte = 35;

// Pairs each ASCII character a Windows file name cannot hold with the full-width form that
// MenuNameForFile writes in its place.
struct PathCharacter {
  char ascii;
  std::string_view full_width;
};
constexpr std::array<PathCharacter, 8> kPathCharacters = {{
    {'\\', "＼"},
    {'/', "／"},
    {':', "："},
    {'*', "＊"},
    {'?', "？"},
    {'<', "＜"},
    {'>', "＞"},
    {'|', "｜"},
}};

// Byte length of the first `count` characters of UTF-8 `text` (all of it when shorter).
size_t Utf8PrefixLength(std::string_view text, size_t count) {
  // Each step passes one lead byte, then every continuation byte (10xxxxxx) after it. For example,
  // for "日本", whose characters take three bytes each, a count of 1 gives 3.
  size_t pos = 0;
  for (size_t n = 0; n < count && pos < text.size(); ++n) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  }
  return pos;
}

// Characters first..first+count-1 (0-based) of UTF-8 `text`.
std::string_view Utf8Substr(std::string_view text, size_t first, size_t count) {
  // When `first` is past the end, `begin` is the text's size and `rest` is empty, so the result is
  // empty rather than out of range.
  const size_t begin = Utf8PrefixLength(text, first);
  const std::string_view rest = text.substr(begin);
  return rest.substr(0, Utf8PrefixLength(rest, count));
}

// Only ASCII spaces are removed. Full-width spaces stay. A text of spaces alone gives an empty
// view.
std::string_view TrimAsciiSpaces(std::string_view text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

}  // namespace

std::string MenuNameForFile(std::string_view name) {
  std::string out;
  out.reserve(name.size() + 8);
  for (size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    // Every C0 control byte and DEL becomes one space.
    if (byte < 0x20 || byte == 0x7F) {
      out.push_back(' ');
      continue;
    }
    // U+0080..U+009F, the C1 control characters: C2 80..C2 9F.
    if (byte == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(name[i + 1]) <= 0x9F) {
      // The two bytes of a C1 character become one space, and `++i` skips the second byte.
      out.push_back(' ');
      ++i;
      continue;
    }
    bool replaced = false;
    for (const PathCharacter& path_character : kPathCharacters) {
      // A byte of a multi-byte UTF-8 character is 0x80 or above, so it never equals one of these
      // ASCII characters.
      if (name[i] == path_character.ascii) {
        out.append(path_character.full_width);
        replaced = true;
        break;
      }
    }
    if (!replaced) out.push_back(name[i]);
  }
  // Trimming comes after the replacements, so control characters at either end, now spaces, are
  // removed as well.
  return std::string(TrimAsciiSpaces(out));
}

Status LookUpMenuName(std::string_view source_path, int16_t naming_mode, std::string* output_path) {
  const std::string base_name = GetBaseName(source_path);
  const std::string_view prefix = Utf8Substr(base_name, 0, 2);
  const std::string menu_file_name = std::string(prefix) + ".DAT";
  // GM.DAT numbers its items from 0. Any other menu file numbers them from 1. The comparison
  // ignores case, but `prefix` keeps its case in the file name.
  const int32_t first_number = AsciiUpper(menu_file_name) == "GM.DAT" ? 0 : 1;
  // Characters 3 to 5 of the base name. For "GM012資料", this gives "012".
  const std::string_view number_text = Utf8Substr(base_name, 2, 3);
  const std::optional<int16_t> file_number = ParseInt16(number_text);
  if (!file_number) {
    return Status::Error(std::string(source_path) + ": " + std::string(prefix) +
                         "の後のファイル番号「" + std::string(number_text) +
                         "」が数字ではありません（GM012.DAT のように名前を付けてください）");
  }

  const std::string menu_path = SiblingPath(source_path, menu_file_name);
  std::string menu;
  if (Status status = ReadWholeFile(menu_path, &menu); !status.ok()) return status;
  ItemReader reader(menu);
  std::string_view item;
  std::optional<std::string_view> kept;
  int32_t kept_line = 0;
  // Every item up to kLastMenuItem is read even after the wanted one, so a short menu file fails
  // whatever the file number. HM.DAT, for example, needs all 250 items.
  for (int32_t number = first_number; number <= kLastMenuItem; ++number) {
    if (!reader.Next(&item)) {
      return Status::Error(menu_path + ": 項目が" + std::to_string(number - first_number) +
                           "個しかありません。メニューファイルには" + std::to_string(first_number) +
                           "番から" + std::to_string(kLastMenuItem) + "番までの" +
                           std::to_string(kLastMenuItem - first_number + 1) +
                           "個の項目（行）が要ります");
    }
    // A file number outside first_number..kLastMenuItem never matches, so `kept` stays empty and
    // the base name is used.
    if (number == *file_number) {
      kept = item;
      kept_line = reader.line();
    }
  }

  std::string name;
  if (kept) {
    const std::string_view slice =
        TrimSjis(SjisWholeCharsInBytes(*kept, kMenuNameFirstByte, kMenuNameLastByte));
    std::string decoded;
    if (Status status = Cp932ToUtf8(slice, &decoded); !status.ok()) {
      return Status::Error(AtLine(menu_path, kept_line) + std::to_string(*file_number) +
                           "番の名前が読めません（" + status.reason() + "）");
    }
    // The name is folded to half-width before the path characters are replaced. Full-width forms
    // in the menu therefore come out as full-width again.
    name = MenuNameForFile(FoldToHalfWidth(decoded));
  }
  if (name.empty()) name = MenuNameForFile(base_name);
  if (name.empty()) {
    return Status::Error(std::string(source_path) + ": 点ファイルの名前が決まりません");
  }
  // The number text goes in front as typed. With "012" and "測点", the name becomes "012測点".
  if (naming_mode == 2) name = std::string(number_text) + name;
  *output_path = SiblingPath(source_path, name + ".Xyz");
  return Status::Ok();
}

Status MakeOutputName(std::string_view naming_mode, std::string_view source_path,
                      OutputName* name) {
  *name = OutputName();
  const std::optional<int16_t> mode = ParseInt16(naming_mode);
  // NamingMode is code page 932 text from Vantor.ini, so the message decodes it lossily.
  if (!mode) {
    return Status::Error(LineOf(kVantorSettingsFile, kNamingModeLine) +
                         "（変換後のファイル名の設定）: 「" + Cp932ToUtf8Lossy(naming_mode) +
                         "」は数字ではありません（0、1、2のどれか）");
  }
  switch (*mode) {
    case 0:
      name->path = SiblingPath(source_path, GetBaseName(source_path) + ".Xyz");
      return Status::Ok();
    case 1:
    case 2: {
      const std::string base_name = GetBaseName(source_path);
      // This check ignores case, so a source named "gm012.dat" passes. LookUpMenuName still uses
      // the prefix in its own case for the menu file name.
      const std::string prefix = AsciiUpper(Utf8Substr(base_name, 0, 2));
      if (prefix != "GM" && prefix != "HM") {
        // A message comes back with an Ok status and an empty path. The caller tells the two apart
        // by `message`.
        name->message = kNoMenuFileMessage;
        name->reason = std::string(source_path) +
                       ": メニューファイルから名前を付けられるのは、名前が GM か HM で始まる"
                       "ファイルだけです";
        return Status::Ok();
      }
      // This check runs after the prefix check, so a name not starting with GM or HM gets the
      // message whatever its extension.
      if (AsciiUpper(GetExtension(source_path)) != ".DAT") {
        return Status::Error(std::string(source_path) +
                             ": メニューファイルから名前を付けられるのは、拡張子が .DAT の"
                             "ファイルだけです");
      }
      return LookUpMenuName(source_path, *mode, &name->path);
    }
    default:
      // Numbers such as 3 or -1 get the message, not a failing status.
      name->message = kBadNamingModeMessage;
      name->reason = LineOf(kVantorSettingsFile, kNamingModeLine) +
                     "（変換後のファイル名の設定）: " + std::to_string(*mode) +
                     "は使えません（0、1、2のどれか）";
      return Status::Ok();
  }
}

}  // namespace survey

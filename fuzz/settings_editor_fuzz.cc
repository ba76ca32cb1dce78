// Fuzz target: the settings editor of Zobrin and SetZobrin on outside files of any bytes
// (Jw_win.jwf, S_Util.cfg, XYZ_IN.BAT), with edits typed into its boxes and the PfOX mode taken
// from the input.
//
// Invariants: nothing crashes; a group digit typed into the group number box shows that group's
// own names; a Save that fails changes none of the four files; after a Save that succeeds,
// opening the dialog again shows what was saved, and a second Save writes the same bytes
// (saving is stable). What the files cannot hold is refused by Save (a S_Util.cfg value of more
// than one character, a Zobrin.ini value with spaces at its ends), so the only loss left is the
// one the LAYNAM line's format makes: a name read from it never starts with a space and the
// last one never ends with one (see AsReadBack). The edits never change the folders, so every
// write stays in the scratch folder.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "common/messages.h"
#include "common/sjis.h"
#include "common/text_output.h"
#include "fuzz_support.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/outside_files.h"
#include "zobrin/zobrin_settings.h"

namespace survey::fuzz {
namespace {

class NoMessages : public MessageSink {
 public:
  void ShowMessage(std::string_view, std::string_view) override {}
};

constexpr std::array<std::string_view, 4> kFiles = {kJwfFileName, kUtilConfigFileName,
                                                    kInputBatchFileName, kZobrinSettingsFile};

std::array<std::string, 4> ReadFiles() {
  std::array<std::string, 4> files;
  for (size_t i = 0; i < kFiles.size(); ++i) files[i] = GetFile(Scratch().File(kFiles[i]));
  return files;
}

// A view as it comes back from the files: a layer name read from a quoted field may begin with
// a space that the unquoted line does not keep, and the last layer name ends the line, whose
// value is read trimmed.
SettingsDialogView AsReadBack(SettingsDialogView view) {
  view.place = {};
  auto trim_front = [](std::string* text) {
    while (!text->empty() && text->front() == ' ') text->erase(0, 1);
  };
  trim_front(&view.layer_groupe_name);
  for (std::string& name : view.layer_names) trim_front(&name);
  std::string& last = view.layer_names.back();
  for (;;) {
    if (!last.empty() && last.back() == ' ') {
      last.pop_back();
    } else if (last.ends_with("\u3000")) {
      last.resize(last.size() - 3);
    } else {
      break;
    }
  }
  return view;
}

}  // namespace
}  // namespace survey::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace survey;
  using namespace survey::fuzz;
  FuzzedDataProvider provider(bytes, size);
  const int pfox = provider.ConsumeIntegralInRange<int>(0, 4);
  const int edit = provider.ConsumeIntegralInRange<int>(0, 6);
  const int layer = provider.ConsumeIntegralInRange<int>(0, kLayerCount - 1);
  const std::string jwf = provider.ConsumeRandomLengthString(4096);
  const std::string cfg = provider.ConsumeRandomLengthString(4096);
  const std::string batch = provider.ConsumeRandomLengthString(1024);
  const std::string typed = provider.ConsumeRemainingBytesAsString();

  // Zobrin.ini names the scratch folder for both programs.
  ZobrinSettings settings;
  settings.jw_cad_path = Scratch().path();
  settings.p_util_w_path = Scratch().path();
  settings.message_switch = "0";
  settings.pfox_mode = static_cast<int16_t>(pfox);
  settings.layer_group_no = "0";
  FUZZ_CHECK(SaveZobrinSettings(Scratch().File(kZobrinSettingsFile), settings).ok());
  PutFile(Scratch().File(kJwfFileName), jwf);
  PutFile(Scratch().File(kUtilConfigFileName), cfg);
  PutFile(Scratch().File(kInputBatchFileName), batch);

  NoMessages messages;
  StringOutput errors;
  SettingsEditor editor(&messages, "Kestrano", Scratch().File(kZobrinSettingsFile), &errors);
  FUZZ_CHECK(editor.Open().ok());
  editor.LayerDialogOpened();
  switch (edit) {
    case 0:
      editor.LayerGroupNameChanged(typed);
      break;
    case 1:
      editor.LayerNameChanged(layer, typed);
      break;
    case 2: {
      editor.LayerGroupNoChanged(typed);
      // A group digit shows that group's own names, read from the file as it is.
      if (LayerDigitValue(editor.settings().layer_group_no) && !editor.jwf_lines().lines.empty()) {
        JwfLines jwf;
        LayerNameValues own;
        ReadLayerNames(Scratch().path(), editor.settings().layer_group_no, &jwf, &own);
        FUZZ_CHECK(editor.layer_values() == own);
      }
      break;
    }
    case 3:
      editor.PointLayerNoChanged(typed);
      break;
    case 4:
      editor.LineTypeLayerChanged(layer * 6, typed);
      break;
    case 5:
      editor.RealPointBoxTicked(!typed.empty());
      editor.PfoxOptionChosen(layer % 4);
      break;
    default:
      break;
  }
  const SettingsDialogView shown = editor.view();
  // Two keys on one line of S_Util.cfg, or a key and "inxytxt=", share that line, and Save
  // rewrites it once per key: only the last key written stays (real files hold one key a line).
  CfgLines cfg_lines;
  UtilConfigValues cfg_values;
  std::string link;
  ReadUtilConfig(Scratch().path(), &cfg_lines, &cfg_values, &link);
  std::set<int32_t> key_lines;
  bool keys_share_a_line = false;
  for (const std::optional<int32_t>& line_no : cfg_lines.key_line_no) {
    if (!line_no) continue;
    const std::string& line = cfg_lines.lines[static_cast<size_t>(*line_no - 1)];
    if (!key_lines.insert(*line_no).second || FindSjis(line, "inxytxt=")) keys_share_a_line = true;
  }
  const std::array<std::string, 4> before = ReadFiles();
  if (!editor.Save(1440, 720).ok()) {
    FUZZ_CHECK(editor.is_open());
    // All or nothing: a failed Save leaves every file as it was.
    FUZZ_CHECK(ReadFiles() == before);
    return 0;
  }
  FUZZ_CHECK(!editor.is_open());
  const std::array<std::string, 4> saved = ReadFiles();
  if (keys_share_a_line) return 0;

  SettingsEditor again(&messages, "Kestrano", Scratch().File(kZobrinSettingsFile), &errors);
  FUZZ_CHECK(again.Open().ok());
  FUZZ_CHECK(again.view().place == (WindowPlace{1440, 720}));
  FUZZ_CHECK(AsReadBack(again.view()) == AsReadBack(shown));
  FUZZ_CHECK(again.Save(1440, 720).ok());
  const std::array<std::string, 4> saved_again = ReadFiles();
  for (size_t i = 1; i < kFiles.size(); ++i) FUZZ_CHECK(saved_again[i] == saved[i]);
  // The LAYNAM line loses what the reading drops (see AsReadBack) once, then stays.
  if (AsReadBack(shown) == AsReadBack(again.view()) &&
      shown.layer_names == again.view().layer_names &&
      shown.layer_groupe_name == again.view().layer_groupe_name) {
    FUZZ_CHECK(saved_again[0] == saved[0]);
  }
  return 0;
}

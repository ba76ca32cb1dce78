// The settings editor's state and what each event of the three settings windows does.
#include "zobrin/forms/settings_editor.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "common/codepage.h"
#include "common/paths.h"
#include "common/sjis.h"
#include "common/text_file.h"

namespace survey {

// One editable value. `kind` picks the store it lives in, `index` picks the element within that
// store, and `control` is both the key into unencodable_ and the name BoxLabel turns into a label.
struct settings_editor_internal::Slot {
  enum class Kind {
    kJwCadPath,
    kPUtilWPath,
    kLayerGroupNo,
    kLayerGroupName,
    kLayerName,
    kCfgLayerNo,
    kLineTypeLayer,
  };
  Kind kind;
  int index;            // layer, CfgKey or line type
  std::string control;  // the control that shows the value, e.g. "txtLayerName(3)"
};

namespace {

using settings_editor_internal::Slot;
using Kind = Slot::Kind;

Slot PathSlot(int i) {
  // Index 0 is the JW-CAD folder and any other index the P_UtilW folder; PathSlot(1) gives control
  // "txtPathName(1)".
  return {i == 0 ? Kind::kJwCadPath : Kind::kPUtilWPath, i,
          "txtPathName(" + std::to_string(i) + ")"};
}
Slot GroupNoSlot() { return {Kind::kLayerGroupNo, 0, "txtLayerGroupeNo"}; }
Slot GroupNameSlot() { return {Kind::kLayerGroupName, 0, "txtLayerGroupeName"}; }
Slot LayerNameSlot(int i) {
  return {Kind::kLayerName, i, "txtLayerName(" + std::to_string(i) + ")"};
}
Slot CfgLayerNoSlot(CfgKey key) {
  static constexpr const char* kControls[] = {"txtTenLayerNo", "txtTenmeiLayerNo",
                                              "txtZdataLayerNo"};
  // The key's number indexes kControls, which has three names, so this is only called for the
  // first three keys (the layer-number keys); ReadOutsideFiles and UtilValueEdited guard with k <
  // 3.
  return {Kind::kCfgLayerNo, static_cast<int>(key), kControls[static_cast<int>(key)]};
}
Slot LineTypeSlot(int i) {
  return {Kind::kLineTypeLayer, i, "txtJW00LayerNo(" + std::to_string(i) + ")"};
}

// The Japanese name of the box a control name ("txtLayerName(3)") stands for, with the
// control name.
std::string BoxLabel(const std::string& control) {
  // The index is whatever atoi reads after '(', or 0 with no parenthesis.
  auto index = [&control]() {
    const size_t open = control.find('(');
    return open == std::string::npos ? 0 : std::atoi(control.c_str() + open + 1);
  };
  std::string label;
  if (control == "txtPathName(0)") {
    label = "JW-CAD のフォルダ";
  } else if (control == "txtPathName(1)") {
    label = "P_UtilW のフォルダ";
  } else if (control == "txtLayerGroupeNo") {
    label = "グループ番号";
  } else if (control == "txtLayerGroupeName") {
    label = "グループ名";
  } else if (control.starts_with("txtLayerName(")) {
    // The index is masked to 0..15 and shown as one hex digit: "txtLayerName(11)" gives 11, digit
    // 'B'.
    label = std::string("レイヤー ") + "0123456789ABCDEF"[index() & 15] + " の名前";
  } else if (control == "txtTenLayerNo") {
    label = "実点のレイヤー番号";
  } else if (control == "txtTenmeiLayerNo") {
    label = "点名のレイヤー番号";
  } else if (control == "txtZdataLayerNo") {
    label = "Ｚ値のレイヤー番号";
  } else if (control.starts_with("txtJW00LayerNo(")) {
    const int i = index();
    // Two decimal digits: "txtJW00LayerNo(3)" gives "03", and 123 gives "23".
    label = std::string("線種 ") + static_cast<char>('0' + i / 10 % 10) +
            static_cast<char>('0' + i % 10) + " のレイヤー番号";
  }
  // An unknown control keeps its bare name; a known one reads "label（control）".
  return label.empty() ? control : label + "（" + control + "）";
}

// A switch value shown in its check box: "1" ticks, "0" unticks, anything else leaves
// the box as it is.
void ApplySwitch(const std::string& value, bool* ticked) {
  if (value == "1") *ticked = true;
  if (value == "0") *ticked = false;
}

}  // namespace

SettingsEditor::SettingsEditor(MessageSink* messages, std::string app_display_name,
                               std::string settings_path, TextOutput* errors)
    : messages_(messages),
      app_display_name_(std::move(app_display_name)),
      settings_path_(std::move(settings_path)),
      errors_(errors != nullptr ? errors : &StandardError()) {}

// ---- Values and their boxes ------------------------------------------------------

std::string* SettingsEditor::Value(const Slot& slot) {
  // ValueOf returns references into this object's own members, so casting away const gives write
  // access to the same storage.
  return const_cast<std::string*>(&ValueOf(slot));
}

const std::string& SettingsEditor::ValueOf(const Slot& slot) const {
  const size_t i = static_cast<size_t>(slot.index);
  // Paths, the group number and line-type layers live in settings_ (Zobrin.ini); the group name
  // and layer names in layer_values_ (Jw_win.jwf); layer numbers and switches in util_values_ (the
  // P_UtilW config).
  switch (slot.kind) {
    case Kind::kJwCadPath:
      return settings_.jw_cad_path;
    case Kind::kPUtilWPath:
      return settings_.p_util_w_path;
    case Kind::kLayerGroupNo:
      return settings_.layer_group_no;
    case Kind::kLayerGroupName:
      return layer_values_.layer_group_name;
    case Kind::kLayerName:
      return layer_values_.layer_names[i];
    case Kind::kCfgLayerNo:
      return util_values_.values[i];
    case Kind::kLineTypeLayer:
      return settings_.line_type_layers[i];
  }
  // The switch covers every Kind, so this line is only there to give the function a return on all
  // paths.
  return settings_.jw_cad_path;  // not reached
}

std::string SettingsEditor::Shown(const Slot& slot) const {
  // Text the user typed that code page 932 cannot hold is shown exactly as typed; otherwise the
  // stored CP932 value is converted, with lossy replacement.
  auto it = unencodable_.find(slot.control);
  if (it != unencodable_.end()) return it->second;
  return Cp932ToUtf8Lossy(ValueOf(slot));
}

void SettingsEditor::SetFromBox(const Slot& slot, std::string_view text) {
  std::string cp932;
  // If the text encodes, the value is stored and any kept text is dropped. If not, the stored
  // value is cleared and the UTF-8 text is kept under the control's name, so the box still shows
  // it and CheckBoxes reports it.
  if (Utf8ToCp932(text, &cp932).ok()) {
    *Value(slot) = std::move(cp932);
    unencodable_.erase(slot.control);
  } else {
    Value(slot)->clear();
    unencodable_[slot.control] = std::string(text);
  }
}

// Forgetting the typed text makes Shown fall back to the value just read from a file.
void SettingsEditor::SetFromFile(const Slot& slot) { unencodable_.erase(slot.control); }

// Only the boxes backed by Zobrin.ini; the name boxes are forgotten separately by
// ForgetTypedNames.
void SettingsEditor::ForgetSettingsTexts() {
  SetFromFile(PathSlot(0));
  SetFromFile(PathSlot(1));
  SetFromFile(GroupNoSlot());
  for (int i = 0; i < kLineTypeCount; ++i) SetFromFile(LineTypeSlot(i));
}

bool SettingsEditor::FolderUtf8(int i, std::string* folder) const {
  // A folder typed with characters CP932 cannot hold is still usable, as its UTF-8 text. A stored
  // value is converted strictly, and the function returns false when that fails.
  const Slot slot = PathSlot(i);
  auto it = unencodable_.find(slot.control);
  if (it != unencodable_.end()) {
    *folder = it->second;
    return true;
  }
  return Cp932ToUtf8(ValueOf(slot), folder).ok();
}

// ---- Reading and showing ---------------------------------------------------------

void SettingsEditor::ReadOutsideFiles() {
  std::string folder;
  // An unreadable JW-CAD folder drops the held Jw_win.jwf lines, and an unreadable P_UtilW folder
  // drops the config and batch lines, so nothing from an earlier folder is kept.
  if (FolderUtf8(0, &folder)) {
    ReadGroupNames(folder, NamesReason::kFolder, "");
  } else {
    jwf_ = JwfLines{};
  }
  if (FolderUtf8(1, &folder)) {
    const UtilConfigReadResult read =
        ReadUtilConfig(folder, &cfg_, &util_values_, &settings_.link_file_path);
    // Only keys the file set are taken. For each one the as-read baseline is set to the file's
    // value, so UtilValueEdited compares against the file. Layer-number keys (k < 3) also lose any
    // typed text so the file's number shows.
    for (int k = 0; k < kCfgKeyCount; ++k) {
      const size_t key = static_cast<size_t>(k);
      if (!read.key_set[key]) continue;
      if (k < 3) SetFromFile(CfgLayerNoSlot(static_cast<CfgKey>(k)));
      util_as_read_.values[key] = util_values_.values[key];
    }
    ReadInputBatch(folder, &batch_);
  } else {
    cfg_ = CfgLines{};
    batch_ = BatchLines{};
  }
}

bool SettingsEditor::NameUnencodable() const {
  // Checks only the name boxes: the group name and each layer name.
  if (unencodable_.count(GroupNameSlot().control) > 0) return true;
  for (int i = 0; i < kLayerCount; ++i) {
    if (unencodable_.count(LayerNameSlot(i).control) > 0) return true;
  }
  return false;
}

bool SettingsEditor::NamesTyped() const {
  // Names count as typed when they differ from the baseline read from the file, or when any name
  // box holds text CP932 cannot hold.
  return !(layer_values_ == names_as_read_) || NameUnencodable();
}

void SettingsEditor::ForgetTypedNames() {
  SetFromFile(GroupNameSlot());
  for (int i = 0; i < kLayerCount; ++i) SetFromFile(LayerNameSlot(i));
}

bool SettingsEditor::Ask(const std::string& question) {
  // With no question sink the answer is "no", so typed names are kept.
  return questions_ != nullptr && questions_->AskYesNo(question);
}

SettingsEditor::NamesRead SettingsEditor::ReadGroupNames(const std::string& folder,
                                                         NamesReason reason,
                                                         std::string_view group_back) {
  // The group's own names: a name its line lacks is empty, never another group's.
  LayerNameValues read;
  // The names are read into a fresh local, so a failed read leaves layer_values_ alone.
  const LayerNamesReadResult result =
      ReadLayerNames(folder, settings_.layer_group_no, &jwf_, &read);
  // Nothing changes when the file cannot be read or the group number is not a valid layer digit.
  if (!result.status.ok() || !LayerDigitValue(settings_.layer_group_no)) {
    return NamesRead::kNotRead;
  }
  const std::string group = Cp932ToUtf8Lossy(settings_.layer_group_no);
  // Reading the same folder's file again (the P_UtilW folder changed, say) keeps what
  // the user typed for this group without a question.
  if (NamesTyped() && names_source_ == NamesSource{folder, settings_.layer_group_no}) {
    return NamesRead::kKeptTyped;
  }
  // The user is asked only when typed names would be lost: the file's names differ from them, or
  // some typed name could not be encoded.
  if (NamesTyped() && !(read == layer_values_ && !NameUnencodable())) {
    std::string question = "入力したレイヤー名はまだ保存されていません。\n";
    if (reason == NamesReason::kGroup) {
      question +=
          "グループ " + group +
          " のレイヤー名を Jw_win.jwf から読み込むと、入力した名前は消えます。\n読み込みますか？\n";
      question += group_back.empty()
                      ? std::string("（「いいえ」を選ぶと、グループ番号は元に戻ります。）")
                      : "（「いいえ」を選ぶと、グループ番号は " + std::string(group_back) +
                            " に戻ります。）";
    } else {
      question += "フォルダ「" + folder + "」の Jw_win.jwf からグループ " + group +
                  " のレイヤー名を読み込むと、入力した名前は消えます。\n読み込みますか？\n"
                  "（「いいえ」を選ぶと、入力した名前をこのフォルダの Jw_win.jwf に保存します。）";
    }
    // Declining a kFolder read adopts the typed names as this folder's group names, so Save writes
    // them there. A declined kGroup read reports kKeptTyped, and the caller puts the group number
    // back.
    if (!Ask(question)) {
      if (reason == NamesReason::kFolder) {
        // The typed names stay, now as the names of this folder's group.
        names_as_read_ = read;
        names_source_ = NamesSource{folder, settings_.layer_group_no};
      }
      return NamesRead::kKeptTyped;
    }
  }
  // The file's names replace the held ones and become the new baseline; typed text is dropped and
  // the source is recorded, so later reads of the same folder and group are skipped.
  layer_values_ = read;
  names_as_read_ = std::move(read);
  ForgetTypedNames();
  names_source_ = NamesSource{folder, settings_.layer_group_no};
  return NamesRead::kReplaced;
}

void SettingsEditor::RefillFromValues() {
  // Switch boxes change only for values "1" and "0"; any other value keeps the box's current tick.
  ApplySwitch(util_values_[CfgKey::kRealPointSwitch], &view_.jitten_sw);
  ApplySwitch(util_values_[CfgKey::kPointNameSwitch], &view_.sokuten_name_sw);
  ApplySwitch(util_values_[CfgKey::kZValueSwitch], &view_.zzahyou_sw);
  view_.layer_groupe_no = Shown(GroupNoSlot());
  view_.layer_groupe_name = Shown(GroupNameSlot());
  for (int i = 0; i < kLayerCount; ++i) {
    view_.layer_names[static_cast<size_t>(i)] = Shown(LayerNameSlot(i));
  }
}

void SettingsEditor::RefillLayerView() {
  // Does nothing while the layer dialog is closed. The three layer-number rows are reshown from
  // their slots; the line-type numbers keep the text shown, and only their names are looked up
  // again.
  if (!layer_open_) return;
  LayerDialogView& v = layer_view_;
  struct Row {
    CfgKey key;
    std::string* no;
    std::string* name;
  };
  for (const Row& row : {Row{CfgKey::kPointLayerNo, &v.ten_layer_no, &v.ten_layer_name},
                         Row{CfgKey::kPointNameLayerNo, &v.tenmei_layer_no, &v.tenmei_layer_name},
                         Row{CfgKey::kZValueLayerNo, &v.zdata_layer_no, &v.zdata_layer_name}}) {
    *row.no = Shown(CfgLayerNoSlot(row.key));
    *row.name = LookUpLayerName(*row.no);
  }
  for (size_t k = 0; k < v.jw00_layer_no.size(); ++k) {
    v.jw00_layer_name[k] = LookUpLayerName(v.jw00_layer_no[k]);
  }
}

void SettingsEditor::SetFolder(int i, std::string_view text) {
  const Slot slot = PathSlot(i);
  // Comparing with Shown rather than the stored value means a typed folder that cannot be encoded
  // also counts as the same.
  if (text == Shown(slot)) return;  // the same folder: its files are the ones held
  SetFromBox(slot, text);
  ReadOutsideFiles();
  RefillFromValues();
}

SettingsEditor::ViewScope::ViewScope(SettingsEditor* editor) : editor_(editor) {
  // Scopes nest. Only the outermost one snapshots both views, and its destructor calls
  // view_changed_ once, and only if either view differs. For example, FolderChooserOk's scope
  // wraps SetFolder's work, giving one notice.
  if (editor_->view_scope_depth_++ == 0) {
    editor_->view_before_ = editor_->view_;
    editor_->layer_view_before_ = editor_->layer_view_;
  }
}

SettingsEditor::ViewScope::~ViewScope() {
  if (--editor_->view_scope_depth_ == 0 && editor_->view_changed_ &&
      (!(editor_->view_ == editor_->view_before_) ||
       !(editor_->layer_view_ == editor_->layer_view_before_))) {
    editor_->view_changed_();
  }
}

void SettingsEditor::Report(std::string_view what, const Status& status) {
  // Reports go to the error stream as "what: reason", one line each.
  errors_->Write(std::string(what) + ": " + status.reason() + "\n");
}

// ---- Settings dialog -------------------------------------------------------------

Status SettingsEditor::Open() {
  // Zobrin.ini is loaded into a local first, so a failed load leaves the editor's state unchanged
  // and the dialog closed.
  ZobrinSettings loaded;
  Status status = LoadZobrinSettings(settings_path_, &loaded);
  if (!status.ok()) {
    Report("設定の画面を開けません", status);
    return status;
  }
  const ViewScope scope(this);
  settings_ = std::move(loaded);
  ForgetSettingsTexts();
  ForgetTypedNames();
  // The baseline equals the held names and the source is cleared, so NamesTyped is false. The
  // first ReadGroupNames then replaces the names without asking.
  names_as_read_ = layer_values_;
  names_source_.reset();
  util_as_read_ = util_values_;
  view_ = SettingsDialogView{};
  open_ = true;

  ReadOutsideFiles();
  view_.place = {settings_.window_positions.settings_left, settings_.window_positions.settings_top};
  // Showing each path in its box is a change of the box, which reads the files again.
  for (int i = 0; i < 2; ++i) {
    const std::string text = Shown(PathSlot(i));
    // view_ was just reset, so the box is empty; a path that shows as empty text needs no second
    // read.
    if (text == view_.path_names[static_cast<size_t>(i)]) continue;
    view_.path_names[static_cast<size_t>(i)] = text;
    ReadOutsideFiles();
    RefillFromValues();
  }
  ApplySwitch(settings_.message_switch, &view_.auto_sw);
  // A pfox_mode outside 0..3 becomes -1, which ticks no option.
  view_.pfox_option =
      settings_.pfox_mode >= 0 && settings_.pfox_mode <= 3 ? settings_.pfox_mode : -1;
  RefillFromValues();
  return Status::Ok();
}

void SettingsEditor::PathBoxChanged(int i, std::string_view text) {
  // Only boxes 0 and 1 exist; other indexes and a closed dialog are ignored.
  if (!open_ || (i != 0 && i != 1)) return;
  std::string& box = view_.path_names[static_cast<size_t>(i)];
  if (text == box) return;
  const ViewScope scope(this);
  box = std::string(text);
  SetFromBox(PathSlot(i), text);
  ReadOutsideFiles();
  RefillFromValues();
}

void SettingsEditor::MessageBoxTicked(bool ticked) {
  if (!open_ || view_.auto_sw == ticked) return;
  const ViewScope scope(this);
  view_.auto_sw = ticked;
  // Stored as the text "1" or "0", the same values ApplySwitch reads back.
  settings_.message_switch = ticked ? "1" : "0";
}

void SettingsEditor::RealPointBoxTicked(bool ticked) {
  if (!open_ || view_.jitten_sw == ticked) return;
  const ViewScope scope(this);
  view_.jitten_sw = ticked;
  // Goes into util_values_, so UtilValueEdited now sees this key as changed and Save keeps it over
  // the file's value.
  util_values_[CfgKey::kRealPointSwitch] = ticked ? "1" : "0";
}

void SettingsEditor::PointNameBoxTicked(bool ticked) {
  if (!open_ || view_.sokuten_name_sw == ticked) return;
  const ViewScope scope(this);
  view_.sokuten_name_sw = ticked;
  util_values_[CfgKey::kPointNameSwitch] = ticked ? "1" : "0";
}

void SettingsEditor::ZValueBoxTicked(bool ticked) {
  if (!open_ || view_.zzahyou_sw == ticked) return;
  const ViewScope scope(this);
  view_.zzahyou_sw = ticked;
  util_values_[CfgKey::kZValueSwitch] = ticked ? "1" : "0";
}

void SettingsEditor::PfoxOptionChosen(int i) {
  if (!open_ || i < 0 || i > 3) return;
  const ViewScope scope(this);
  view_.pfox_option = i;
  // The range check above keeps the value within 0..3 before it is cast.
  settings_.pfox_mode = static_cast<int16_t>(i);
}

void SettingsEditor::LayerGroupNoChanged(std::string_view text) {
  if (!open_ || text == view_.layer_groupe_no) return;
  const ViewScope scope(this);
  const std::string previous = view_.layer_groupe_no;
  // The box shows the typed text even when it stops at one of the checks below.
  view_.layer_groupe_no = std::string(text);
  SetFromBox(GroupNoSlot(), text);
  std::string folder;
  // A group number that is not a layer digit, or an unreadable JW-CAD folder, leaves the held
  // names as they are.
  if (!LayerDigitValue(settings_.layer_group_no) || !FolderUtf8(0, &folder)) return;
  // These names are already this folder's group, so there is nothing to read.
  if (names_source_ == NamesSource{folder, settings_.layer_group_no}) return;
  // Typed names stay with the group they belong to.
  const std::string back = names_source_ && names_source_->folder == folder
                               ? Cp932ToUtf8Lossy(names_source_->group)
                               : previous;
  switch (ReadGroupNames(folder, NamesReason::kGroup, back)) {
    case NamesRead::kReplaced:
      RefillFromValues();
      break;
    case NamesRead::kKeptTyped:
      // The box and the stored group number both go back, keeping the typed names with their own
      // group.
      view_.layer_groupe_no = back;
      SetFromBox(GroupNoSlot(), back);
      break;
    case NamesRead::kNotRead:
      break;
  }
}

void SettingsEditor::LayerGroupNameChanged(std::string_view text) {
  if (!open_ || text == view_.layer_groupe_name) return;
  const ViewScope scope(this);
  view_.layer_groupe_name = std::string(text);
  SetFromBox(GroupNameSlot(), text);
}

void SettingsEditor::LayerNameChanged(int i, std::string_view text) {
  if (!open_ || i < 0 || i >= kLayerCount) return;
  std::string& box = view_.layer_names[static_cast<size_t>(i)];
  if (text == box) return;
  const ViewScope scope(this);
  box = std::string(text);
  SetFromBox(LayerNameSlot(i), text);
}

void SettingsEditor::CheckBoxes(std::vector<std::string>* problems) const {
  // Texts that code page 932 cannot hold.
  for (const auto& [control, text] : unencodable_) {
    std::string unused;
    problems->push_back(BoxLabel(control) + "「" + text +
                        "」にはシフトJIS（コードページ 932）で書けない文字があります（" +
                        Utf8ToCp932(text, &unused).reason() + "）。その文字を取り除いてください");
  }
  // What Zobrin.ini keeps: a value on its line, read back without the spaces at its ends.
  auto check_ini = [problems, this](const Slot& slot) {
    // A box already reported as unencodable has an empty stored value, so it is skipped rather
    // than reported twice.
    if (unencodable_.count(slot.control) > 0) return;
    const std::string& value = ValueOf(slot);
    std::string why;
    if (value.find_first_of("\r\n") != std::string::npos) {
      why = "に改行があります。Zobrin.ini には 1 行で書くため、改行を取り除いてください";
    } else if (TrimSjis(value).size() != value.size()) {
      why =
          "の前後に空白があります。Zobrin.ini には前後の空白が残らないため、空白を取り除いて"
          "ください";
    } else {
      return;
    }
    problems->push_back(std::string(kZobrinSettingsFile) + ": " + BoxLabel(slot.control) + "「" +
                        Cp932ToUtf8Lossy(value) + "」" + why);
  };
  // Only values written to Zobrin.ini are checked here: the two folders and every line-type layer.
  check_ini(PathSlot(0));
  check_ini(PathSlot(1));
  for (int i = 0; i < kLineTypeCount; ++i) check_ini(LineTypeSlot(i));
}

bool SettingsEditor::UtilValueEdited(int k) const {
  const size_t key = static_cast<size_t>(k);
  // A layer-number box holding text that cannot be encoded counts as edited, even though its
  // stored value is empty.
  if (k < 3 && unencodable_.count(CfgLayerNoSlot(static_cast<CfgKey>(k)).control) > 0) return true;
  return util_values_.values[key] != util_as_read_.values[key];
}

void SettingsEditor::TakeUnchangedUtilValues(const UtilConfigReadResult& read,
                                             const UtilConfigValues& on_disk) {
  for (int k = 0; k < kCfgKeyCount; ++k) {
    const size_t key = static_cast<size_t>(k);
    // Keys absent from the file, and keys the user edited, keep the editor's value; every other
    // key takes the value on disk now.
    if (!read.key_set[key] || UtilValueEdited(k)) continue;
    util_values_.values[key] = on_disk.values[key];
    util_as_read_.values[key] = on_disk.values[key];
  }
}

void SettingsEditor::TakeUnchangedNames(const JwfLines& jwf, const LayerNameValues& on_disk) {
  // Only a group line that is there now gives names; without one Save fails anyway.
  const std::string heading = "LAYNAM_" + settings_.layer_group_no + " =";
  bool has_line = false;
  for (const std::string& line : jwf.lines)
    has_line = has_line || FindSjis(line, heading).has_value();
  if (!has_line) return;
  auto take = [this](const Slot& slot, const std::string& read, std::string* as_read) {
    std::string* value = Value(slot);
    // A name is taken from disk only when the user left it at the as-read value and it holds no
    // unencodable text.
    if (unencodable_.count(slot.control) > 0 || *value != *as_read) return;
    *value = read;
    *as_read = read;
  };
  take(GroupNameSlot(), on_disk.layer_group_name, &names_as_read_.layer_group_name);
  for (int i = 0; i < kLayerCount; ++i) {
    const size_t k = static_cast<size_t>(i);
    take(LayerNameSlot(i), on_disk.layer_names[k], &names_as_read_.layer_names[k]);
  }
}

// Works in two phases. First it collects every problem and builds each file's new contents without
// writing; any problem returns an error and nothing is written. Then it writes the files in order,
// rolling back on failure.
Status SettingsEditor::SaveSteps(double left, double top) {
  std::vector<std::string> problems;
  auto add = [&problems](const Status& status) {
    if (!status.ok()) problems.push_back(status.reason());
  };
  CheckBoxes(&problems);

  // The files as they are now; only the lines the dialog owns change.
  struct Target {
    std::string path;
    std::string data;  // empty for Zobrin.ini, which SaveZobrinSettings writes
    // Each target records the new bytes to write and, for rollback, the file's prior bytes.
    FileBytes before;  // what the file held; nothing when there was no file
  };
  std::vector<Target> targets;
  const std::string& group = settings_.layer_group_no;

  std::string jw_folder;
  if (!FolderUtf8(0, &jw_folder)) {
    problems.push_back(
        "JW-CAD のフォルダのパスをシフトJISとして読めません。フォルダを選び直してください");
  } else {
    const std::string path = JoinPath(jw_folder, kJwfFileName);
    JwfLines jwf;
    LayerNameValues on_disk;
    FileBytes before;
    const LayerNamesReadResult read = ReadLayerNames(jw_folder, group, &jwf, &on_disk, &before);
    // Even with the file unreadable, the names line is still built so its own problems are
    // reported as well.
    if (!read.status.ok()) {
      problems.push_back(read.status.reason() + "。JW-CAD のフォルダを確かめてください");
      std::string line;
      if (unencodable_.count(GroupNoSlot().control) == 0)
        add(BuildLaynamLine(group, layer_values_, &line));
    } else if (unencodable_.count(GroupNoSlot().control) == 0) {
      // Names the user has not changed are the ones in the file now.
      if (names_source_ == NamesSource{jw_folder, group}) TakeUnchangedNames(jwf, on_disk);
      const Status placed = PlaceLayerNames(path, group, layer_values_, &jwf);
      add(placed);
      // The names were placed but were never read as this group's names, so it is refused, keeping
      // names from being saved under the wrong group.
      if (placed.ok() && !(names_source_ == NamesSource{jw_folder, group})) {
        problems.push_back(
            path + ": 表示しているレイヤー名は、グループ " + Cp932ToUtf8Lossy(group) +
            " のものとして読み込んだ名前ではありません。グループ番号を入力し直して、グループ " +
            Cp932ToUtf8Lossy(group) + " のレイヤー名を読み込んでください");
      }
      targets.push_back({path, LinesAsFile(jwf.lines), std::move(before)});
    }
  }

  std::string pu_folder;
  std::string link_file_path = settings_.link_file_path;
  if (!FolderUtf8(1, &pu_folder)) {
    problems.push_back(
        "P_UtilW のフォルダのパスをシフトJISとして読めません。フォルダを選び直してください");
  } else {
    const std::string cfg_path = JoinPath(pu_folder, kUtilConfigFileName);
    CfgLines cfg;
    UtilConfigValues on_disk;
    FileBytes before;
    const UtilConfigReadResult read =
        ReadUtilConfig(pu_folder, &cfg, &on_disk, &link_file_path, &before);
    // A value the user has not changed is the one in the file now: a line that changed
    // or appeared since the dialog read the file keeps its value.
    TakeUnchangedUtilValues(read, on_disk);
    // With the config unreadable, each value is still checked so all its problems are listed
    // together.
    if (!read.status.ok()) {
      problems.push_back(read.status.reason() + "。P_UtilW のフォルダを確かめてください");
      for (int k = 0; k < kCfgKeyCount; ++k) {
        add(CheckUtilConfigValue(static_cast<CfgKey>(k), util_values_.values[k])
                .WithContext(cfg_path));
      }
    } else {
      add(PlaceUtilConfig(cfg_path, util_values_, &cfg));
      targets.push_back({cfg_path, LinesAsFile(cfg.lines), std::move(before)});
    }

    const std::string batch_path = JoinPath(pu_folder, kInputBatchFileName);
    BatchLines batch;
    FileBytes batch_before;
    const Status batch_read = ReadInputBatch(pu_folder, &batch, &batch_before);
    std::error_code ec;
    // A batch file that does not exist is written as new; one that exists but gave no bytes is a
    // problem.
    if (!batch_read.ok() && !batch_before && std::filesystem::exists(ToFsPath(batch_path), ec)) {
      // A batch file that is there but cannot be read is never replaced by an empty one.
      problems.push_back(batch_read.reason() + "。P_UtilW のフォルダを確かめてください");
    } else {
      std::string converter_line(kConverterLine);
      // The default converter line is replaced only when a rule is set and the mode is a link
      // mode.
      if (converter_line_rule_ && IsLinkMode(settings_.pfox_mode)) {
        add(converter_line_rule_(pu_folder, settings_path_, &converter_line));
      }
      const Status placed =
          PlaceConverterLine(batch_path, settings_.pfox_mode, &batch, converter_line);
      add(placed);
      targets.push_back({batch_path, LinesAsFile(batch.lines), std::move(batch_before)});
    }
  }

  ZobrinSettings saved = settings_;
  const WindowPlace place = WindowPlaceOf(left, top);
  saved.window_positions.settings_left = place.left;
  saved.window_positions.settings_top = place.top;
  saved.link_file_path = link_file_path;
  // Zobrin.ini is written last: nothing is ever put back into it.
  targets.push_back({settings_path_, std::string(), std::nullopt});

  // Whether each file can be replaced is checked only when no other problem was found.
  if (problems.empty()) {
    for (const Target& target : targets) add(CheckReplaceable(target.path));
  }
  if (!problems.empty()) {
    std::string reason;
    for (const std::string& problem : problems) reason += problem + "。\n";
    reason += "どのファイルも書き換えていません。";
    return Status::Error(reason);
  }

  // Write them in order; a write that still fails puts back the files written before it.
  for (size_t i = 0; i < targets.size(); ++i) {
    // The last target is Zobrin.ini, written from `saved`; every other target is written from its
    // prepared bytes.
    const Status written = i + 1 == targets.size()
                               ? SaveZobrinSettings(targets[i].path, saved)
                               : WriteFileAtomically(targets[i].path, targets[i].data);
    if (written.ok()) continue;
    std::string reason = targets[i].path + ": 書き込めません（" + written.reason() + "）。\n";
    std::string not_restored;
    // Walks back from i-1 to 0: with i = 2 it restores target 1, then target 0. A file that did
    // not exist before is deleted.
    for (size_t j = i; j-- > 0;) {
      const Target& done = targets[j];
      const Status restored =
          done.before ? WriteFileAtomically(done.path, *done.before) : DeleteFile(done.path);
      if (!restored.ok()) not_restored += done.path + "（" + restored.reason() + "）。\n";
    }
    if (not_restored.empty()) {
      // When i is 0 nothing had been written yet.
      reason += i == 0 ? "どのファイルも書き換えていません。"
                       : "それまでに書き込んだファイルは元に戻しました。";
    } else {
      reason += "次のファイルを元に戻せませんでした: " + not_restored;
    }
    return Status::Error(reason);
  }
  // The editor takes the saved settings only after every write has succeeded.
  settings_ = std::move(saved);
  return Status::Ok();
}

Status SettingsEditor::Save(double left, double top) {
  // Saving with the dialog closed returns an error without writing.
  if (!open_) return Status::Error("設定の画面が開いていません");
  Status status = SaveSteps(left, top);
  if (status.ok()) {
    Close();
    return status;
  }
  {
    // The values taken from the files are shown.
    const ViewScope scope(this);
    // SaveSteps may have taken file values into the editor, so both views are refilled to show
    // them.
    RefillFromValues();
    RefillLayerView();
  }
  Report("設定を保存できません", status);
  // The message box appears only with a message sink and with save-failure messages on in the
  // settings.
  if (messages_ != nullptr && MessagesOf(settings_).save_failure_box) {
    messages_->ShowMessage(kSettingsSaveFailedMessage, status.reason());
  }
  return status;
}

Status SettingsEditor::StoreChooserPlace(WindowPlace place) {
  settings_.window_positions.chooser_left = place.left;
  settings_.window_positions.chooser_top = place.top;
  // Writes all of settings_, including any unsaved edits held in it.
  return SaveZobrinSettings(settings_path_, settings_);
}

Status SettingsEditor::Cancel(double left, double top) {
  // With the dialog closed there is nothing to cancel.
  if (!open_) return Status::Ok();
  ZobrinWindowPositions& positions = settings_.window_positions;
  const WindowPlace place = WindowPlaceOf(left, top);
  positions.settings_left = place.left;
  positions.settings_top = place.top;
  // The positions are noted before the reload below replaces settings_.
  const ZobrinWindowPositions noted = positions;

  ZobrinSettings loaded;
  Status status = LoadZobrinSettings(settings_path_, &loaded);
  // With Zobrin.ini unreadable the dialog still closes, but nothing is written.
  if (!status.ok()) {
    // Without the file's values the edits cannot be dropped: write nothing.
    status = status.WithContext("Zobrin.ini を読み直せないため、何も書き込んでいません");
    Report("設定を中止しました", status);
    Close();
    return status;
  }
  settings_ = std::move(loaded);
  // Reloading drops every edit. Only the settings and layer dialog positions carry over; the
  // chooser's position comes from the file.
  ForgetSettingsTexts();
  settings_.window_positions.settings_left = noted.settings_left;
  settings_.window_positions.settings_top = noted.settings_top;
  settings_.window_positions.layer_dialog_left = noted.layer_dialog_left;
  settings_.window_positions.layer_dialog_top = noted.layer_dialog_top;
  status = SaveZobrinSettings(settings_path_, settings_);
  if (!status.ok()) Report("設定を中止しました（Zobrin.ini に位置を書き込めません）", status);
  Close();
  return status;
}

void SettingsEditor::Close() {
  // Besides closing, drops the group name and the held file lines; layer names and the other
  // values stay in memory.
  open_ = false;
  layer_values_.layer_group_name.clear();
  SetFromFile(GroupNameSlot());
  jwf_ = JwfLines{};
  cfg_ = CfgLines{};
  batch_ = BatchLines{};
}

// ---- Layer dialog ----------------------------------------------------------------

const LayerDialogView& SettingsEditor::LayerDialogOpened() {
  // A second open returns the current view untouched.
  if (layer_open_) return layer_view_;
  layer_open_ = true;
  LayerDialogView& v = layer_view_;
  v = LayerDialogView{};
  v.place = {settings_.window_positions.layer_dialog_left,
             settings_.window_positions.layer_dialog_top};
  struct Row {
    CfgKey key;
    std::string* no;
    std::string* name;
  };
  for (const Row& row : {Row{CfgKey::kPointLayerNo, &v.ten_layer_no, &v.ten_layer_name},
                         Row{CfgKey::kPointNameLayerNo, &v.tenmei_layer_no, &v.tenmei_layer_name},
                         Row{CfgKey::kZValueLayerNo, &v.zdata_layer_no, &v.zdata_layer_name}}) {
    *row.no = Shown(CfgLayerNoSlot(row.key));
    *row.name = LookUpLayerName(*row.no);
  }
  for (int i = 0; i < kLineTypeCount; ++i) {
    const size_t k = static_cast<size_t>(i);
    v.jw00_layer_no[k] = Shown(LineTypeSlot(i));
    v.jw00_layer_name[k] = LookUpLayerName(v.jw00_layer_no[k]);
  }
  return layer_view_;
}

std::optional<std::string> SettingsEditor::LayerNoChanged(const Slot& slot, std::string* box,
                                                          std::string* name_box,
                                                          std::string_view text) {
  // Ignored while the layer dialog is closed or when the text is unchanged. Otherwise the box and
  // stored value are updated and the new name is returned for its box.
  if (!layer_open_ || text == *box) return std::nullopt;
  *box = std::string(text);
  SetFromBox(slot, text);
  *name_box = LookUpLayerName(text);
  return *name_box;
}

std::optional<std::string> SettingsEditor::PointLayerNoChanged(std::string_view text) {
  return LayerNoChanged(CfgLayerNoSlot(CfgKey::kPointLayerNo), &layer_view_.ten_layer_no,
                        &layer_view_.ten_layer_name, text);
}

std::optional<std::string> SettingsEditor::PointNameLayerNoChanged(std::string_view text) {
  return LayerNoChanged(CfgLayerNoSlot(CfgKey::kPointNameLayerNo), &layer_view_.tenmei_layer_no,
                        &layer_view_.tenmei_layer_name, text);
}

std::optional<std::string> SettingsEditor::ZValueLayerNoChanged(std::string_view text) {
  return LayerNoChanged(CfgLayerNoSlot(CfgKey::kZValueLayerNo), &layer_view_.zdata_layer_no,
                        &layer_view_.zdata_layer_name, text);
}

std::optional<std::string> SettingsEditor::LineTypeLayerChanged(int i, std::string_view text) {
  // An out-of-range row is ignored, like unchanged text.
  if (i < 0 || i >= kLineTypeCount) return std::nullopt;
  const size_t k = static_cast<size_t>(i);
  return LayerNoChanged(LineTypeSlot(i), &layer_view_.jw00_layer_no[k],
                        &layer_view_.jw00_layer_name[k], text);
}

std::string SettingsEditor::LookUpLayerName(std::string_view text) const {
  // Text that is not a layer digit gives an empty name; otherwise the layer's name as the settings
  // dialog shows it, including typed text.
  const std::optional<int> layer = LayerDigitValue(text);
  if (!layer) return std::string();
  return Shown(LayerNameSlot(*layer));
}

bool SettingsEditor::LayerDialogBack(double left, double top) {
  // Returns true when the settings dialog is already closed.
  const WindowPlace place = WindowPlaceOf(left, top);
  settings_.window_positions.layer_dialog_left = place.left;
  settings_.window_positions.layer_dialog_top = place.top;
  layer_open_ = false;
  return !open_;
}

void SettingsEditor::LayerDialogClosed() { layer_open_ = false; }

// ---- Folder chooser --------------------------------------------------------------

WindowPlace SettingsEditor::FolderChooserOpened(int k,
                                                std::optional<std::string_view> folder_after_load) {
  // An index other than 0 or 1 only returns the chooser's place.
  const WindowPlace place = {settings_.window_positions.folder_chooser_left,
                             settings_.window_positions.folder_chooser_top};
  if (k != 0 && k != 1) return place;
  const ViewScope scope(this);
  folder_target_ = static_cast<int16_t>(k);
  // Only the first open of the chooser applies `folder_after_load`.
  if (!chooser_open_) {
    chooser_open_ = true;
    if (folder_after_load) FolderChanged(*folder_after_load);
  }
  // Reapplies the box's text; SetFolder returns at once when it matches the held folder, so files
  // are reread only when they differ.
  if (open_) SetFolder(k, view_.path_names[static_cast<size_t>(k)]);
  return place;
}

void SettingsEditor::FolderChanged(std::string_view path) {
  // Each change in the chooser goes straight to the path box only for the kKestranoDisplayName
  // program, and only with the dialog open.
  if (!open_ || app_display_name_ != kKestranoDisplayName) return;
  PathBoxChanged(folder_target_, path);
}

void SettingsEditor::FolderChooserOk(double left, double top, std::string_view path) {
  const WindowPlace place = WindowPlaceOf(left, top);
  settings_.window_positions.folder_chooser_left = place.left;
  settings_.window_positions.folder_chooser_top = place.top;
  chooser_open_ = false;
  if (!open_) return;
  const ViewScope scope(this);
  // The chosen folder is set and its files read, under one view scope.
  SetFolder(folder_target_, path);
}

void SettingsEditor::FolderChooserCancel(double left, double top) {
  // The place is stored, and the folder is left as it was.
  const WindowPlace place = WindowPlaceOf(left, top);
  settings_.window_positions.folder_chooser_left = place.left;
  settings_.window_positions.folder_chooser_top = place.top;
  chooser_open_ = false;
}

void SettingsEditor::FolderChooserClosed() { chooser_open_ = false; }

}  // namespace survey

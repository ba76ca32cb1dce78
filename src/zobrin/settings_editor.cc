// The settings editor's state and what each event of the three settings windows does.
#include "zobrin/settings_editor.h"

#include <iostream>
#include <ostream>
#include <utility>

#include "common/codepage.h"
#include "common/numbers.h"

namespace survey {

// Each Slot names one editable value: Value and ValueOf map its kind and index to the field that
// holds it, and `control` is the key under which unencodable_ keeps a box text that code page 932
// cannot hold.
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

// Index 0 is the JW-CAD folder and any other index the P_UtilW folder; the control is
// "txtPathName(0)" or "txtPathName(1)".
Slot PathSlot(int i) {
  return {i == 0 ? Kind::kJwCadPath : Kind::kPUtilWPath, i,
          "txtPathName(" + std::to_string(i) + ")"};
}
Slot GroupNoSlot() { return {Kind::kLayerGroupNo, 0, "txtLayerGroupeNo"}; }
Slot GroupNameSlot() { return {Kind::kLayerGroupName, 0, "txtLayerGroupeName"}; }
Slot LayerNameSlot(int i) {
  return {Kind::kLayerName, i, "txtLayerName(" + std::to_string(i) + ")"};
}
// kControls has three entries, so only the three layer-number keys (kPointLayerNo,
// kPointNameLayerNo, kZValueLayerNo) may be passed; the key's number indexes the array directly.
Slot CfgLayerNoSlot(CfgKey key) {
  static constexpr const char* kControls[] = {"txtTenLayerNo", "txtTenmeiLayerNo",
                                              "txtZdataLayerNo"};
  return {Kind::kCfgLayerNo, static_cast<int>(key), kControls[static_cast<int>(key)]};
}
Slot LineTypeSlot(int i) {
  return {Kind::kLineTypeLayer, i, "txtJW00LayerNo(" + std::to_string(i) + ")"};
}

// Each window coordinate goes through ClampRoundToInt16 before it is stored as a window position.
WindowPlace ToPlace(double left, double top) {
  return {ClampRoundToInt16(left), ClampRoundToInt16(top)};
}

// A switch value shown in its check box: "1" ticks, "0" unticks, anything else leaves
// the box as it is.
void ApplySwitch(const std::string& value, bool* ticked) {
  if (value == "1") *ticked = true;
  if (value == "0") *ticked = false;
}

}  // namespace

// `messages` may be null, and Save then shows no message; a null `errors` sends reports to
// std::cerr.
SettingsEditor::SettingsEditor(MessageSink* messages, std::string app_display_name,
                               std::string settings_path, std::ostream* errors)
    : messages_(messages),
      app_display_name_(std::move(app_display_name)),
      settings_path_(std::move(settings_path)),
      errors_(errors != nullptr ? errors : &std::cerr) {}

// ---- Values and their boxes ------------------------------------------------------

std::string* SettingsEditor::Value(const Slot& slot) {
  // The const_cast is sound here because this overload is reached only through a non-const editor,
  // and ValueOf returns a reference into the editor's own members; one switch then serves both
  // overloads.
  return const_cast<std::string*>(&ValueOf(slot));
}

// `index` is used unchecked: 0..15 for kLayerName, a CfgKey for kCfgLayerNo, and
// 0..kLineTypeCount-1 for kLineTypeLayer.
const std::string& SettingsEditor::ValueOf(const Slot& slot) const {
  const size_t i = static_cast<size_t>(slot.index);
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
  // Reached only for a Kind value outside the enum.
  return settings_.jw_cad_path;  // not reached
}

// A remembered unencodable text is shown exactly as the user typed it; otherwise the held code
// page 932 value is turned into UTF-8 by the lossy conversion.
std::string SettingsEditor::Shown(const Slot& slot) const {
  auto it = unencodable_.find(slot.control);
  if (it != unencodable_.end()) return it->second;
  return Cp932ToUtf8Lossy(ValueOf(slot));
}

// On success the value takes the code page 932 bytes and any remembered text is dropped. On
// failure the value is emptied and the UTF-8 text is kept under the control's name, so Shown still
// gives the user's text back and SaveSteps refuses to write anything.
void SettingsEditor::SetFromBox(const Slot& slot, std::string_view text) {
  std::string cp932;
  if (Utf8ToCp932(text, &cp932).ok()) {
    *Value(slot) = std::move(cp932);
    unencodable_.erase(slot.control);
  } else {
    Value(slot)->clear();
    unencodable_[slot.control] = std::string(text);
  }
}

// A value just read from a file replaces whatever the box held, so this only forgets a remembered
// unencodable text.
void SettingsEditor::SetFromFile(const Slot& slot) { unencodable_.erase(slot.control); }

// Only the slots whose values come from Zobrin.ini are covered here: both paths, the group number
// and the line-type layers. Names and layer numbers read from the outside files keep their
// remembered texts.
void SettingsEditor::ForgetSettingsTexts() {
  SetFromFile(PathSlot(0));
  SetFromFile(PathSlot(1));
  SetFromFile(GroupNoSlot());
  for (int i = 0; i < kLineTypeCount; ++i) SetFromFile(LineTypeSlot(i));
}

// A remembered path text is already UTF-8 and is returned as it is. Otherwise the value is
// converted strictly, giving false when it is not valid code page 932.
bool SettingsEditor::FolderUtf8(int i, std::string* folder) const {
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
  if (FolderUtf8(0, &folder)) {
    const LayerNamesReadResult read =
        ReadLayerNames(folder, settings_.layer_group_no, &jwf_, &layer_values_);
    // fields_taken counts the group name as field 1 and layer k as field k+2. For example, 3
    // clears the remembered texts of the group name, layer 0 and layer 1, while the other layers
    // keep theirs.
    if (read.fields_taken > 0) SetFromFile(GroupNameSlot());
    for (int f = 1; f < read.fields_taken; ++f) SetFromFile(LayerNameSlot(f - 1));
  } else {
    // The line buffer is emptied, but the layer values keep what they held.
    jwf_ = JwfLines{};
  }
  if (FolderUtf8(1, &folder)) {
    const UtilConfigReadResult read =
        ReadUtilConfig(folder, &cfg_, &util_values_, &settings_.link_file_path);
    // Only the three layer-number keys have a text box; the switch keys are shown as check boxes
    // by RefillFromValues.
    for (int k = 0; k < 3; ++k) {
      if (read.key_set[static_cast<size_t>(k)]) SetFromFile(CfgLayerNoSlot(static_cast<CfgKey>(k)));
    }
    // The status is not used: a batch file that cannot be read leaves batch_ empty with its flag
    // false.
    ReadInputBatch(folder, &batch_);
  } else {
    // The line buffers are emptied, while util_values_ and the link file path keep their values.
    cfg_ = CfgLines{};
    batch_ = BatchLines{};
  }
}

void SettingsEditor::RefillFromValues() {
  ApplySwitch(util_values_[CfgKey::kRealPointSwitch], &view_.jitten_sw);
  ApplySwitch(util_values_[CfgKey::kPointNameSwitch], &view_.sokuten_name_sw);
  ApplySwitch(util_values_[CfgKey::kZValueSwitch], &view_.zzahyou_sw);
  view_.layer_groupe_no = Shown(GroupNoSlot());
  view_.layer_groupe_name = Shown(GroupNameSlot());
  for (int i = 0; i < kLayerCount; ++i) {
    view_.layer_names[static_cast<size_t>(i)] = Shown(LayerNameSlot(i));
  }
}

// The comparison is with Shown, not with the box, so an unencodable path the user typed still
// counts as the same folder. This avoids reading the files again, which would overwrite names the
// user has edited.
void SettingsEditor::SetFolder(int i, std::string_view text) {
  const Slot slot = PathSlot(i);
  if (text == Shown(slot)) return;  // the same folder: its files are the ones held
  SetFromBox(slot, text);
  ReadOutsideFiles();
  RefillFromValues();
}

// Scopes nest: only the outermost scope takes a copy of the view, and only its destructor calls
// view_changed_, once, when the view differs. FolderChooserOpened → FolderChanged →
// PathBoxChanged, for example, runs at depth 2 and gives one call.
SettingsEditor::ViewScope::ViewScope(SettingsEditor* editor) : editor_(editor) {
  if (editor_->view_scope_depth_++ == 0) editor_->view_before_ = editor_->view_;
}

SettingsEditor::ViewScope::~ViewScope() {
  if (--editor_->view_scope_depth_ == 0 && editor_->view_changed_ &&
      !(editor_->view_ == editor_->view_before_)) {
    editor_->view_changed_();
  }
}

void SettingsEditor::Report(std::string_view what, const Status& status) {
  *errors_ << what << ": " << status.reason() << std::endl;
}

// ---- Settings dialog -------------------------------------------------------------

Status SettingsEditor::Open() {
  // Loading happens first, so a failure leaves the editor's state untouched and the dialog closed.
  ZobrinSettings loaded;
  Status status = LoadZobrinSettings(settings_path_, &loaded);
  if (!status.ok()) {
    Report("Settings dialog not opened", status);
    return status;
  }
  // The scope is taken before any change, so the whole opening counts as one view change.
  const ViewScope scope(this);
  settings_ = std::move(loaded);
  ForgetSettingsTexts();
  view_ = SettingsDialogView{};
  open_ = true;

  ReadOutsideFiles();
  view_.place = {settings_.window_positions.settings_left, settings_.window_positions.settings_top};
  // Showing each path in its box is a change of the box, which reads the files again.
  for (int i = 0; i < 2; ++i) {
    const std::string text = Shown(PathSlot(i));
    // view_ was just reset, so every non-empty path triggers a further read. With both paths set,
    // the outside files are read three times in all.
    if (text == view_.path_names[static_cast<size_t>(i)]) continue;
    view_.path_names[static_cast<size_t>(i)] = text;
    ReadOutsideFiles();
    RefillFromValues();
  }
  ApplySwitch(settings_.message_switch, &view_.auto_sw);
  // -1 stands for a mode in Zobrin.ini outside 0..3.
  view_.pfox_option =
      settings_.pfox_mode >= 0 && settings_.pfox_mode <= 3 ? settings_.pfox_mode : -1;
  // This covers the case where both paths are empty and the loop refilled nothing.
  RefillFromValues();
  return Status::Ok();
}

void SettingsEditor::PathBoxChanged(int i, std::string_view text) {
  // The unchanged-text test comes before the scope, so a repeated event neither re-reads the files
  // nor raises a view change.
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
  // The check boxes store "1" or "0", the same texts that ApplySwitch reads back.
  settings_.message_switch = ticked ? "1" : "0";
}

void SettingsEditor::RealPointBoxTicked(bool ticked) {
  if (!open_ || view_.jitten_sw == ticked) return;
  const ViewScope scope(this);
  view_.jitten_sw = ticked;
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
  settings_.pfox_mode = static_cast<int16_t>(i);
}

// Only the number is stored: Jw_win.jwf is not read again, so the names shown stay those of the
// group last read, and SaveSteps writes them to the line of the group now held.
void SettingsEditor::LayerGroupNoChanged(std::string_view text) {
  if (!open_ || text == view_.layer_groupe_no) return;
  const ViewScope scope(this);
  view_.layer_groupe_no = std::string(text);
  SetFromBox(GroupNoSlot(), text);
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

// The steps run in order and return at the first failure; nothing here undoes the files written by
// earlier steps.
Status SettingsEditor::SaveSteps(double left, double top) {
  // Nothing is written while a box holds a text that code page 932 cannot hold.
  if (!unencodable_.empty()) {
    std::string reason;
    for (const auto& [control, text] : unencodable_) {
      std::string unused;
      if (!reason.empty()) reason += "; ";
      // Only the text is kept, so the reason is found again by converting it once more.
      reason += control + ": " + Utf8ToCp932(text, &unused).reason();
    }
    return Status::Error("Nothing written: code page 932 cannot hold the text of " + reason);
  }

  // Step 1: Jw_win.jwf.
  std::string folder;
  if (!FolderUtf8(0, &folder)) {
    return Status::Error(
        "Step 1 (Jw_win.jwf) failed: the JW-CAD folder path is not valid "
        "code page 932");
  }
  // These checks repeat BuildLaynamLine's, but name the dialog's control in the reason.
  if (const auto& name = layer_values_.layer_group_name;
      name.find_first_of(",\"\r\n") != std::string::npos) {
    // A comma, a double quote, CR and LF are never trail bytes.
    return Status::Error(
        "Step 1 (Jw_win.jwf) failed: txtLayerGroupeName (group name) holds a comma, a "
        "double quote or a line break");
  }
  for (int i = 0; i < kLayerCount; ++i) {
    if (layer_values_.layer_names[static_cast<size_t>(i)].find_first_of(",\"\r\n") !=
        std::string::npos) {
      // For example, i = 10 gives "txtLayerName(10) (layer A)".
      return Status::Error("Step 1 (Jw_win.jwf) failed: txtLayerName(" + std::to_string(i) +
                           ") (layer " + std::string(1, "0123456789ABCDEF"[i]) +
                           ") holds a comma, a double quote or a line break");
    }
  }
  Status status = WriteLayerNames(folder, settings_.layer_group_no, layer_values_, &jwf_);
  if (!status.ok()) return status.WithContext("Step 1 (Jw_win.jwf) failed");

  // Steps 2 and 3: S_Util.cfg and XYZ_IN.BAT.
  if (!FolderUtf8(1, &folder)) {
    return Status::Error(
        "Step 2 (S_Util.cfg) failed: the P_UtilW folder path is not valid "
        "code page 932");
  }
  status = WriteUtilConfig(folder, util_values_, &cfg_);
  if (!status.ok()) return status.WithContext("Step 2 (S_Util.cfg) failed");
  status = WriteInputBatch(folder, settings_.pfox_mode, &batch_);
  if (!status.ok()) return status.WithContext("Step 3 (XYZ_IN.BAT) failed");

  // Steps 4 and 5: the dialog's position, Zobrin.ini.
  const WindowPlace place = ToPlace(left, top);
  settings_.window_positions.settings_left = place.left;
  settings_.window_positions.settings_top = place.top;
  status = SaveZobrinSettings(settings_path_, settings_);
  if (!status.ok()) return status.WithContext("Step 5 (Zobrin.ini) failed");
  return Status::Ok();
}

// Only a successful save closes the dialog; after a failure it stays open with the edits kept. The
// message is shown when message_switch is not a number or is zero: "1" suppresses it, while "" or
// "abc" show it.
Status SettingsEditor::Save(double left, double top) {
  if (!open_) return Status::Error("the settings dialog is not open");
  Status status = SaveSteps(left, top);
  if (status.ok()) {
    Close();
    return status;
  }
  Report("Settings not saved", status);
  const std::optional<double> message_switch = ParseNumber(settings_.message_switch);
  if (messages_ != nullptr && (!message_switch || *message_switch == 0)) {
    messages_->ShowMessage(kSettingsSaveFailedMessage, status.reason());
  }
  return status;
}

// Edits are dropped by loading Zobrin.ini again and saving it with only the positions of the
// settings and layer dialogs taken from the present state; the folder chooser's position is the
// one in the file. Outside files are never written here.
Status SettingsEditor::Cancel(double left, double top) {
  if (!open_) return Status::Ok();
  ZobrinWindowPositions& positions = settings_.window_positions;
  const WindowPlace place = ToPlace(left, top);
  positions.settings_left = place.left;
  positions.settings_top = place.top;
  // The copy is taken before settings_ is replaced by the loaded values.
  const ZobrinWindowPositions noted = positions;

  ZobrinSettings loaded;
  Status status = LoadZobrinSettings(settings_path_, &loaded);
  if (!status.ok()) {
    // Without the file's values the edits cannot be dropped: write nothing.
    status = status.WithContext("Zobrin.ini not read again, nothing written");
    Report("Settings dialog cancelled", status);
    Close();
    return status;
  }
  settings_ = std::move(loaded);
  ForgetSettingsTexts();
  settings_.window_positions.settings_left = noted.settings_left;
  settings_.window_positions.settings_top = noted.settings_top;
  settings_.window_positions.layer_dialog_left = noted.layer_dialog_left;
  settings_.window_positions.layer_dialog_top = noted.layer_dialog_top;
  status = SaveZobrinSettings(settings_path_, settings_);
  if (!status.ok()) Report("Settings dialog cancelled", status);
  Close();
  return status;
}

// Only the group name and the three line buffers are cleared; the layer names and util_values_
// stay in memory.
void SettingsEditor::Close() {
  open_ = false;
  layer_values_.layer_group_name.clear();
  SetFromFile(GroupNameSlot());
  jwf_ = JwfLines{};
  cfg_ = CfgLines{};
  batch_ = BatchLines{};
}

// ---- Layer dialog ----------------------------------------------------------------

const LayerDialogView& SettingsEditor::LayerDialogOpened() {
  // A second call returns the view as it stands, without refilling it.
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

// Returns the name to show beside the box, or nothing when the layer dialog is closed or the text
// is unchanged. The name comes from the layer names held in memory: "A" gives layer 10's name,
// while "a" or "10" gives the empty text.
std::optional<std::string> SettingsEditor::LayerNoChanged(const Slot& slot, std::string* box,
                                                          std::string* name_box,
                                                          std::string_view text) {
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
  // The index is checked here because LayerNoChanged indexes the view's arrays without checking.
  if (i < 0 || i >= kLineTypeCount) return std::nullopt;
  const size_t k = static_cast<size_t>(i);
  return LayerNoChanged(LineTypeSlot(i), &layer_view_.jw00_layer_no[k],
                        &layer_view_.jw00_layer_name[k], text);
}

std::string SettingsEditor::LookUpLayerName(std::string_view text) const {
  const std::optional<int> layer = LayerDigitValue(text);
  if (!layer) return std::string();
  return Shown(LayerNameSlot(*layer));
}

// The position is recorded even when the settings dialog is closed; the result is true when the
// settings dialog is not open.
bool SettingsEditor::LayerDialogBack(double left, double top) {
  const WindowPlace place = ToPlace(left, top);
  settings_.window_positions.layer_dialog_left = place.left;
  settings_.window_positions.layer_dialog_top = place.top;
  layer_open_ = false;
  return !open_;
}

void SettingsEditor::LayerDialogClosed() { layer_open_ = false; }

// ---- Folder chooser --------------------------------------------------------------

WindowPlace SettingsEditor::FolderChooserOpened(int k,
                                                std::optional<std::string_view> folder_after_load) {
  // Any k other than 0 or 1 only returns the stored position. folder_after_load is applied only on
  // the first opening; SetFolder then returns early when the box text already matches the held
  // folder.
  const WindowPlace place = {settings_.window_positions.folder_chooser_left,
                             settings_.window_positions.folder_chooser_top};
  if (k != 0 && k != 1) return place;
  const ViewScope scope(this);
  folder_target_ = static_cast<int16_t>(k);
  if (!chooser_open_) {
    chooser_open_ = true;
    if (folder_after_load) FolderChanged(*folder_after_load);
  }
  if (open_) SetFolder(k, view_.path_names[static_cast<size_t>(k)]);
  return place;
}

void SettingsEditor::FolderChanged(std::string_view path) {
  // Only under the Kestrano display name does the chooser's current folder flow into the path box
  // while the chooser is open.
  if (!open_ || app_display_name_ != kKestranoDisplayName) return;
  PathBoxChanged(folder_target_, path);
}

// The position is recorded even when the settings dialog has closed, and SetFolder then re-reads
// the files only for a new folder.
void SettingsEditor::FolderChooserOk(double left, double top, std::string_view path) {
  const WindowPlace place = ToPlace(left, top);
  settings_.window_positions.folder_chooser_left = place.left;
  settings_.window_positions.folder_chooser_top = place.top;
  chooser_open_ = false;
  if (!open_) return;
  const ViewScope scope(this);
  SetFolder(folder_target_, path);
}

void SettingsEditor::FolderChooserCancel(double left, double top) {
  const WindowPlace place = ToPlace(left, top);
  settings_.window_positions.folder_chooser_left = place.left;
  settings_.window_positions.folder_chooser_top = place.top;
  chooser_open_ = false;
}

void SettingsEditor::FolderChooserClosed() { chooser_open_ = false; }

}  // namespace survey

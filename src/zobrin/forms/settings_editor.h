// The settings editor of Zobrin and SetZobrin, free of any window toolkit: it owns
// ZobrinSettings, the values kept in the outside programs' files and their line
// buffers, and performs what each event of the settings dialog
// (frmZobrin_Initialize), the layer dialog (frmZobrin_LayerIni) and the folder
// chooser (frmZobrin_FolderSelect) does. The windows only forward events and show
// the views below.
//
// Texts. Every text that crosses this interface (box texts, paths, names) is UTF-8.
// Inside, values are held as code page 932 bytes, as the files hold them. A value read
// from a file that is not valid code page 932 is shown with U+FFFD in its place and
// keeps its bytes as long as its box is not edited. A box edited to a text that code
// page 932 cannot hold (an emoji, say) keeps that text for showing; such a value acts
// as empty (no layer of that digit, no file in that folder, except that the folder
// boxes still read from the folder as typed), and Save fails naming the box, before
// anything is written.
//
// Box change events. Each *Changed(text) operation is what the box's change handler
// does; it does nothing when `text` equals what the editor already shows in that box,
// so a window may forward every text change, those it made itself while showing a view
// included. Each *Ticked(bool) operation does nothing when the box already shows that
// state. Events of the settings dialog arriving while it is closed are ignored.
//
// Showing. After every call the windows show the views: the settings dialog shows
// view() (set a widget only where its shown text or state differs, to keep the caret),
// the layer dialog shows what the layer operations return. Operations forwarded by
// the folder chooser or the layer dialog can change view(); the view-changed callback
// runs at the end of every operation after which view() differs from before, so the
// settings dialog can refresh itself.
//
// Positions are twips (1/1440 inch) as the window measures them; they are rounded
// (halves to even) and clamped into the 16-bit range when stored, so no operation
// fails for a position.
//
// Files. Each file is opened, used and closed within one operation; every write
// replaces its file atomically. The three outside files are always the ones in the
// stored folders: whenever JwCadPath or PUtilWPath changes while the dialog is open,
// the three files are read again from the folders now stored, and Save reads them
// once more, changing only the lines the dialog owns.
//
// Layer names. The group name and the sixteen layer names shown are always those of
// the group in the group number box, read from Jw_win.jwf (a name the group's line
// lacks is empty). When a read would replace names the user has typed and not saved,
// the editor first asks (SettingsQuestions); without an answer it keeps them.
#ifndef SURVEY_ZOBRIN_FORMS_SETTINGS_EDITOR_H_
#define SURVEY_ZOBRIN_FORMS_SETTINGS_EDITOR_H_

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/messages.h"
#include "common/status.h"
#include "common/text_output.h"
#include "common/window_place.h"
#include "zobrin/outside_files.h"
#include "zobrin/zobrin_settings.h"

namespace survey {

// AppDisplayName of Zobrin once its launcher window has been loaded.
inline constexpr std::string_view kKestranoDisplayName = "Kestrano";
// The one message of a failed Save (UTF-8).
inline constexpr std::string_view kSettingsSaveFailedMessage = "設定の内容に誤りがあります。";

inline constexpr int kLineTypeCount = 100;

// What frmZobrin_Initialize shows. Texts are UTF-8.
struct SettingsDialogView {
  WindowPlace place;                      // where Open() puts the dialog
  std::array<std::string, 2> path_names;  // txtPathName(0) JW-CAD, txtPathName(1) P_UtilW
  bool auto_sw = false;                   // chkAutoSw ticked ("表示しない")
  bool jitten_sw = false;                 // chkJittenSw ticked
  bool sokuten_name_sw = false;           // chkSokutenNameSw ticked
  bool zzahyou_sw = false;                // chkZzahyouSw ticked
  int pfox_option = -1;                   // optPfoxSw index selected; -1 none selected
  std::string layer_groupe_no;            // txtLayerGroupeNo
  std::string layer_groupe_name;          // txtLayerGroupeName
  std::array<std::string, kLayerCount> layer_names;  // txtLayerName(0..15)

  bool operator==(const SettingsDialogView&) const = default;
};

// What frmZobrin_LayerIni shows after its load. Texts are UTF-8.
struct LayerDialogView {
  WindowPlace place;                                        // LayerDialogLeft, LayerDialogTop
  std::string ten_layer_no;                                 // txtTenLayerNo: PointLayerNo
  std::string ten_layer_name;                               // txtTenLayerName
  std::string tenmei_layer_no;                              // txtTenmeiLayerNo: PointNameLayerNo
  std::string tenmei_layer_name;                            // txtTenmeiLayerName
  std::string zdata_layer_no;                               // txtZdataLayerNo: ZValueLayerNo
  std::string zdata_layer_name;                             // txtZdataLayerName
  std::array<std::string, kLineTypeCount> jw00_layer_no;    // txtJW00LayerNo(i)
  std::array<std::string, kLineTypeCount> jw00_layer_name;  // txtJW00LayerName(i)

  bool operator==(const LayerDialogView&) const = default;
};

// The settings editor's yes/no questions (see Questions).
using SettingsQuestions = Questions;

namespace settings_editor_internal {
struct Slot;
}  // namespace settings_editor_internal

class SettingsEditor {
 public:
  // `messages` shows the Save failure message (null: never shown); `errors` receives
  // one line for each failure of Save, Cancel or Open (null: standard error). `app_display_name`
  // is AppDisplayName as it stands now; `settings_path` is the UTF-8 path of
  // Zobrin.ini (the bare name: the working directory). Nothing is read until Open().
  explicit SettingsEditor(MessageSink* messages, std::string app_display_name = "",
                          std::string settings_path = std::string(kZobrinSettingsFile),
                          TextOutput* errors = nullptr);

  // AppDisplayName: the launcher window sets "Kestrano" when it loads.
  void set_app_display_name(std::string name) { app_display_name_ = std::move(name); }
  const std::string& app_display_name() const { return app_display_name_; }

  // Where the editor asks its questions; null (the default): every question is
  // answered "いいえ", which keeps what the user typed. Must outlive its use.
  void set_questions(SettingsQuestions* questions) { questions_ = questions; }
  SettingsQuestions* questions() const { return questions_; }

  // The converter line Save puts into XYZ_IN.BAT in the link modes, for the P_UtilW folder
  // (UTF-8) and the Zobrin.ini being saved (ConverterLineFor on Windows); a failure is
  // one of Save's problems. Unset (the default): always "Zobrin".
  using ConverterLineRule = std::function<Status(
      std::string_view p_util_w_folder, std::string_view settings_path, std::string* line)>;
  void set_converter_line_rule(ConverterLineRule rule) { converter_line_rule_ = std::move(rule); }

  // Runs at the end of any operation after which view() (or, after a Save that took
  // values from the files, layer_view()) differs from before.
  void set_view_changed_callback(std::function<void()> callback) {
    view_changed_ = std::move(callback);
  }

  // ---- Settings dialog frmZobrin_Initialize --------------------------------------

  // The dialog's load: loads Zobrin.ini, reads Jw_win.jwf, S_Util.cfg and XYZ_IN.BAT,
  // fills the path boxes (each non-empty one reads the three files again, as its
  // change does), sets the check boxes (a value "1" ticks, "0" unticks, anything else
  // leaves the box as the fresh dialog has it: unticked), selects optPfoxSw(PfoxMode)
  // (none when PfoxMode is outside 0..3) and fills the layer boxes. Afterwards
  // is_open() is true and view() is what the dialog shows, placed at view().place.
  // Fails only when Zobrin.ini cannot be loaded: the dialog then stays closed and
  // nothing else changes (the caller decides what to tell the user). Call it each time
  // the dialog is loaded, never for a dialog that is already open.
  Status Open();
  bool is_open() const { return open_; }
  const SettingsDialogView& view() const { return view_; }

  // txtPathName(i) changed (i: 0 JW-CAD, 1 P_UtilW): stores the text as JwCadPath or
  // PUtilWPath, reads the three files from the folders, and refills the three
  // switch boxes, the group number and name and the sixteen layer names from the
  // values now held (chkAutoSw and the option buttons stay as they are). Files that
  // are missing leave their values as they were. When the group's names read from a
  // new Jw_win.jwf differ from names the user has typed and not saved, asks first;
  // "いいえ" keeps the typed names, which Save then writes into that file. Reading the
  // Jw_win.jwf the typed names belong to again keeps them without a question.
  void PathBoxChanged(int i, std::string_view text);
  // chkAutoSw clicked to `ticked`: MessageSwitch := "1" ticked, "0" unticked.
  void MessageBoxTicked(bool ticked);
  // chkJittenSw, chkSokutenNameSw, chkZzahyouSw clicked: RealPointSwitch,
  // PointNameSwitch, ZValueSwitch := "1" ticked, "0" unticked.
  void RealPointBoxTicked(bool ticked);
  void PointNameBoxTicked(bool ticked);
  void ZValueBoxTicked(bool ticked);
  // optPfoxSw(i) chosen (0..3): PfoxMode := i.
  void PfoxOptionChosen(int i);
  // txtLayerGroupeNo changed: LayerGroupNo := text. When the text is one of the
  // sixteen group digits and the names shown are not that group's, the group name and
  // the sixteen layer names are read from Jw_win.jwf at once. When that would replace
  // names the user has typed and not saved, asks first; "いいえ" keeps the typed names
  // and puts the group number back to the group they belong to. Any other text
  // (empty, lower case, two characters) reads nothing; Save then refuses it.
  void LayerGroupNoChanged(std::string_view text);
  // txtLayerGroupeName changed: LayerGroupName := text.
  void LayerGroupNameChanged(std::string_view text);
  // txtLayerName(i) changed (i 0..15): LayerNames[i] := text.
  void LayerNameChanged(int i, std::string_view text);

  // cmdSave: all or nothing. First reads Jw_win.jwf, S_Util.cfg and XYZ_IN.BAT again
  // as they are now and checks everything: every box's text fits code page 932 and
  // its field (a group digit; names without comma, double quote or line break; one
  // character for each S_Util.cfg value; no line break and no space at either end in
  // what Zobrin.ini keeps), the names shown were read for the group and folder they
  // are saved to, the group's LAYNAM line and the six keys exist, XYZ_IN.BAT can take
  // the converter line, and each of the four files can be replaced. A value the user
  // has not changed in the dialogs since its file was last read (a S_Util.cfg value,
  // the group name or a layer name) takes what its file holds now, so Save never
  // writes back a value that the file has since been given; the dialog shows it, also
  // when Save fails. Only when every
  // check passes it writes, in this order, Jw_win.jwf (the group's LAYNAM line
  // replaced), S_Util.cfg (the six key lines replaced), XYZ_IN.BAT (the converter line
  // put in or taken out by PfoxMode) and Zobrin.ini (with (left, top) as
  // SettingsLeft/Top and LinkFilePath from the "inxytxt=" line just read); every
  // other line of the outside files is what was on disk at this Save. Should a write
  // still fail, the files written before it are put back as they were. On success
  // the dialog is closed (is_open() false; the window opens the launcher). On
  // failure no file has changed, the held values are as before except those taken
  // from the files as said above, the dialog stays open, the reason (Japanese: each
  // problem with its file, line or key, value and what to do) goes to `errors`, and
  // when MessageSwitch read as a number is 0 (or
  // is not a number) `messages` shows kSettingsSaveFailedMessage with the reason as
  // detail. A later Save starts again from the files on disk.
  Status Save(double left, double top);
  // cmdCancel: stores (left, top) as SettingsLeft/Top, loads Zobrin.ini again, puts
  // back SettingsLeft/Top and LayerDialogLeft/Top as held before the load, and writes
  // Zobrin.ini; no other file is written. Always closes the dialog. Returns the
  // failure of the load (then nothing is written, so no edit is kept) or of the write
  // (also sent to `errors`); no message is shown.
  Status Cancel(double left, double top);

  // ---- Layer dialog frmZobrin_LayerIni --------------------------------------------

  // cmdLayerSet: when the layer dialog is closed, loads it from the values now held
  // (place, the three layer numbers and all 100 line types, each with its looked-up
  // name) and marks it open; when it is already open, returns its view unchanged (the
  // window only comes to the front).
  const LayerDialogView& LayerDialogOpened();
  bool layer_dialog_open() const { return layer_open_; }
  const LayerDialogView& layer_view() const { return layer_view_; }

  // A number box changed: stores the text as PointLayerNo, PointNameLayerNo,
  // ZValueLayerNo or LineTypeLayers[i] (exactly as typed) and returns the name that
  // the row's name box is to show (LookUpLayerName of the text). Returns nothing, and
  // changes nothing, when the text is the one the box already showed: the name box is
  // then left as it is.
  std::optional<std::string> PointLayerNoChanged(std::string_view text);
  std::optional<std::string> PointNameLayerNoChanged(std::string_view text);
  std::optional<std::string> ZValueLayerNoChanged(std::string_view text);
  std::optional<std::string> LineTypeLayerChanged(int i, std::string_view text);

  // The layer lookup: LayerNames[d] for a text that is exactly one layer digit "0".."9",
  // "A".."F"; the empty text for anything else ("a", " 3", "01", "").
  std::string LookUpLayerName(std::string_view text) const;

  // cmdBack: stores (left, top) as LayerDialogLeft/Top and closes the layer dialog.
  // Returns true when the settings dialog is closed: the caller then shows it anew,
  // calling Open() (which loads Zobrin.ini again); otherwise the settings dialog only
  // comes to the front.
  bool LayerDialogBack(double left, double top);
  // The layer dialog's close box: closes it; nothing is stored.
  void LayerDialogClosed();

  // ---- Folder chooser frmZobrin_FolderSelect --------------------------------------

  // cmdPathFolderCf(k) clicked (k: 0 JW-CAD, 1 P_UtilW). FolderTarget := k. When the
  // chooser is closed it is opened: `folder_after_load` is the folder its list moved
  // to during its load (nothing when the list did not move), handled as FolderChanged;
  // when it is already open that argument is ignored. Then the text of
  // txtPathName(k) is stored as JwCadPath or PUtilWPath. Returns where the chooser is
  // placed when it loads (FolderChooserLeft/Top).
  WindowPlace FolderChooserOpened(int k, std::optional<std::string_view> folder_after_load);
  bool folder_chooser_open() const { return chooser_open_; }
  int16_t folder_target() const { return folder_target_; }

  // The chooser's folder list opened `path` (UTF-8, a drive root ends with its
  // separator). While AppDisplayName is exactly "Kestrano" and the settings dialog is
  // open, txtPathName(FolderTarget) shows `path` and its change runs; otherwise nothing.
  void FolderChanged(std::string_view path);
  // cmdOK: stores (left, top) as FolderChooserLeft/Top; when the settings dialog is
  // open, JwCadPath (FolderTarget 0) or PUtilWPath (1) := path, reading the three
  // files from it when it differs from the path held, without touching the path box;
  // closes the chooser.
  void FolderChooserOk(double left, double top, std::string_view path);
  // cmdCancel: stores (left, top) as FolderChooserLeft/Top and closes the chooser.
  void FolderChooserCancel(double left, double top);
  // The chooser's close box: closes it; nothing is stored.
  void FolderChooserClosed();

  // ---- Held values ------------------------------------------------------------------

  const ZobrinSettings& settings() const { return settings_; }
  // The settings the windows start from (the program's loaded record).
  ZobrinSettings& mutable_settings() { return settings_; }

  // The launcher's file chooser is closing at `place`: ChooserLeft and ChooserTop take
  // it and Zobrin.ini is written with the held settings. The editor is the one
  // writer of Zobrin.ini. Fails, with the reason, when the file cannot be written.
  Status StoreChooserPlace(WindowPlace place);
  // LayerGroupName and LayerNames, code page 932.
  const LayerNameValues& layer_values() const { return layer_values_; }
  // PointLayerNo .. ZValueSwitch, code page 932.
  const UtilConfigValues& util_values() const { return util_values_; }
  const JwfLines& jwf_lines() const { return jwf_; }
  const CfgLines& cfg_lines() const { return cfg_; }
  const BatchLines& batch_lines() const { return batch_; }

 private:
  // A value edited in a box: which value, and the control that shows it.
  using Slot = settings_editor_internal::Slot;

  std::string* Value(const Slot& slot);
  const std::string& ValueOf(const Slot& slot) const;
  std::string Shown(const Slot& slot) const;
  void SetFromBox(const Slot& slot, std::string_view text);
  void SetFromFile(const Slot& slot);
  void ForgetSettingsTexts();
  bool FolderUtf8(int i, std::string* folder) const;
  void ReadOutsideFiles();
  // How a read of the group's names came out.
  enum class NamesRead { kReplaced, kNotRead, kKeptTyped };
  // Why names are read: a new group number, or a folder (or its files) read anew.
  enum class NamesReason { kGroup, kFolder };
  NamesRead ReadGroupNames(const std::string& folder, NamesReason reason,
                           std::string_view group_back);
  bool NameUnencodable() const;
  bool NamesTyped() const;
  void ForgetTypedNames();
  bool Ask(const std::string& question);
  void RefillFromValues();
  void RefillLayerView();
  void CheckBoxes(std::vector<std::string>* problems) const;
  void SetFolder(int i, std::string_view text);
  bool UtilValueEdited(int k) const;
  void TakeUnchangedUtilValues(const UtilConfigReadResult& read, const UtilConfigValues& on_disk);
  void TakeUnchangedNames(const JwfLines& jwf, const LayerNameValues& on_disk);
  Status SaveSteps(double left, double top);
  std::optional<std::string> LayerNoChanged(const Slot& slot, std::string* box,
                                            std::string* name_box, std::string_view text);
  void Close();
  void Report(std::string_view what, const Status& status);

  // Runs the view-changed callback, once, at the end of the outermost operation after
  // which view() or layer_view() differs from what it was at its start.
  class ViewScope {
   public:
    explicit ViewScope(SettingsEditor* editor);
    ~ViewScope();
    ViewScope(const ViewScope&) = delete;
    ViewScope& operator=(const ViewScope&) = delete;

   private:
    SettingsEditor* editor_;
  };

  MessageSink* messages_;
  SettingsQuestions* questions_ = nullptr;
  std::string app_display_name_;
  std::string settings_path_;
  TextOutput* errors_;
  std::function<void()> view_changed_;
  ConverterLineRule converter_line_rule_;

  ZobrinSettings settings_;
  LayerNameValues layer_values_;
  // Where the names shown were read: the JW-CAD folder (UTF-8) and the group digit.
  struct NamesSource {
    std::string folder;
    std::string group;
    bool operator==(const NamesSource&) const = default;
  };
  std::optional<NamesSource> names_source_;
  // The names as last read (or as held when the dialog opened): the user has typed
  // names when those shown differ.
  LayerNameValues names_as_read_;
  UtilConfigValues util_values_;
  // The S_Util.cfg values as last read from the file (or as held when the dialog
  // opened): the user has changed a value when it differs from this.
  UtilConfigValues util_as_read_;
  JwfLines jwf_;
  CfgLines cfg_;
  BatchLines batch_;
  int16_t folder_target_ = 0;

  bool open_ = false;
  bool layer_open_ = false;
  bool chooser_open_ = false;
  SettingsDialogView view_;
  SettingsDialogView view_before_;     // view_ at the start of the outermost operation
  LayerDialogView layer_view_before_;  // layer_view_ then
  int view_scope_depth_ = 0;
  LayerDialogView layer_view_;
  // Texts typed into boxes that code page 932 cannot hold, by control name
  // ("txtLayerName(3)"); the value itself is empty meanwhile.
  std::map<std::string, std::string> unencodable_;
};

}  // namespace survey

#endif  // SURVEY_ZOBRIN_FORMS_SETTINGS_EDITOR_H_

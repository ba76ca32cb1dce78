// The state and rules of Vantor's settings dialog, free of any toolkit: what each
// control shows of VantorSettings and how each click or keystroke changes it. Every
// edit goes into the settings at once; only Save writes Vantor.ini.
#ifndef SURVEY_VANTOR_FORMS_VANTOR_SETTINGS_EDITOR_H_
#define SURVEY_VANTOR_FORMS_VANTOR_SETTINGS_EDITOR_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/status.h"
#include "common/window_place.h"
#include "vantor/forms/vantor_forms.h"
#include "vantor/vantor_settings.h"

namespace survey {

class VantorSettingsEditor {
 public:
  // Edits `settings`, which must outlive the editor.
  explicit VantorSettingsEditor(VantorSettings* settings) : settings_(settings) {}

  // chkAutoSw is ticked when MessageSwitch is "1"; "0" and any other value leave it
  // unticked (the value itself is kept until the box is clicked).
  bool MessageBoxTicked() const { return settings_->message_switch == "1"; }
  // chkDeleteSw, in the same way for DeleteSwitch.
  bool DeleteBoxTicked() const { return settings_->delete_switch == "1"; }
  // The option button of NamingMode read as a whole number, when it is 0, 1 or 2;
  // nothing otherwise (no option selected, the value kept).
  std::optional<int> NamingOption() const;
  // The texts of txtOrgDataColumn `index` (0..5) and txtCsvExtension, as UTF-8.
  std::string ColumnText(int index) const;
  std::string CsvExtensionText() const;
  // The reading settings: txtSkipLines, the option button of Separator ("0", "1", "2";
  // nothing for any other value, which is kept), chkEmptyZ (ticked when EmptyZ is "1") and
  // txtDefaultCode.
  std::string SkipLinesText() const;
  std::optional<int> SeparatorOption() const;
  bool EmptyZBoxTicked() const { return settings_->empty_z == kEmptyZIsZero; }
  std::string DefaultCodeText() const;
  // The settings of SIMA files: txtSimaPointCode (SimaPointCode) and txtSimaLineType
  // (SimaParcelLineType).
  std::string SimaPointCodeText() const;
  std::string SimaLineTypeText() const;

  // chkAutoSw clicked: MessageSwitch := "1" when now ticked, "0" when not.
  void MessageBoxClicked(bool ticked);
  // chkDeleteSw clicked: DeleteSwitch := "1" / "0".
  void DeleteBoxClicked(bool ticked);
  // optMenuSw `index` (0..2) clicked: NamingMode := "0", "1" or "2".
  void NamingOptionClicked(int index);
  // optSeparator `index` (0..2) clicked: Separator := "0", "1" or "2".
  void SeparatorOptionClicked(int index);
  // chkEmptyZ clicked: EmptyZ := "1" when now ticked, "0" when not.
  void EmptyZBoxClicked(bool ticked);
  // The user changed txtSkipLines: SkipLines := the text, when it is nothing or a number of
  // lines (half-width digits, 0 to 32766); the text the box holds and an edit that shortens a
  // text from Vantor.ini that breaks the rule are taken too. Fails with the reason otherwise.
  Status SkipLinesEdited(std::string_view utf8);
  // The user changed txtDefaultCode: DefaultCode := its code page 932 form, when it fits the
  // code field (20 bytes). Fails with the reason otherwise.
  Status DefaultCodeEdited(std::string_view utf8);
  // The user changed txtSimaPointCode: SimaPointCode := its code page 932 form, when it fits
  // the code field (20 bytes); txtSimaLineType: SimaParcelLineType := the text, when it is at
  // most two half-width digits. As for txtSkipLines, the text the box holds and an edit that
  // shortens a text from Vantor.ini that breaks the rule are taken too. Fail with the reason
  // otherwise.
  Status SimaPointCodeEdited(std::string_view utf8);
  Status SimaLineTypeEdited(std::string_view utf8);

  // Whether txtOrgDataColumn `index` may take `utf8` as the user's edit: nothing, or a
  // column number (half-width digits without a leading zero, 1 to 32767). Also taken: the
  // text the box holds now, and, while the box holds a text that is no column number
  // (as Vantor.ini gave it), an edit that shortens it (the user deleting it). Fails with
  // the reason (Japanese) for any other text, and when code page 932 cannot hold a
  // character of it.
  Status CheckColumnEdit(int index, std::string_view utf8) const;
  // The same for txtCsvExtension: nothing, or a period followed by characters a file
  // name can hold (no \ / : * ? " < > | and no control character).
  Status CheckCsvExtensionEdit(std::string_view utf8) const;
  // The user changed txtOrgDataColumn `index` to `utf8`: SourceColumns[index] := its
  // code page 932 form. Fails, leaving the setting as it was, where CheckColumnEdit
  // fails; the window then puts the box back as it was.
  Status ColumnEdited(int index, std::string_view utf8);
  // The user changed txtCsvExtension: CsvExtension := its code page 932 form, where
  // CheckCsvExtensionEdit lets it.
  Status CsvExtensionEdited(std::string_view utf8);

  // cmdSave: SettingsLeft and SettingsTop := `place`, then `write` the settings.
  // Returns what `write` returned.
  Status Save(WindowPlace place, const std::function<Status(const VantorSettings&)>& write);

  const VantorSettings& settings() const { return *settings_; }

 private:
  VantorSettings* settings_;
};

}  // namespace survey

#endif  // SURVEY_VANTOR_FORMS_VANTOR_SETTINGS_EDITOR_H_

// Vantor's settings dialog's binding.
#include "vantor/forms/vantor_settings_binding.h"

#include <optional>
#include <string>

#include "vantor/forms/vantor_controller.h"
#include "vantor/forms/vantor_forms.h"

namespace survey {

VantorSettingsBinding::VantorSettingsBinding(FormControls& controls, VantorSettings* settings,
                                             VantorController* controller)
    : controls_(controls), editor_(settings) {
  // Load runs before any handler is registered, so filling the controls from the settings cannot
  // call back into the editor.
  Load();
  // From here on every click and keystroke goes into the settings at once.
  controls_.OnClick("chkAutoSw",
                    [this] { editor_.MessageBoxClicked(controls_.Checked("chkAutoSw")); });
  controls_.OnClick("chkDeleteSw",
                    [this] { editor_.DeleteBoxClicked(controls_.Checked("chkDeleteSw")); });
  // Index i is passed on as the MenuSw value; the editor ignores any index outside 0 to 2.
  for (int i = 0; i < kNamingOptionCount; ++i) {
    controls_.OnClick(ArrayName("optMenuSw", i), [this, i] { editor_.NamingOptionClicked(i); });
  }
  for (int i = 0; i < kColumnBoxCount; ++i) {
    // The name is copied into the handler because it must outlive this loop pass for RefuseEdit.
    const std::string name = ArrayName("txtOrgDataColumn", i);
    controls_.OnTextChange(name, [this, name, i](const std::string& text) {
      // A refused edit leaves the settings untouched, so ColumnText(i) still holds the text from
      // before the keystroke, and the box is put back to it.
      if (!editor_.ColumnEdited(i, text).ok()) controls_.RefuseEdit(name, editor_.ColumnText(i));
    });
  }
  // The extension, skip-lines, code and SIMA boxes below follow the same rule as the column boxes:
  // accept into the settings, or restore the editor's current text.
  controls_.OnTextChange("txtCsvExtension", [this](const std::string& text) {
    if (!editor_.CsvExtensionEdited(text).ok()) {
      controls_.RefuseEdit("txtCsvExtension", editor_.CsvExtensionText());
    }
  });
  for (int i = 0; i < kSeparatorOptionCount; ++i) {
    controls_.OnClick(ArrayName("optSeparator", i),
                      [this, i] { editor_.SeparatorOptionClicked(i); });
  }
  controls_.OnClick("chkEmptyZ",
                    [this] { editor_.EmptyZBoxClicked(controls_.Checked("chkEmptyZ")); });
  controls_.OnTextChange("txtSkipLines", [this](const std::string& text) {
    if (!editor_.SkipLinesEdited(text).ok()) {
      controls_.RefuseEdit("txtSkipLines", editor_.SkipLinesText());
    }
  });
  controls_.OnTextChange("txtDefaultCode", [this](const std::string& text) {
    if (!editor_.DefaultCodeEdited(text).ok()) {
      controls_.RefuseEdit("txtDefaultCode", editor_.DefaultCodeText());
    }
  });
  controls_.OnTextChange("txtSimaPointCode", [this](const std::string& text) {
    if (!editor_.SimaPointCodeEdited(text).ok()) {
      controls_.RefuseEdit("txtSimaPointCode", editor_.SimaPointCodeText());
    }
  });
  controls_.OnTextChange("txtSimaLineType", [this](const std::string& text) {
    if (!editor_.SimaLineTypeEdited(text).ok()) {
      controls_.RefuseEdit("txtSimaLineType", editor_.SimaLineTypeText());
    }
  });
  // The frame's place is read when Save is clicked. The controller stores it as SettingsLeft,
  // SettingsTop before writing.
  controls_.OnClick(
      "cmdSave", [this, controller] { controller->SettingsSaveClicked(controls_.FramePlace()); });
  controls_.OnClick("cmdCancel", [controller] { controller->SettingsCancelClicked(); });
  // The close box is not Cancel: the controller ends the program instead of going back to the
  // launcher.
  controls_.OnClose([controller] { controller->SettingsClosedByUser(); });
}

void VantorSettingsBinding::Load() {
  const VantorSettings& settings = editor_.settings();
  // Moves the frame to the stored place, the same place ShowSettingsDialog passes to the host.
  controls_.MoveFrameTo(
      WindowPlace{settings.window_positions.settings_left, settings.window_positions.settings_top});
  controls_.SetChecked("chkAutoSw", editor_.MessageBoxTicked());
  controls_.SetChecked("chkDeleteSw", editor_.DeleteBoxTicked());
  // When naming_mode is not 0, 1 or 2, no option is checked.
  if (const std::optional<int> option = editor_.NamingOption()) {
    controls_.SetChecked(ArrayName("optMenuSw", *option), true);
  }
  for (int i = 0; i < kColumnBoxCount; ++i) {
    controls_.SetText(ArrayName("txtOrgDataColumn", i), editor_.ColumnText(i));
  }
  controls_.SetText("txtCsvExtension", editor_.CsvExtensionText());
  controls_.SetText("txtSkipLines", editor_.SkipLinesText());
  // Likewise, no separator option is checked unless Separator is exactly "0", "1" or "2".
  if (const std::optional<int> option = editor_.SeparatorOption()) {
    controls_.SetChecked(ArrayName("optSeparator", *option), true);
  }
  controls_.SetChecked("chkEmptyZ", editor_.EmptyZBoxTicked());
  controls_.SetText("txtDefaultCode", editor_.DefaultCodeText());
  controls_.SetText("txtSimaPointCode", editor_.SimaPointCodeText());
  controls_.SetText("txtSimaLineType", editor_.SimaLineTypeText());
}

FormBinderTable VantorSettingsBinders(VantorSettings* settings, VantorController* controller) {
  // Keyed by the dialog table's address. The host calls the factory with that dialog's controls
  // and gets a new binding over the shared settings.
  return {{&VantorSettingsForm(), [settings, controller](FormControls& controls) {
             return std::make_unique<VantorSettingsBinding>(controls, settings, controller);
           }}};
}

}  // namespace survey

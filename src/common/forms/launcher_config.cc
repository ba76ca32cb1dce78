// The two programs' launcher settings and Zobrin's file button rule.
#include "common/forms/launcher_config.h"

#include "common/forms/launcher_forms.h"

namespace survey {

LauncherConfig ZobrinLauncherConfig() {
  LauncherConfig config;
  config.launcher_form = &ZobrinLauncherForm();
  config.chooser_form = &ZobrinChooserForm();
  config.display_name = config.launcher_form->caption;
  config.file_pattern = "*.Xyz";
  config.settings_file = "Zobrin.ini";
  config.preview_form = &ZobrinPreviewForm();
  config.drop_extensions = {".Xyz"};
  config.drop_refusal = kZobrinDropRefusal;
  return config;
}

LauncherConfig VantorLauncherConfig() {
  LauncherConfig config;
  config.launcher_form = &VantorLauncherForm();
  config.chooser_form = &VantorChooserForm();
  config.display_name = config.launcher_form->caption;
  config.file_pattern = "";
  config.settings_file = "Vantor.ini";
  config.preview_form = &VantorPreviewForm();
  config.drop_extensions = {".Xyz", ".csv", ".DAT"};
  config.drop_refusal = kVantorDropRefusal;
  return config;
}

bool ZobrinFileButton(int pfox_mode, std::string_view message_switch, MessageSink* sink) {
  if (pfox_mode == 0 || pfox_mode == 1) return true;
  if ((pfox_mode == 2 || pfox_mode == 3) && message_switch == "0" && sink != nullptr) {
    sink->ShowMessage(kLinkModeMessage, "");
  }
  return false;
}

std::string SettingsNotSavedMessage(std::string_view settings_file) {
  return std::string(settings_file) + " を保存できません。";
}

namespace {

// What became of one dropped file, in a few words.
std::string ResultWords(const DroppedFileResult& result) {
  if (!result.converted) return "変換しませんでした（" + result.reason + "）";
  if (!result.message.empty()) return result.message;
  return result.exit_code == 0 ? "変換しました" : "変換できませんでした";
}

}  // namespace

std::string JapaneseLongDate(int year, int month, int day) {
  return std::to_string(year) + "年" + std::to_string(month) + "月" + std::to_string(day) + "日";
}

std::string DropSummaryText(const std::vector<DroppedFileResult>& results) {
  size_t succeeded = 0;
  for (const DroppedFileResult& result : results) {
    if (result.converted && result.exit_code == 0) ++succeeded;
  }
  std::string text = std::to_string(results.size()) + " 件のファイルのうち " +
                     std::to_string(succeeded) + " 件を変換しました。";
  for (const DroppedFileResult& result : results) {
    text += "\n" + result.name + ": " + ResultWords(result);
  }
  return text;
}

std::string DropSummaryDetail(const std::vector<DroppedFileResult>& results) {
  std::vector<std::string> lines;
  for (const DroppedFileResult& result : results) {
    if (result.converted && !result.reason.empty()) {
      lines.push_back(result.name + ": " + result.reason);
    }
  }
  return JoinNotes(lines);
}

}  // namespace survey

// The launcher's texts that every converter shows alike.
#include "common/forms/launcher_config.h"

namespace survey {

std::string SettingsNotSavedMessage(std::string_view settings_file) {
  return std::string(settings_file) + " を保存できません。";
}

std::string JapaneseLongDate(int year, int month, int day) {
  return std::to_string(year) + "年" + std::to_string(month) + "月" + std::to_string(day) + "日";
}

}  // namespace survey

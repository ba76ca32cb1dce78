// The table of Vantor's settings dialog.
#include "vantor/forms/vantor_forms.h"

#include <array>

namespace survey {
namespace {

using namespace form_shorthand;  // NOLINT(build/namespaces): the tables' short names
// The dialog's plain and bold faces; the third field of kBold turns bold on.
constexpr FormFont kText{kGothicFace, 9.75};
constexpr FormFont kBold{kGothicFace, 9.75, true};

// Rectangles are left, top, width, height, relative to the parent named in the third field. For
// example, chkAutoSw at 240, 240 sits inside fraAutoSw, which is at 120, 120. The tab numbers run
// 0 to 21 without gaps, in the order the controls are pushed.
Form SettingsForm() {
  // Name, caption, width 7485, height 5145, font and icon. The controls start empty and are filled
  // below.
  Form form{"frmVantor_Initialize", "Meridol 環境設定", 7485, 5145, kText, "meridol_icon", {}};
  std::vector<FormControl>& c = form.controls;
  // kind, name, parent, caption, rectangle, font, fore, back, align, tab
  c.push_back({K::kFrame, "fraAutoSw", "", "＜作業中のメッセージ＞", {120, 120, 2775, 615}, kText});
  c.push_back({K::kCheckBox,
               "chkAutoSw",
               "fraAutoSw",
               "表示しない",
               {240, 240, 1455, 255},
               kText,
               kNone,
               kNone,
               kLeft,
               0});
  // Placed at top 840, that is 120 + 615 + 105, just below fraAutoSw, whose check box it mirrors.
  c.push_back(
      {K::kFrame, "fraDeleteSw", "", "＜変換後の対象ファイル＞", {120, 840, 2775, 615}, kText});
  c.push_back({K::kCheckBox,
               "chkDeleteSw",
               "fraDeleteSw",
               "消去する",
               {240, 240, 1455, 255},
               kText,
               kNone,
               kNone,
               kLeft,
               1});
  // Designated fields leave parent, caption, colours, alignment and tab at their defaults, so the
  // picture takes no tab stop.
  c.push_back({.kind = K::kPicture,
               .name = "imgVantor",
               .rect = {3120, 120, 1440, 1440},
               .font = kText,
               .picture = "meridol"});

  c.push_back(
      {K::kFrame, "fraMenuSw", "", "＜変換後のファイル名＞", {120, 1560, 4575, 1335}, kText});
  // Indexed by the MenuSw value that each option sets. The third caption is longest, so its
  // rectangle is 4215 wide: 240 + 4215 = 4455 still fits the frame's 4575.
  const std::array<const char*, kNamingOptionCount> option_captions = {
      "変換対象ファイルと同名 .Xyz", "メニューファイル参照 .Xyz",
      "ファイルNo＋メニューファイル参照 .Xyz"};
  const std::array<FormRect, kNamingOptionCount> option_rects = {
      {{240, 240, 3015, 255}, {240, 600, 3015, 255}, {240, 960, 4215, 255}}};
  for (int i = 0; i < kNamingOptionCount; ++i) {
    // Names optMenuSw_0 to _2 with tabs 2 to 4. VantorSettingsBinding finds them by these same
    // names.
    c.push_back({K::kOptionButton, ArrayName("optMenuSw", i), "fraMenuSw", option_captions[i],
                 option_rects[i], kText, kNone, kNone, kLeft, 2 + i});
  }

  // Heads, then a field name and its column box in each row.
  c.push_back({K::kFrame, "fraPfoxColumn", "", "＜項目の対応＞", {120, 3000, 2415, 2055}, kText});
  // The two heads take _0 and _1; the rows below continue at _2.
  c.push_back({K::kLabel,
               "lblPfoxkoumoku_0",
               "fraPfoxColumn",
               "ＰｆＯＸ",
               {120, 240, 1095, 255},
               kBold,
               kNone,
               kNone,
               kCentre});
  c.push_back({K::kLabel,
               "lblPfoxkoumoku_1",
               "fraPfoxColumn",
               "対象順位",
               {1200, 240, 1095, 255},
               kBold,
               kNone,
               kNone,
               kCentre});
  const std::array<const char*, kColumnBoxCount> field_names = {"点　名", "Ｘ　値", "Ｙ　値",
                                                                "Ｚ　値", "点　種", "備　考"};
  for (int i = 0; i < kColumnBoxCount; ++i) {
    // Rows step by 240 from 480. Row 5 sits at 1680 and ends at 1950, inside the frame's height of
    // 2055.
    const int top = 480 + 240 * i;
    // Row labels are _2, _4, ... _12, that is 2 + 2 × i, so the odd numbers above 1 are unused.
    c.push_back({K::kLabel,
                 ArrayName("lblPfoxkoumoku", 2 + 2 * i),
                 "fraPfoxColumn",
                 field_names[i],
                 {120, top, 1095, 255},
                 kBold,
                 kNone,
                 kLightBlue,
                 kCentre,
                 -1,
                 true});
    // Column boxes get tabs 5 to 10, in the order of the field names.
    c.push_back({K::kTextBox,
                 ArrayName("txtOrgDataColumn", i),
                 "fraPfoxColumn",
                 "",
                 {1200, top, 1095, 270},
                 kText,
                 kNone,
                 kLightYellow,
                 kCentre,
                 5 + i});
  }

  c.push_back({K::kFrame, "Frame1", "", "＜逆変換＞", {2640, 3000, 2055, 855}, kText});
  c.push_back({K::kLabel, "lblTitle", "Frame1", "拡張子(．付)", {120, 240, 1335, 255}, kText});
  // Tab 11, after the column boxes, is the reverse-conversion extension.
  c.push_back({K::kTextBox,
               "txtCsvExtension",
               "Frame1",
               "",
               {360, 480, 1335, 285},
               kText,
               kNone,
               kLightYellow,
               kCentre,
               11});

  // Cancel and Save line up under Frame1 at left 2640. The binding hooks them by the names
  // cmdCancel and cmdSave.
  c.push_back({K::kButton,
               "cmdCancel",
               "",
               "設 定 の 中 止",
               {2640, 3960, 2055, 495},
               kText,
               kNone,
               kNone,
               kCentre,
               12});
  c.push_back({K::kButton,
               "cmdSave",
               "",
               "設 定 の 保 存",
               {2640, 4560, 2055, 495},
               kText,
               kNone,
               kNone,
               kCentre,
               13});
  // How a CSV is read, to the right of the rest.
  c.push_back({K::kFrame, "fraReading", "", "＜読み込み＞", {4800, 120, 2535, 4935}, kText});
  c.push_back({K::kLabel,
               "lblSkipLines",
               "fraReading",
               "先頭の読み飛ばす行数",
               {120, 360, 2295, 255},
               kText});
  // Tab 14 begins the right-hand frame, after Save at 13.
  c.push_back({K::kTextBox,
               "txtSkipLines",
               "fraReading",
               "",
               {360, 660, 855, 270},
               kText,
               kNone,
               kLightYellow,
               kCentre,
               14});
  c.push_back({K::kLabel, "lblSeparator", "fraReading", "区切り", {120, 1200, 2295, 255}, kText});
  const std::array<const char*, kSeparatorOptionCount> separator_captions = {"コンマ", "タブ",
                                                                             "空白"};
  // Options sit at tops 1500, 1800 and 2100, with tabs 15 to 17. Index i is the Separator value
  // "i".
  for (int i = 0; i < kSeparatorOptionCount; ++i) {
    c.push_back({K::kOptionButton,
                 ArrayName("optSeparator", i),
                 "fraReading",
                 separator_captions[i],
                 {360, 1500 + 300 * i, 975, 255},
                 kText,
                 kNone,
                 kNone,
                 kLeft,
                 15 + i});
  }
  // Tab 18 follows at 2640, below the last option's 2100 + 255.
  c.push_back({K::kCheckBox,
               "chkEmptyZ",
               "fraReading",
               "Ｚが空なら 0 を書く",
               {120, 2640, 2295, 255},
               kText,
               kNone,
               kNone,
               kLeft,
               18});
  c.push_back({K::kLabel,
               "lblDefaultCode",
               "fraReading",
               "点種のない点の点種",
               {120, 3240, 2295, 255},
               kText});
  c.push_back({K::kTextBox,
               "txtDefaultCode",
               "fraReading",
               "",
               {360, 3540, 1455, 270},
               kText,
               kNone,
               kLightYellow,
               kCentre,
               19});
  // How a SIMA file is written as a point file: one caption over the two boxes.
  c.push_back({K::kLabel,
               "lblSima",
               "fraReading",
               "SIMA点種・区画の線種",
               {120, 4020, 2295, 255},
               kText});
  // The two SIMA boxes share top 4320. The first spans 360 to 1395 and the second starts at 1560,
  // both within the frame's 2535.
  c.push_back({K::kTextBox,
               "txtSimaPointCode",
               "fraReading",
               "",
               {360, 4320, 1035, 270},
               kText,
               kNone,
               kLightYellow,
               kCentre,
               20});
  c.push_back({K::kTextBox,
               "txtSimaLineType",
               "fraReading",
               "",
               {1560, 4320, 615, 270},
               kText,
               kNone,
               kLightYellow,
               kCentre,
               21});
  return form;
}

}  // namespace

// Built once, on the first call. Every caller then gets the same object, so its address can stand
// for the dialog, as the binder table and the host's open and close calls use it.
const Form& VantorSettingsForm() {
  static const Form form = SettingsForm();
  return form;
}

}  // namespace survey

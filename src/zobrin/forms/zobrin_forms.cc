// The tables of Zobrin's settings windows.
#include "zobrin/forms/zobrin_forms.h"

#include <array>
#include <cstdio>
#include <string>

#include "zobrin/outside_files.h"

namespace survey {
namespace {

using namespace form_shorthand;  // NOLINT(build/namespaces): the tables' short names
// These five fonts serve all three forms. They differ only in size and in whether the third field
// is set.
constexpr FormFont kText{kGothicFace, 9};
constexpr FormFont kBold{kGothicFace, 9, true};
constexpr FormFont kLarge{kGothicFace, 9.75};
constexpr FormFont kLargeBold{kGothicFace, 9.75, true};
constexpr FormFont kBold12{kGothicFace, 12, true};

// A label with a single-line border on a coloured ground.
FormControl BoxedLabel(std::string name, std::string parent, std::string caption, FormRect rect,
                       FormFont font, FormColour back, FormColour fore = kNone) {
  // The fields run kind, name, parent, caption, rectangle, font, fore, back, align, tab, and then
  // the border flag. Note that `back` comes before `fore` in the parameters but after it here.
  // Every label gets tab -1, outside the 0-based numbering of the focusable controls.
  return {K::kLabel,
          std::move(name),
          std::move(parent),
          std::move(caption),
          rect,
          font,
          fore,
          back,
          kCentre,
          -1,
          true};
}

Form SettingsForm() {
  // The form starts with an empty controls list, which the pushes below fill.
  Form form{"frmZobrin_Initialize",
            "Kestrano 環境設定（その１）",
            6375,
            6675,
            kText,
            "kestrano_icon",
            {}};
  std::vector<FormControl>& c = form.controls;
  // Fields not named take their defaults, so the picture gets no caption, colours or tab of its
  // own.
  c.push_back({.kind = K::kPicture,
               .name = "Image1",
               .rect = {120, 0, 855, 855},
               .font = kText,
               .picture = "kestrano"});

  // The two folders: label, path box and browse button in each row.
  c.push_back({K::kFrame,
               "fraPathName",
               "",
               "＜ＪＷ－ＣＡＤ／Ｐ＿ＵｔｉｌＷのフォルダ＞",
               {1080, 0, 5175, 855},
               kBold});
  const std::array<const char*, kPathBoxCount> path_captions = {"JW-CAD", "P_UtilW"};
  for (int i = 0; i < kPathBoxCount; ++i) {
    // Row 0 sits at 240 and row 1 at 540, so the rows are 300 apart with 30 between the 270-high
    // boxes.
    const int top = 240 + 300 * i;
    c.push_back(BoxedLabel(ArrayName("lblPathName", i), "fraPathName", path_captions[i],
                           {120, top, 855, 270}, kBold, kLightBlue));
    // The text box takes tab 2i and its button 2i+1. Row 0 gets 0 and 1, row 1 gets 2 and 3, so
    // focus moves from a box to its own button.
    c.push_back({K::kTextBox,
                 ArrayName("txtPathName", i),
                 "fraPathName",
                 "",
                 {1020, top, 3135, 270},
                 kText,
                 kNone,
                 kLightYellow,
                 kLeft,
                 2 * i});
    c.push_back({K::kButton,
                 ArrayName("cmdPathFolderCf", i),
                 "fraPathName",
                 "参 照",
                 {4215, top, 840, 270},
                 kBold,
                 kNone,
                 kNone,
                 kCentre,
                 2 * i + 1});
  }

  c.push_back(
      {K::kFrame, "fraAutoSw", "", "＜作業中のメッセージ＞", {120, 960, 3015, 615}, kLargeBold});
  // Tabs 4 through 7 continue after the path rows: this check box first, then the three below in
  // order.
  c.push_back({K::kCheckBox,
               "chkAutoSw",
               "fraAutoSw",
               "表示しない",
               {240, 240, 2655, 255},
               kText,
               kNone,
               kNone,
               kLeft,
               4});

  c.push_back({K::kFrame, "fraZahyouIn", "", "＜座標展開＞", {120, 1680, 3015, 1095}, kLargeBold});
  // The three check box tops, 240, 495 and 750, step by 255, the same as their height, so they
  // stack without gaps.
  c.push_back({K::kCheckBox,
               "chkJittenSw",
               "fraZahyouIn",
               "座標点を実点で展開する",
               {240, 240, 2655, 255},
               kText,
               kNone,
               kNone,
               kLeft,
               5});
  c.push_back({K::kCheckBox,
               "chkSokutenNameSw",
               "fraZahyouIn",
               "測点名を展開する",
               {240, 495, 2655, 255},
               kText,
               kNone,
               kNone,
               kLeft,
               6});
  c.push_back({K::kCheckBox,
               "chkZzahyouSw",
               "fraZahyouIn",
               "Ｚ座標値を展開する",
               {240, 750, 2655, 255},
               kText,
               kNone,
               kNone,
               kLeft,
               7});

  c.push_back({K::kFrame, "fraPfoxSw", "", "＜ＰｆＯＸとの連携＞", {3240, 960, 3015, 1815}, kBold});
  const std::array<const char*, kPfoxOptionCount> option_captions = {
      "単独使用・結線なし", "単独使用・結線あり", "ＰｆＯＸ連携・結線なし",
      "ＰｆＯＸ連携・結線あり"};
  // The tops step by 410. Tabs run 8 + i, giving 8 through 11 for the four options.
  const std::array<int, kPfoxOptionCount> option_tops = {240, 650, 1060, 1470};
  for (int i = 0; i < kPfoxOptionCount; ++i) {
    c.push_back({K::kOptionButton,
                 ArrayName("optPfoxSw", i),
                 "fraPfoxSw",
                 option_captions[i],
                 {240, option_tops[i], 2655, 255},
                 kLarge,
                 kNone,
                 kNone,
                 kLeft,
                 8 + i});
  }

  c.push_back(
      {K::kFrame, "fraLayerGroupe", "", "＜レイヤーグループ＞", {120, 2880, 6135, 615}, kBold});
  c.push_back(BoxedLabel("lblLayerGroupeNo", "fraLayerGroupe", "グループ番号",
                         {120, 240, 1215, 270}, kBold, kLightBlue));
  // Tabs 12 and 13 follow the last option; the layer name boxes then start at 14.
  c.push_back({K::kTextBox,
               "txtLayerGroupeNo",
               "fraLayerGroupe",
               "",
               {1395, 240, 1500, 270},
               kText,
               kNone,
               kLightYellow,
               kCentre,
               12});
  c.push_back(BoxedLabel("lblLayerGrpupeName", "fraLayerGroupe", "グループ名",
                         {3120, 240, 1215, 270}, kBold, kLightBlue));
  c.push_back({K::kTextBox,
               "txtLayerGroupeName",
               "fraLayerGroupe",
               "",
               {4395, 240, 1620, 270},
               kText,
               kNone,
               kLightYellow,
               kLeft,
               13});

  // The sixteen layer names in two columns of eight under their heads; a layer's
  // label shows its number as one hexadecimal digit.
  c.push_back({K::kFrame, "fraLayewName", "", "＜レイヤー名称＞", {120, 3600, 6135, 2535}, kBold});
  const std::array<int, 2> column_left = {120, 3135};
  for (int column = 0; column < 2; ++column) {
    const int left = column_left[column];
    // The heads use lblLayerNo indices 16 and 17, after the layer labels' 0 to 15, so no two names
    // collide.
    c.push_back(BoxedLabel(ArrayName("lblLayerNo", 16 + column), "fraLayewName", "No",
                           {left, 240, 375, 240}, kBold, kLightBlue));
    c.push_back(BoxedLabel(ArrayName("lblLayerName", column), "fraLayewName", "レイヤー名",
                           {left + 420, 240, 2460, 240}, kBold, kLightBlue));
  }
  for (int i = 0; i < kLayerCount; ++i) {
    // Layers 0 to 7 go to the left column and 8 to 15 to the right. The `1 +` leaves the first row
    // for the heads. Layer 0 lands at top 480, and layer 9 at left 3135, top 720.
    const int left = column_left[i / 8];
    const int top = 240 + 240 * (1 + i % 8);
    c.push_back(BoxedLabel(ArrayName("lblLayerNo", i), "fraLayewName",
                           std::string(1, "0123456789ABCDEF"[i]), {left, top, 375, 240}, kText,
                           kLightBlue));
    // The name boxes take tabs 14 to 29. cmdLayerSet, cmdCancel and cmdSave follow as 30, 31 and
    // 32.
    c.push_back({K::kTextBox,
                 ArrayName("txtLayerName", i),
                 "fraLayewName",
                 "",
                 {left + 420, top, 2460, 240},
                 kText,
                 kNone,
                 kLightYellow,
                 kLeft,
                 14 + i});
  }

  c.push_back({K::kButton,
               "cmdLayerSet",
               "",
               "線種と各レイヤーとの対応",
               {120, 6240, 3255, 375},
               kLargeBold,
               kNone,
               kNone,
               kCentre,
               30});
  c.push_back({K::kButton,
               "cmdCancel",
               "",
               "設定の中止",
               {3480, 6240, 1335, 375},
               kLargeBold,
               kNone,
               kNone,
               kCentre,
               31});
  c.push_back({K::kButton,
               "cmdSave",
               "",
               "設定の保存",
               {4920, 6240, 1335, 375},
               kLargeBold,
               kNone,
               kNone,
               kCentre,
               32});
  return form;
}

// One row of the layer dialog: its label, number box and name box.
struct LayerRow {
  int label_left;
  int number_left;
  int name_left;
  int top;
};

// Line type `i`: 00..31 in the first column below the three heads, 32..65 in the
// second, 66..99 in the third; rows every 240 twips.
LayerRow LineTypeRow(int i) {
  // In the first column, the 720 offset leaves rows 0, 240 and 480 to the three heads. Type 0
  // lands at 720 and type 31 at 8160. Types 32 and 66 restart at top 0, and type 99 lands at 8040.
  // In each column, the label, number and name lefts are 480 apart.
  if (i < 32) return {120, 600, 1080, 720 + 240 * i};
  if (i < 66) return {3360, 3840, 4320, 240 * (i - 32)};
  return {6600, 7080, 7560, 240 * (i - 66)};
}

void AddLayerRow(std::vector<FormControl>& c, const LayerRow& row, FormControl label,
                 std::string number, std::string name, FormAlign name_align, int number_tab,
                 int name_tab) {
  // The label arrives with an empty rectangle, which is replaced here by the row's position.
  // Labels are 255 high, against 270 for both boxes.
  label.rect = {row.label_left, row.top, 495, 255};
  c.push_back(std::move(label));
  c.push_back({K::kTextBox,
               std::move(number),
               "",
               "",
               {row.number_left, row.top, 495, 270},
               kText,
               kNone,
               kLightYellow,
               kCentre,
               number_tab});
  // The name box's background is kButtonFace, unlike the light yellow number box beside it.
  c.push_back({K::kTextBox,
               std::move(name),
               "",
               "",
               {row.name_left, row.top, 2295, 270},
               kText,
               kNone,
               kButtonFace,
               name_align,
               name_tab});
}

Form LayerForm() {
  Form form{"frmZobrin_LayerIni",
            "Kestrano 環境設定（その２）  ＜線種と各レイヤーとの対応＞",
            9990,
            8580,
            kText,
            "kestrano_icon",
            {}};
  std::vector<FormControl>& c = form.controls;
  // Focus starts on cmdBack (tab 0); then the names and numbers of the three heads
  // from the bottom up, then the line types from 99 down to 00, each name before its
  // number.
  struct Head {
    const char* label;
    const char* caption;
    const char* number;
    const char* name;
  };
  const std::array<Head, 3> heads = {{
      {"lblTenLayer", "実点", "txtTenLayerNo", "txtTenLayerName"},
      {"lblTenmeiLayer", "点名", "txtTenmeiLayerNo", "txtTenmeiLayerName"},
      {"lblZdataLayer", "Ｚ値", "txtZdataLayerNo", "txtZdataLayerName"},
  }};
  for (int row = 0; row < 3; ++row) {
    const Head& head = heads[row];
    // Row r takes name tab 3 - r and number tab 6 - r. The Z-value head at row 2 gets name 1 and
    // number 4, and the head at row 0 gets name 3 and number 6.
    AddLayerRow(c, {120, 600, 1080, 240 * row},
                BoxedLabel(head.label, "", head.caption, {}, kText, kBlue, kWhite), head.number,
                head.name, kCentre, 6 - row, 3 - row);
  }
  for (int i = 0; i < kLineTypeRows; ++i) {
    char caption[8];
    // The eight-byte buffer holds any two-digit type number; snprintf truncates anything longer.
    std::snprintf(caption, sizeof caption, "%02d", i);
    // Type 99 gets name tab 7 and number tab 8. Each lower type adds 2, so type 0 gets 205 and
    // 206, provided kLineTypeRows is 100 as the row layout above assumes.
    const int name_tab = 7 + 2 * (kLineTypeRows - 1 - i);
    AddLayerRow(c, LineTypeRow(i),
                BoxedLabel(ArrayName("lblQuon00LayerNo", i), "", caption, {}, kText, kLightBlue),
                ArrayName("txtJW00LayerNo", i), ArrayName("txtJW00LayerName", i), kLeft,
                name_tab + 1, name_tab);
  }
  c.push_back({K::kButton,
               "cmdBack",
               "",
               "戻　　　　る",
               {6720, 8220, 3135, 315},
               kLargeBold,
               kNone,
               kNone,
               kCentre,
               0});
  return form;
}

Form FolderForm() {
  // Tab 0 is the folder list, though the drive list sits above it at tab 1. OK takes tab 2, before
  // Cancel at 3, although Cancel is drawn to its left.
  Form form{"frmZobrin_FolderSelect", "フォルダ選択", 3990, 3600, kText, "kestrano_icon", {}};
  form.controls = {
      // kind, name, parent, caption, rectangle, font, fore, back, align, tab
      {K::kDriveList,
       "drvDriveList",
       "",
       "",
       {120, 120, 3735, 300},
       kText,
       kNone,
       kLightYellow,
       kLeft,
       1},
      {K::kFolderList,
       "dirFolderList",
       "",
       "",
       {120, 480, 3735, 2610},
       kText,
       kNone,
       kLightYellow,
       kLeft,
       0},
      {K::kButton,
       "cmdCancel",
       "",
       "中　止",
       {600, 3120, 1215, 375},
       kBold12,
       kNone,
       kNone,
       kCentre,
       3},
      {K::kButton,
       "cmdOK",
       "",
       "決　定",
       {2280, 3120, 1215, 375},
       kBold12,
       kNone,
       kNone,
       kCentre,
       2},
  };
  return form;
}

}  // namespace

const Form& ZobrinSettingsForm() {
  // The table is built on the first call only, and that initialisation is thread-safe in C++11.
  // Every call returns the same object, which lives until the program ends.
  static const Form form = SettingsForm();
  return form;
}

const Form& ZobrinLayerForm() {
  // As above, the layer table is built once and shared by every caller.
  static const Form form = LayerForm();
  return form;
}

const Form& ZobrinFolderForm() {
  // As above, the folder chooser table is built once and shared by every caller.
  static const Form form = FolderForm();
  return form;
}

}  // namespace survey

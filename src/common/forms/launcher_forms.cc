// The shapes of the converters' launcher, file chooser and preview tables.
#include "common/forms/launcher_forms.h"

#include <string>

namespace survey {

using form_shorthand::K;

// The launcher's table is built from the traits: its name, caption, height, picture, tooltip and
// contact box height vary with t, and every other value is fixed.
Form LauncherForm(const LauncherTraits& t) {
  // All four fonts use kGothicFace and differ only in size and the flags that follow.
  constexpr FormFont kText{kGothicFace, 9};
  constexpr FormFont kName{kGothicFace, 15.75, true};
  constexpr FormFont kBold12{kGothicFace, 12, true};
  constexpr FormFont kBoldItalic12{kGothicFace, 12, true, true};
  const FormColour face = kButtonFace;
  const FormAlign centre = FormAlign::kCentre;
  // The width is fixed at 4710 while the height comes from the traits. The control list starts
  // empty and is filled in below.
  Form form{t.form_name, t.display_name, 4710, t.client_height, kText, t.icon, {}};
  // Most rows are positional, in the order given in the comment. The picture row uses designated
  // fields to reach picture and tooltip, which positional rows leave at their defaults. txtDate
  // starts empty and is filled when the window is bound. Only the three buttons take tab stops: 0,
  // 1, then 2 from left to right, at lefts 120, 1680 and 3240 on a shared top of 3240.
  form.controls = {
      // kind, name, parent, caption, rectangle, font, fore, back, align, tab
      {K::kFrame, "fraPrgname", "", "", {120, 0, 4455, 1815}, kText},
      {.kind = K::kPicture,
       .name = t.picture_name,
       .parent = "fraPrgname",
       .rect = {120, 240, 1440, 1440},
       .font = kText,
       .picture = t.picture,
       .tooltip = t.picture_tooltip},
      {K::kDisplayBox,
       "txtProgramName",
       "fraPrgname",
       t.display_name,
       {1680, 480, 2655, 375},
       kName,
       kDarkRed,
       face,
       centre},
      {K::kDisplayBox,
       "txtVerNo",
       "fraPrgname",
       "Ver.1.0",
       {1680, 1200, 2655, 375},
       kBold12,
       kDarkRed,
       face,
       centre},
      {K::kFrame, "fraCredit", "", "", {120, 1800, 4455, 1335}, kText},
      {K::kDisplayBox,
       "txtAuthor",
       "fraCredit",
       std::string(kLauncherAuthor),
       {120, 240, 4215, 270},
       kBoldItalic12,
       kDefaultColour,
       face,
       centre},
      // The programs have no contact address of their own: the line stays empty.
      {K::kDisplayBox,
       "txtMailAddress",
       "fraCredit",
       std::string(kLauncherContact),
       {120, 600, 4215, t.contact_box_height},
       kText,
       kDefaultColour,
       face,
       centre},
      {K::kDisplayBox,
       "txtDate",
       "fraCredit",
       "",
       {120, 960, 4215, 270},
       kBoldItalic12,
       kDefaultColour,
       face,
       centre},
      {K::kButton,
       "cmdLoadFile",
       "",
       "ファイル",
       {120, 3240, 1455, 495},
       kBold12,
       kDefaultColour,
       kDefaultColour,
       centre,
       0},
      {K::kButton,
       "cmdSeting",
       "",
       "環境設定",
       {1680, 3240, 1455, 495},
       kBold12,
       kDefaultColour,
       kDefaultColour,
       centre,
       1},
      {K::kButton,
       "cmdEnd",
       "",
       "終　了",
       {3240, 3240, 1335, 495},
       kBold12,
       kDefaultColour,
       kDefaultColour,
       centre,
       2},
  };
  // The form is returned by value, so each call builds a separate table.
  return form;
}

// Only the form name and icon vary; the caption, size and controls are the same for every program.
Form ChooserForm(const char* form_name, const char* icon) {
  constexpr FormFont kText{kGothicFace, 9};
  constexpr FormFont kBold12{kGothicFace, 12, true};
  const FormColour none = kDefaultColour;
  const FormAlign left = FormAlign::kLeft;
  const FormAlign centre = FormAlign::kCentre;
  // 6135 is the width ShowChooser reads through chooser_form->width to place the preview beside
  // the chooser.
  Form form{form_name, "ファイル選択", 6135, 4455, kText, icon, {}};
  // Tab order runs from the drive list through the folder list and file list to cmdCancel, and
  // then cmdOK. The three lists share the light yellow back.
  form.controls = {
      // kind, name, parent, caption, rectangle, font, fore, back, align, tab
      {K::kDriveList,
       "drvDriveList",
       "",
       "",
       {120, 120, 2775, 300},
       kText,
       none,
       kLightYellow,
       left,
       0},
      {K::kFolderList,
       "dirFolderList",
       "",
       "",
       {120, 480, 2775, 3870},
       kText,
       none,
       kLightYellow,
       left,
       1},
      {K::kFileList,
       "filFileList",
       "",
       "",
       {3000, 120, 3015, 3690},
       kText,
       none,
       kLightYellow,
       left,
       2},
      {K::kButton,
       "cmdCancel",
       "",
       "中　　止",
       {3120, 3960, 1335, 375},
       kBold12,
       none,
       none,
       centre,
       3},
      {K::kButton,
       "cmdOK",
       "",
       "決　　定",
       {4560, 3960, 1335, 375},
       kBold12,
       none,
       none,
       centre,
       4},
  };
  return form;
}

// The preview beside a chooser: as high as the chooser, one drawing area.
Form PreviewForm(const char* form_name, const char* icon) {
  constexpr FormFont kText{kGothicFace, 9};
  // The second size, 4455, matches the chooser's.
  Form form{form_name, "プレビュー", 4455, 4455, kText, icon, {}};
  // The area starts at 120, 120 and spans 4215 each way, which leaves a 120 margin on both sides
  // of 4455: 120 + 4215 + 120 = 4455. Its white back stands apart from the lists' yellow.
  form.controls = {
      {.kind = K::kPreviewArea,
       .name = "picPreview",
       .rect = {120, 120, 4215, 4215},
       .font = kText,
       .fore = kDefaultColour,
       .back = kWhite},
  };
  // The flag is set on the whole form after its controls. ShowChooser opens this window before the
  // chooser, so the chooser is the window opened last.
  form.shown_without_focus = true;
  return form;
}

}  // namespace survey

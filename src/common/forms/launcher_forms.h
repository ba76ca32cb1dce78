// The shapes the converters' launcher, file chooser and preview tables share: each
// program makes its own windows from them (frmZobrin_Credit and frmVantor_Credit, and
// so on) with what differs. The launcher's txtDate shows the day the window opens;
// every other text stands in the tables.
#ifndef SURVEY_COMMON_FORMS_LAUNCHER_FORMS_H_
#define SURVEY_COMMON_FORMS_LAUNCHER_FORMS_H_

#include <string_view>

#include "common/forms/form.h"

namespace survey {

// What differs between the programs' launchers.
struct LauncherTraits {
  const char* form_name;        // "frmZobrin_Credit"
  const char* display_name;     // the caption and txtProgramName: "Kestrano"
  int client_height;            // twips
  const char* picture_name;     // the picture control's name
  const char* picture;          // the picture it shows
  const char* picture_tooltip;  // "" for none
  int contact_box_height;       // txtMailAddress's height, twips
  const char* icon;             // the window's icon
};

// The launcher's txtAuthor, and its txtMailAddress: the programs have no contact
// address of their own, so that line stays empty.
inline constexpr std::string_view kLauncherAuthor = "測量ツール開発チーム";
inline constexpr std::string_view kLauncherContact = "";

// A launcher: the program's name and picture, the credit lines, and the buttons
// cmdLoadFile, cmdSeting and cmdEnd.
Form LauncherForm(const LauncherTraits& traits);
// A file chooser ("ファイル選択") named `form_name`: the drive, folder and file lists,
// cmdCancel and cmdOK.
Form ChooserForm(const char* form_name, const char* icon);
// The preview beside a chooser ("プレビュー"): as high as the chooser, one drawing area.
Form PreviewForm(const char* form_name, const char* icon);

// The space between the chooser's client area and the preview's, in twips: room for
// the two windows' frames, so that the preview stands just right of the chooser.
inline constexpr int kPreviewGapTwips = 240;

}  // namespace survey

#endif  // SURVEY_COMMON_FORMS_LAUNCHER_FORMS_H_

// A window described as data: its caption, client size, font and colours, and for
// each control its kind, documented name, caption, rectangle, font, colours,
// alignment, tab order and parent frame. Every front end draws the same tables;
// sizes and places are in twips (1/1440 inch), texts are UTF-8.
#ifndef SURVEY_COMMON_FORMS_FORM_H_
#define SURVEY_COMMON_FORMS_FORM_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace survey {

// The family that every window asks for.
inline constexpr std::string_view kGothicFace = "ＭＳ ゴシック";

// What a control is.
enum class ControlKind {
  kLabel,         // static text, with or without a single-line border
  kTextBox,       // one line of text the user edits
  kDisplayBox,    // a text box that only shows text: no border, read-only, no focus
  kButton,        // a command button
  kCheckBox,      // a check box
  kOptionButton,  // an option button; those of one frame exclude each other
  kFrame,         // an etched rectangle with its caption on the top edge
  kPicture,       // one of the programs' pictures stretched to the rectangle
  kDriveList,     // the drive list (a combo box)
  kFolderList,    // the folder list
  kFileList,      // the file list
  // A drawing area that paints the preview of the file chosen in the file chooser: the
  // PreviewLayout (common/preview) that LayOutPreview gives for the area's client
  // rectangle in pixels and the control's font, painted on `back` with a one-pixel
  // border. Its text lines in `fore`, points as small squares, polylines as lines
  // through their points, names in the font; it takes no focus and no input.
  kPreviewArea,
};

// A font: face, size in points, weight and slant.
struct FormFont {
  std::string_view face = kGothicFace;
  double size = 9;
  bool bold = false;
  bool italic = false;

  bool operator==(const FormFont&) const = default;
};

// A colour: the front end's default for the place it is used, the system's
// button-face colour, or red, green and blue.
struct FormColour {
  enum class Kind : uint8_t { kDefault, kButtonFace, kRgb };
  Kind kind = Kind::kDefault;
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;

  bool operator==(const FormColour&) const = default;
};

inline constexpr FormColour kDefaultColour{};
inline constexpr FormColour kButtonFace{FormColour::Kind::kButtonFace};
inline constexpr FormColour Rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return FormColour{FormColour::Kind::kRgb, red, green, blue};
}
// The colours of the windows.
inline constexpr FormColour kLightYellow = Rgb(255, 255, 192);
inline constexpr FormColour kLightBlue = Rgb(192, 192, 255);
inline constexpr FormColour kDarkRed = Rgb(128, 0, 0);
inline constexpr FormColour kBlue = Rgb(0, 0, 255);
inline constexpr FormColour kWhite = Rgb(255, 255, 255);

// Horizontal alignment of a control's text; text is always centred vertically.
enum class FormAlign : uint8_t { kLeft, kCentre, kRight };

// A rectangle in twips, relative to the client area of the control's parent.
struct FormRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const FormRect&) const = default;
};

// One control of a form.
struct FormControl {
  ControlKind kind = ControlKind::kLabel;
  std::string name{};     // documented name: "txtPathName_0", "cmdSave"
  std::string parent{};   // name of the frame it sits in; empty: the form itself
  std::string caption{};  // caption, or the text a box starts with
  FormRect rect{};
  FormFont font{};
  FormColour fore{};  // text colour
  FormColour back{};  // background: the editing area of boxes and lists
  FormAlign align = FormAlign::kLeft;
  // Place in the tab order, counted from 0 over the whole form without gaps; -1 for
  // the controls that take no focus (labels, display boxes, frames, pictures).
  int tab_index = -1;
  bool border = false;    // labels: a single-line border
  std::string picture{};  // pictures: the picture's name ("kestrano", "meridol")
  std::string tooltip{};  // the tip shown over the control; empty: none
};

// One window.
struct Form {
  std::string name;     // documented name: "frmZobrin_Initialize"
  std::string caption;  // the window's caption
  int width = 0;        // client area, twips
  int height = 0;
  FormFont font;                      // the window's own font
  std::string icon;                   // the window icon's picture name ("kestrano_icon")
  std::vector<FormControl> controls;  // parents before their children
  // Shown without taking the focus from the active window, and not activated by a click
  // (the preview beside the file chooser).
  bool shown_without_focus = false;

  // The control named `name`; null when there is none.
  const FormControl* Find(std::string_view name) const;
};

// The name of element `index` of a control array: "optMenuSw_0".
std::string ArrayName(std::string_view base, int index);

// Short names the form tables are written with.
namespace form_shorthand {
using K = ControlKind;
inline constexpr FormAlign kLeft = FormAlign::kLeft;
inline constexpr FormAlign kCentre = FormAlign::kCentre;
inline constexpr FormColour kNone = kDefaultColour;
}  // namespace form_shorthand

}  // namespace survey

#endif  // SURVEY_COMMON_FORMS_FORM_H_

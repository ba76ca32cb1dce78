// Every caption of every form, measured with the font it is drawn in, fits its
// control's rectangle as the native windows draw it: nothing is clipped.
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/win32/form_window_win32.h"
#include "common/win32/launcher_host_win32.h"
#include "common/win32/wide_text.h"
#include "vantor/forms/vantor_forms.h"
#include "vantor/forms/vantor_launcher_forms.h"
#include "zobrin/forms/zobrin_forms.h"
#include "zobrin/forms/zobrin_launcher_forms.h"

namespace survey {
namespace {

struct FormCase {
  const char* name;
  const Form& (*form)();
};

void PrintTo(const FormCase& form, std::ostream* os) { *os << form.name; }

const FormCase kForms[] = {
    {"ZobrinLauncher", &ZobrinLauncherForm}, {"VantorLauncher", &VantorLauncherForm},
    {"ZobrinChooser", &ZobrinChooserForm},   {"VantorChooser", &VantorChooserForm},
    {"VantorSettings", &VantorSettingsForm}, {"ZobrinSettings", &ZobrinSettingsForm},
    {"ZobrinLayer", &ZobrinLayerForm},       {"ZobrinFolder", &ZobrinFolderForm},
};

// `text` measured with `font`: its width and the height of the font's em square, in
// pixels. The glyphs of the captions fill the em square; a face that adds leading above
// it (as the gothic faces that stand in for "ＭＳ ゴシック" on other systems do) adds
// only empty space, which a control may cut without hiding any of the caption.
SIZE Measure(HWND control, HFONT font, const std::wstring& text) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  size.cy = metrics.tmHeight - metrics.tmInternalLeading;
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size;
}

// The room a control of `kind` leaves its caption inside its client area (pixels), as
// the system's controls lay it out at `dpi`.
SIZE Room(ControlKind kind, const RECT& client, int dpi) {
  const auto px = [dpi](int at96) { return MulDiv(at96, dpi, 96); };
  SIZE room{client.right - client.left, client.bottom - client.top};
  switch (kind) {
    case ControlKind::kButton:
      // The 3-D edge and the focus rectangle on each side.
      room.cx -= 2 * px(3);
      room.cy -= 2 * px(2);
      break;
    case ControlKind::kCheckBox:
    case ControlKind::kOptionButton:
      // The box, the gap after it and the focus rectangle.
      room.cx -= px(13) + px(4) + px(1);
      break;
    case ControlKind::kFrame:
      // The caption sits on the top edge, indented from both corners.
      room.cx -= 2 * px(8);
      break;
    case ControlKind::kTextBox:
      room.cx -= 2;  // the one-pixel margins
      break;
    default:
      break;
  }
  return room;
}

class TextFitTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(TextFitTest, EveryCaptionFitsItsControl) {
  const Form& form = GetParam().form();
  FormWindow window(form);
  ASSERT_TRUE(window.status().ok()) << window.status().reason();
  const ScreenDpi dpi = SystemDpi();
  RecordProperty("dpi", dpi.x);
  std::ostringstream clipped;
  int measured = 0;
  for (const FormControl& control : form.controls) {
    std::string caption = control.caption;
    // The launcher's date line is filled when it opens: the widest day of a year.
    if (control.name == "txtDate") {
      caption = JapaneseLongDate(2026, 12, 28);
    }
    if (caption.empty() || control.kind == ControlKind::kPicture) continue;
    HWND hwnd = window.Control(control.name);
    ASSERT_NE(hwnd, nullptr) << control.name;
    RECT client{};
    GetClientRect(hwnd, &client);
    const SIZE text = Measure(hwnd, window.FontOf(control.name), Widen(caption));
    const SIZE room = Room(control.kind, client, dpi.x);
    ++measured;
    const bool frame = control.kind == ControlKind::kFrame;
    if (text.cx > room.cx || (!frame && text.cy > room.cy)) {
      clipped << "\n  " << control.name << " \"" << caption << "\": " << text.cx << "x" << text.cy
              << " px in " << room.cx << "x" << room.cy << " px";
    }
  }
  EXPECT_GT(measured, 0);
  EXPECT_TRUE(clipped.str().empty()) << form.name << " at " << dpi.x << " dpi:" << clipped.str();
}

INSTANTIATE_TEST_SUITE_P(AllForms, TextFitTest, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<FormCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace survey

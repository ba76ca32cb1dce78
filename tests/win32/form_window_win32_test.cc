// The form builder: every control of a table made with its kind, id, caption, place,
// font and tab order, and its events reaching the owner's handlers.
#include "common/win32/form_window_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/win32/wide_text.h"
#include "vantor/forms/vantor_forms.h"
#include "vantor/forms/vantor_launcher_forms.h"

namespace survey {
namespace {

// The buffer is zero-initialised, so a failed GetClassNameW yields an empty name and the class
// comparison fails plainly.
std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

// The control's rectangle in the client area of the window, in pixels.
RECT ClientRectOf(HWND window, HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  // The RECT is mapped as its two corner POINTs, from screen coordinates (nullptr) to the window's
  // client area.
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The client area must equal the form's size converted from twips at the system DPI. Each control
// is then found by name, and its id, caption and window class are checked against its kind.
TEST(FormWindowTest, EveryControlHasItsIdClassCaptionAndPlace) {
  const Form& form = VantorSettingsForm();
  FormWindow window(form);
  ASSERT_TRUE(window.status().ok()) << window.status().reason();
  const ScreenDpi dpi = SystemDpi();
  RECT client{};
  GetClientRect(window.hwnd(), &client);
  EXPECT_EQ(client.right, TwipsToPixels(form.width, dpi.x));
  EXPECT_EQ(client.bottom, TwipsToPixels(form.height, dpi.y));

  for (size_t i = 0; i < form.controls.size(); ++i) {
    const FormControl& control = form.controls[i];
    SCOPED_TRACE(control.name);
    HWND hwnd = window.Control(control.name);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(GetDlgCtrlID(hwnd), ControlIdOf(form, control.name));
    // Ids are handed out in table order: control i has id kFirstControlId + i.
    EXPECT_EQ(GetDlgItem(window.hwnd(), kFirstControlId + static_cast<int>(i)), hwnd);
    // Pictures are skipped because their caption is not compared as window text.
    if (control.kind != ControlKind::kPicture) {
      EXPECT_EQ(window.Text(control.name), control.caption);
    }
    const std::wstring window_class = ClassOf(hwnd);
    // Frames, check boxes and option buttons are all of the Button class; any other kind must be
    // Static.
    switch (control.kind) {
      case ControlKind::kTextBox:
        EXPECT_EQ(window_class, L"Edit");
        break;
      case ControlKind::kButton:
      case ControlKind::kCheckBox:
      case ControlKind::kOptionButton:
      case ControlKind::kFrame:
        EXPECT_EQ(window_class, L"Button");
        break;
      default:
        EXPECT_EQ(window_class, L"Static");
        break;
    }
  }
  // A control in a frame stands inside the frame.
  const RECT frame = ClientRectOf(window.hwnd(), window.Control("fraPfoxColumn"));
  const RECT box = ClientRectOf(window.hwnd(), window.Control("txtOrgDataColumn_0"));
  // The expected place is a single twip sum converted once, rather than separately rounded pixel
  // values added together.
  EXPECT_EQ(box.left, TwipsToPixels(120 + 1200, dpi.x));
  EXPECT_EQ(box.top, TwipsToPixels(3000 + 480, dpi.y));
  // The text box lies strictly inside its frame on both sides.
  EXPECT_GT(box.left, frame.left);
  EXPECT_LT(box.right, frame.right);
}

TEST(FormWindowTest, FontsAreTheNamedFaceAtTheirPointSize) {
  const Form& form = VantorLauncherForm();
  FormWindow window(form);
  ASSERT_TRUE(window.status().ok());
  const ScreenDpi dpi = SystemDpi();
  for (const char* name : {"txtProgramName", "txtVerNo", "cmdLoadFile", "txtAuthor"}) {
    SCOPED_TRACE(name);
    LOGFONTW font{};
    ASSERT_NE(GetObjectW(window.FontOf(name), sizeof(font), &font), 0);
    const FormFont& wanted = form.Find(name)->font;
    EXPECT_EQ(Narrow(font.lfFaceName), std::string(kGothicFace));
    // A negative lfHeight is a character height in pixels: points times DPI over 72, rounded. For
    // example, 9 pt at 96 DPI gives 12, so lfHeight is -12.
    EXPECT_EQ(font.lfHeight, -static_cast<LONG>(std::lround(wanted.size * dpi.y / 72.0)));
    EXPECT_EQ(font.lfWeight >= FW_BOLD, wanted.bold);
    EXPECT_EQ(font.lfItalic != 0, wanted.italic);
    // WM_GETFONT must return the same handle, which proves the control draws with the font FontOf
    // reports.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(window.Control(name), WM_GETFONT, 0, 0)),
              window.FontOf(name));
  }
}

// Moved to a screen of twice the DPI (per-monitor DPI awareness), the window takes the frame
// the system suggests, and its controls, fonts and list rows double.
TEST(FormWindowTest, AnotherScreensDpiScalesTheWholeWindow) {
  const Form& form = VantorSettingsForm();
  FormWindow window(form);
  ASSERT_TRUE(window.status().ok());
  // Three controls are sampled: a text box inside a frame, the frame itself and a button.
  const ScreenDpi dpi = SystemDpi();
  const char* const kNames[] = {"txtOrgDataColumn_0", "fraPfoxColumn", "cmdSave"};
  std::vector<RECT> before;
  std::vector<LONG> heights_before;
  for (const char* name : kNames) {
    before.push_back(ClientRectOf(window.hwnd(), window.Control(name)));
    LOGFONTW font{};
    ASSERT_NE(GetObjectW(window.FontOf(name), sizeof(font), &font), 0);
    heights_before.push_back(font.lfHeight);
  }
  RECT frame{};
  GetWindowRect(window.hwnd(), &frame);
  // The suggested frame keeps the top-left corner and doubles the width and height.
  RECT suggested{frame.left, frame.top, frame.left + 2 * (frame.right - frame.left),
                 frame.top + 2 * (frame.bottom - frame.top)};
  // WM_DPICHANGED carries the new X DPI in the low word and the Y DPI in the high word, with the
  // lParam pointing at the suggested window rectangle.
  SendMessageW(window.hwnd(), WM_DPICHANGED, MAKEWPARAM(2 * dpi.x, 2 * dpi.y),
               reinterpret_cast<LPARAM>(&suggested));

  RECT now{};
  GetWindowRect(window.hwnd(), &now);
  // The window must adopt the suggested size exactly.
  EXPECT_EQ(now.right - now.left, suggested.right - suggested.left);
  EXPECT_EQ(now.bottom - now.top, suggested.bottom - suggested.top);
  for (size_t i = 0; i < std::size(kNames); ++i) {
    SCOPED_TRACE(kNames[i]);
    const RECT after = ClientRectOf(window.hwnd(), window.Control(kNames[i]));
    // Control rectangles must double exactly, with no rounding drift.
    EXPECT_EQ(after.left, 2 * before[i].left);
    EXPECT_EQ(after.top, 2 * before[i].top);
    EXPECT_EQ(after.right, 2 * before[i].right);
    EXPECT_EQ(after.bottom, 2 * before[i].bottom);
    LOGFONTW font{};
    ASSERT_NE(GetObjectW(window.FontOf(kNames[i]), sizeof(font), &font), 0);
    // Font heights may differ by one pixel from double, because the new height is rounded from the
    // point size.
    EXPECT_NEAR(font.lfHeight, 2 * heights_before[i], 1);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(window.Control(kNames[i]), WM_GETFONT, 0, 0)),
              window.FontOf(kNames[i]));
  }
}

TEST(FormWindowTest, TooltipsComeFromTheTable) {
  FormWindow window(VantorLauncherForm());
  ASSERT_TRUE(window.status().ok());
  // The tooltip text comes from the table; a control with none reports an empty string, and
  // setting it empty clears it.
  EXPECT_EQ(window.Tooltip("imgVantor"), "Meridol");
  EXPECT_EQ(window.Tooltip("txtVerNo"), "");
  window.SetTooltip("imgVantor", "");
  EXPECT_EQ(window.Tooltip("imgVantor"), "");
}

TEST(FormWindowTest, TabOrderFollowsTheTable) {
  const Form& form = VantorSettingsForm();
  FormWindow window(form);
  ASSERT_TRUE(window.status().ok());
  size_t tab_stops = 0;
  for (const FormControl& control : form.controls) {
    // The number of tab stops is the highest tab_index plus one; controls with a negative index
    // take no focus.
    tab_stops = std::max(tab_stops, static_cast<size_t>(control.tab_index + 1));
  }
  // Slots are indexed by tab_index, so a gap in the table's indices would leave an empty name and
  // fail the comparison.
  std::vector<std::string> expected(tab_stops);
  for (const FormControl& control : form.controls) {
    if (control.tab_index >= 0) expected[static_cast<size_t>(control.tab_index)] = control.name;
  }
  // The controls that take the focus stand in the window order as the table orders them.
  std::vector<std::string> ordered;
  // The walk goes through child windows in z-order, which is also the order dialog tabbing
  // follows.
  for (HWND at = GetWindow(window.hwnd(), GW_CHILD); at != nullptr;
       at = GetWindow(at, GW_HWNDNEXT)) {
    const int index = GetDlgCtrlID(at) - kFirstControlId;
    // Ids outside the table's range are skipped, so they cannot index past the control list.
    if (index < 0 || index >= static_cast<int>(form.controls.size())) continue;
    if (form.controls[static_cast<size_t>(index)].tab_index >= 0) {
      ordered.push_back(form.controls[static_cast<size_t>(index)].name);
    }
  }
  EXPECT_EQ(ordered, expected);

  // Tab walks them, stopping once in each frame's option buttons: on the ticked one.
  const auto walk = [&window] {
    std::vector<std::string> walked;
    // Starting from nullptr gives the first tab stop. The loop stops when it returns to that
    // control, gets null, or reaches 20 items, so a cycle that never comes back to the first still
    // ends.
    HWND first = GetNextDlgTabItem(window.hwnd(), nullptr, FALSE);
    HWND at = first;
    do {
      walked.push_back(
          window.form().controls[static_cast<size_t>(GetDlgCtrlID(at) - kFirstControlId)].name);
      at = GetNextDlgTabItem(window.hwnd(), at, FALSE);
    } while (at != nullptr && at != first && walked.size() < 20);
    return walked;
  };
  std::vector<std::string> once = expected;
  // Only the first option button of each frame (none is ticked).
  std::erase_if(once, [](const std::string& name) {
    return name == "optMenuSw_1" || name == "optMenuSw_2" || name == "optSeparator_1" ||
           name == "optSeparator_2";
  });
  EXPECT_EQ(walk(), once);
  window.SetChecked("optMenuSw_2", true);
  // Index 2 assumes optMenuSw_0 is third in the tab order once the other option buttons are
  // erased; after checking optMenuSw_2, the stop moves to it.
  once[2] = "optMenuSw_2";
  EXPECT_EQ(walk(), once);
}

TEST(FormWindowTest, ClicksTextsAndOptionsReachTheHandlers) {
  const Form& form = VantorSettingsForm();
  FormWindow window(form);
  ASSERT_TRUE(window.status().ok());
  window.Show();
  int saves = 0;
  std::vector<std::string> typed;
  std::vector<int> options;
  window.OnClick("cmdSave", [&] { ++saves; });
  window.OnTextChange("txtCsvExtension", [&](const std::string& text) { typed.push_back(text); });
  for (int i = 0; i < kNamingOptionCount; ++i) {
    window.OnClick(ArrayName("optMenuSw", i), [&options, i] { options.push_back(i); });
  }
  SendMessageW(window.Control("cmdSave"), BM_CLICK, 0, 0);
  EXPECT_EQ(saves, 1);

  // SetText is the program's own change, so typed must stay empty after it.
  window.SetText("txtCsvExtension", ".csv");  // the program's own text: no handler
  // A WM_SETTEXT from outside the window reaches the handler, which receives the full-width text
  // converted to a std::string.
  SendMessageW(window.Control("txtCsvExtension"), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(L".ｔｘｔ"));
  EXPECT_EQ(typed, std::vector<std::string>{".ｔｘｔ"});

  SendMessageW(window.Control("optMenuSw_2"), BM_CLICK, 0, 0);
  SendMessageW(window.Control("optMenuSw_0"), BM_CLICK, 0, 0);
  // The handlers fire in click order, and within the group only the last clicked button stays
  // checked.
  EXPECT_EQ(options, (std::vector<int>{2, 0}));
  EXPECT_TRUE(window.Checked("optMenuSw_0"));
  EXPECT_FALSE(window.Checked("optMenuSw_2"));
  // Option buttons of another frame and check boxes are not touched.
  window.SetChecked("chkAutoSw", true);
  SendMessageW(window.Control("optMenuSw_1"), BM_CLICK, 0, 0);
  EXPECT_TRUE(window.Checked("chkAutoSw"));
  EXPECT_TRUE(window.Checked("optMenuSw_1"));
  EXPECT_FALSE(window.Checked("optMenuSw_0"));
}

TEST(FormWindowTest, CloseBoxRunsTheHandlerAndLeavesTheWindow) {
  FormWindow window(VantorChooserForm());
  ASSERT_TRUE(window.status().ok());
  window.Show();
  int closes = 0;
  window.OnClose([&] { ++closes; });
  // WM_CLOSE runs the handler exactly once, and the window must still exist afterwards: closing is
  // left to the owner.
  SendMessageW(window.hwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(IsWindow(window.hwnd()));
}

TEST(FormWindowTest, FramePlaceRoundTripsThroughTwips) {
  FormWindow window(VantorChooserForm());
  ASSERT_TRUE(window.status().ok());
  const ScreenDpi dpi = SystemDpi();
  const int left = 1500;
  const int top = 3000;
  // The place is given in twips as int16_t.
  window.MoveFrameTo(WindowPlace{static_cast<int16_t>(left), static_cast<int16_t>(top)});
  const WindowPlace place = window.FramePlace();
  // Reading the place back can be off by one pixel's worth of twips, 1440 / DPI. At 96 DPI that is
  // 15 twips.
  EXPECT_NEAR(place.left, left, 1440.0 / dpi.x);
  EXPECT_NEAR(place.top, top, 1440.0 / dpi.y);
}

}  // namespace
}  // namespace survey

namespace survey {
namespace {

// Posts a key press to the control with the focus and lets the message loop handle it.
void PressKey(WPARAM key) {
  HWND focus = GetFocus();
  // The lParam of 1 is a repeat count of one. 0xC0000001 adds the previous-state and transition
  // bits that a key-up carries. The messages are posted, so they pass through the queue that
  // PumpMessages drains.
  PostMessageW(focus, WM_KEYDOWN, key, 1);
  PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
  PumpMessages();
}

std::string FocusedName(const FormWindow& window) {
  // This returns an empty string when the focused window's id lies outside the form's table.
  const int index = GetDlgCtrlID(GetFocus()) - kFirstControlId;
  if (index < 0 || index >= static_cast<int>(window.form().controls.size())) return "";
  return window.form().controls[static_cast<size_t>(index)].name;
}

TEST(FormWindowKeyboardTest, TabWalksTheTabOrderAndEnterClicksTheFocusedButton) {
  FormWindow window(VantorLauncherForm());
  ASSERT_TRUE(window.status().ok());
  window.Show();
  // The window is raised so that Focus and the posted keys act on it rather than on another
  // window.
  window.Raise();
  window.Focus("cmdLoadFile");
  ASSERT_EQ(FocusedName(window), "cmdLoadFile");
  PressKey(VK_TAB);
  EXPECT_EQ(FocusedName(window), "cmdSeting");
  PressKey(VK_TAB);
  EXPECT_EQ(FocusedName(window), "cmdEnd");
  PressKey(VK_TAB);
  // The tab order wraps from cmdEnd back to cmdLoadFile.
  EXPECT_EQ(FocusedName(window), "cmdLoadFile");

  int ends = 0;
  window.OnClick("cmdEnd", [&] { ++ends; });
  window.Focus("cmdEnd");
  // Enter on a focused button must run its click handler exactly once.
  PressKey(VK_RETURN);
  EXPECT_EQ(ends, 1);
}

TEST(FormWindowKeyboardTest, ArrowsMoveWithinTheOptionButtonsOfAFrame) {
  FormWindow window(VantorSettingsForm());
  ASSERT_TRUE(window.status().ok());
  window.Show();
  window.Raise();
  std::vector<int> options;
  for (int i = 0; i < kNamingOptionCount; ++i) {
    window.OnClick(ArrayName("optMenuSw", i), [&options, i] { options.push_back(i); });
  }
  window.Focus("optMenuSw_0");
  // Arrow keys move only within the frame's option group.
  PressKey(VK_DOWN);
  EXPECT_EQ(FocusedName(window), "optMenuSw_1");
  PressKey(VK_DOWN);
  EXPECT_EQ(FocusedName(window), "optMenuSw_2");
  PressKey(VK_DOWN);  // the group wraps round
  EXPECT_EQ(FocusedName(window), "optMenuSw_0");
  // Tab leaves the group for the next control in the tab order.
  PressKey(VK_TAB);
  // rfind with position 0 checks for a prefix, so this asserts that the focused name no longer
  // starts with optMenuSw.
  EXPECT_NE(FocusedName(window).rfind("optMenuSw", 0), 0u);
}

}  // namespace
}  // namespace survey

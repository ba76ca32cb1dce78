// The Win32 drawing of the form tables: FormWindow turns a Form into a top-level
// window made with CreateWindowExW and the common controls, every control placed,
// lettered and coloured as its table says, and forwards the controls' events to the
// handlers its owner sets. Logic stays with the owner; the window only draws.
//
// Control ids: the control at index i of `form.controls` has the id kFirstControlId + i,
// so a test finds a control by its documented name through ControlIdOf (or
// FormWindow::Control) and drives it with SendMessageW (BM_CLICK, WM_SETTEXT, ...).
//
// How each kind is made:
//   kLabel        STATIC (SS_CENTERIMAGE: centred vertically), WS_BORDER when `border`
//   kTextBox      EDIT with a sunken edge, ES_AUTOHSCROLL
//   kDisplayBox   STATIC without border (shows text, takes no focus)
//   kButton       BUTTON BS_PUSHBUTTON
//   kCheckBox     BUTTON BS_AUTOCHECKBOX
//   kOptionButton BUTTON BS_RADIOBUTTON; a click ticks it and unticks the other option
//                 buttons of the same frame before the click handler runs. The option
//                 buttons of a frame are one group: Tab reaches the ticked one, the
//                 arrow keys move (and tick) within the group
//   kFrame        BUTTON BS_GROUPBOX; its children are siblings placed inside it
//   kPicture      owner-drawn STATIC showing the named picture (common/win32/pictures_win32.h)
//   kDriveList    COMBOBOX CBS_DROPDOWNLIST, filled by its owner
//   kFolderList   owner-drawn LISTBOX (folder glyphs, see common/win32/file_lists_win32.h),
//                 filled by its owner
//   kFileList     LISTBOX, filled by its owner
//   kPreviewArea  owner-drawn STATIC with a border, painted by its owner's OnDraw handler
//
// Use:
//   FormWindow window(VantorSettingsForm());
//   if (!window.status().ok()) return window.status();
//   window.OnClick("cmdSave", [&] { ... });
//   window.OnClose([&] { ... });
//   window.MoveFrameTo(place);
//   window.Show();
//   RunMessageLoop([&] { return finished; });
#ifndef SURVEY_COMMON_WIN32_FORM_WINDOW_WIN32_H_
#define SURVEY_COMMON_WIN32_FORM_WINDOW_WIN32_H_

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/forms/form.h"
#include "common/status.h"
#include "common/window_place.h"

namespace survey {

// The id of the first control of a form; the others follow in table order.
inline constexpr int kFirstControlId = 1000;

// The id of the control named `name` in `form`; 0 when the form has none.
int ControlIdOf(const Form& form, std::string_view name);

// The system's logical dots per inch (GetDeviceCaps LOGPIXELSX / LOGPIXELSY).
struct ScreenDpi {
  int x = 96;
  int y = 96;
};
ScreenDpi SystemDpi();

// Twips to whole pixels at `dpi` (15 twips per pixel at 96), rounded to nearest.
int TwipsToPixels(double twips, int dpi);
// Pixels to twips at `dpi`, not rounded.
double PixelsToTwips(double pixels, int dpi);

// A new font of `font` (face, size in points, weight, slant) for a screen of `dpi_y`
// dots per inch; the caller deletes it with DeleteObject.
HFONT CreateFormFont(const FormFont& font, int dpi_y);

// The colour `colour` stands for; `fallback` for the default.
COLORREF ToColorRef(const FormColour& colour, COLORREF fallback);

// The window's class name (all form windows share it).
inline constexpr wchar_t kFormWindowClass[] = L"SurveyFormWindow";

class FormWindow {
 public:
  // Makes the window of `form`, hidden, with every control, its fonts, colours, icon,
  // tooltips and tab order, and a client area of the form's size: a fixed dialog frame
  // with a caption and a close box only, and no taskbar entry. `form` must
  // outlive the window. When the window cannot be made, status() says why.
  explicit FormWindow(const Form& form);
  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  const Status& status() const { return status_; }
  const Form& form() const { return form_; }
  HWND hwnd() const { return hwnd_; }

  // The control named `name`; null when the form has none.
  HWND Control(std::string_view name) const;
  // The font the control named `name` is drawn in (the form's font when there is no such
  // control). Owned by the window.
  HFONT FontOf(std::string_view name) const;

  // Handlers. A handler may close (hide) the window but must not delete it: owners
  // retire windows and delete them once control is back in the message loop.
  // BN_CLICKED of a button, check box or option button.
  void OnClick(std::string_view name, std::function<void()> handler);
  // The user changed the text of a text box (EN_CHANGE, not raised by SetText).
  void OnTextChange(std::string_view name, std::function<void(const std::string& utf8)> handler);
  // Any other notification of a control (LBN_DBLCLK, CBN_SELCHANGE, ...), by its code.
  void OnNotify(std::string_view name, std::function<void(int code)> handler);
  // Enter pressed where no button has the focus (IsDialogMessage's IDOK); the control
  // with the focus is GetFocus().
  void OnEnter(std::function<void()> handler) { on_enter_ = std::move(handler); }
  // The close box (WM_CLOSE). The window stays as it is: the handler decides.
  void OnClose(std::function<void()> handler) { on_close_ = std::move(handler); }
  // Paints the owner-drawn area of the control named `name` (a kPreviewArea): `dc` and
  // the area's client rectangle, inside its border.
  void OnDraw(std::string_view name, std::function<void(HDC dc, const RECT& area)> handler);
  // Takes files dropped from Explorer onto the window (DragAcceptFiles). The handler gets
  // their paths (UTF-8) after the drop message has returned, so that Explorer is not
  // kept waiting while it runs (it may show message boxes).
  void OnFilesDropped(std::function<void(const std::vector<std::string>& paths)> handler);

  // The text box `name` as it was just before the user's last key, paste, cut or delete in
  // it: its text (UTF-8) and selection. False when the user has not edited it yet.
  bool EditBefore(std::string_view name, std::string* utf8, DWORD* start, DWORD* end) const;

  // The control's text, as UTF-8.
  std::string Text(std::string_view name) const;
  // Sets the control's text without raising its text-change handler.
  void SetText(std::string_view name, std::string_view utf8);
  // Check boxes and option buttons.
  bool Checked(std::string_view name) const;
  void SetChecked(std::string_view name, bool checked);
  // Sets the tooltip of the control named `name` (replacing the table's).
  void SetTooltip(std::string_view name, std::string_view utf8);
  // The tooltip shown over the control named `name`; empty when it has none.
  std::string Tooltip(std::string_view name) const;

  void Show();
  // Shows the window without taking the focus from the active window; a click on it
  // does not activate it either (WS_EX_NOACTIVATE).
  void ShowWithoutActivating();
  void Hide();
  // Paints the control named `name` again, at once.
  void Repaint(std::string_view name);
  // Brings the window to the front and gives it the focus.
  void Raise();
  // Gives the focus to the control named `name`.
  void Focus(std::string_view name);

  // Moves the window so that the top-left corner of its frame lies at `place` (twips).
  void MoveFrameTo(WindowPlace place);
  // The top-left corner of the frame in twips, rounded (halves to even) and clamped
  // into 16 bits.
  WindowPlace FramePlace() const;
  // Moves the window so that its frame is centred on the work area.
  void CentreOnScreen();

 private:
  struct ControlInfo {
    const FormControl* control = nullptr;
    HWND hwnd = nullptr;
    HFONT font = nullptr;
    COLORREF fore = 0;
    bool has_fore = false;
    COLORREF back = 0;
    HBRUSH back_brush = nullptr;  // null: the place's default
  };

  // A text box before an edit of the user's.
  struct EditState {
    std::wstring text;
    DWORD start = 0;
    DWORD end = 0;
  };

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  // The text boxes' own messages pass here first: the box is noted before each edit.
  static LRESULT CALLBACK TextBoxProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                      UINT_PTR id, DWORD_PTR window);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void Build();
  void MakeControl(size_t index, const ScreenDpi& dpi);
  // The window was moved to a screen of `dpi` (per-monitor DPI awareness): fonts, controls
  // and list rows are scaled to it and the window takes the frame `suggested`.
  void ChangeDpi(const ScreenDpi& dpi, const RECT& suggested);
  void SetTabOrder();
  void AddTooltip(HWND control, std::string_view utf8);
  HFONT FontFor(const FormFont& font, int dpi_y);
  // The control with `hwnd`, or null; the drive list's drop-down list counts as it.
  ControlInfo* InfoOf(HWND hwnd);
  const ControlInfo* InfoOf(std::string_view name) const;
  LRESULT ColourControl(HDC dc, HWND control, bool editing_area);
  void Command(int id, int code);
  // Ticks the option button at `index` and unticks the others of its frame.
  void TickOption(size_t index);
  // Gives the tab stop of the option buttons of `frame` to the ticked one.
  void UpdateOptionTabStops(const std::string& frame);

  const Form& form_;
  Status status_;
  HWND hwnd_ = nullptr;
  HWND owner_ = nullptr;  // hidden: keeps the window off the taskbar
  HWND tooltip_ = nullptr;
  HBRUSH form_brush_ = nullptr;
  HBRUSH window_brush_ = nullptr;
  std::vector<std::pair<FormFont, HFONT>> fonts_;
  ScreenDpi dpi_;  // that the window is laid out for
  std::vector<ControlInfo> controls_;
  std::map<HWND, size_t> by_hwnd_;
  std::map<HWND, EditState> edit_before_;
  HICON icon_big_ = nullptr;
  HICON icon_small_ = nullptr;
  int setting_text_ = 0;
  std::map<int, std::function<void()>> on_click_;
  std::map<int, std::function<void(const std::string&)>> on_text_;
  std::map<int, std::function<void(int)>> on_notify_;
  std::function<void()> on_enter_;
  std::function<void()> on_close_;
  std::map<int, std::function<void(HDC, const RECT&)>> on_draw_;
  std::function<void(const std::vector<std::string>&)> on_files_dropped_;
  std::vector<std::vector<std::string>> pending_drops_;  // dropped, not yet handed over
};

// Runs the thread's messages, with the keyboard navigation of form windows (Tab,
// arrows within option buttons, Enter), until `done` returns true (asked after every
// message) or WM_QUIT arrives. `after_each` (may be empty) runs after every message:
// the owners delete their retired windows there.
void RunMessageLoop(const std::function<bool()>& done,
                    const std::function<void()>& after_each = {});

// Handles the messages already waiting, then returns. For tests.
void PumpMessages();

}  // namespace survey

#endif  // SURVEY_COMMON_WIN32_FORM_WINDOW_WIN32_H_

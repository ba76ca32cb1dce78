// The Win32 drawing of the form tables.
#include "common/win32/form_window_win32.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/win32/file_lists_win32.h"
#include "common/win32/pictures_win32.h"
#include "common/win32/wide_text.h"

namespace survey {
namespace {

// Rows the drive list's drop-down list shows.
constexpr int kDriveListRows = 10;
// Posted to a window to hand files dropped on it to its handler.
constexpr UINT kFilesDroppedMessage = WM_APP + 1;

// Maps form alignment to static-control styles; a value outside the three cases falls back to
// left.
DWORD AlignStatic(FormAlign align) {
  switch (align) {
    case FormAlign::kLeft:
      return SS_LEFT;
    case FormAlign::kCentre:
      return SS_CENTER;
    case FormAlign::kRight:
      return SS_RIGHT;
  }
  return SS_LEFT;
}

// The same mapping for edit-control styles, with the same fallback.
DWORD AlignEdit(FormAlign align) {
  switch (align) {
    case FormAlign::kLeft:
      return ES_LEFT;
    case FormAlign::kCentre:
      return ES_CENTER;
    case FormAlign::kRight:
      return ES_RIGHT;
  }
  return ES_LEFT;
}

// Whether a control of `kind` has its own editing area (white unless coloured).
bool HasEditingArea(ControlKind kind) {
  return kind == ControlKind::kTextBox || kind == ControlKind::kDriveList ||
         kind == ControlKind::kFolderList || kind == ControlKind::kFileList;
}

// CS_DBLCLKS lets the window receive double-click messages. COLOR_BTNFACE + 1 is the Win32 way to
// give a system-colour background brush.
void RegisterFormClass(HINSTANCE instance, WNDPROC proc) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.style = CS_DBLCLKS;
  window_class.lpfnWndProc = proc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kFormWindowClass;
  // A second registration fails with ERROR_CLASS_ALREADY_EXISTS, which is fine.
  RegisterClassExW(&window_class);
}

// Tells form windows from all others by class name, so dialog navigation is applied only to form
// windows.
bool IsFormWindow(HWND hwnd) {
  wchar_t name[64] = {};
  return GetClassNameW(hwnd, name, 64) > 0 && std::wstring_view(name) == kFormWindowClass;
}

// Hands `message` to the form window it belongs to for keyboard navigation; true when
// that handled it.
bool NavigateForm(MSG* message) {
  if (message->hwnd == nullptr) return false;
  // GA_ROOT gives the top-level window of the message's target, so keys typed in any control reach
  // their form's dialog navigation. That covers Tab, the arrow keys, and Enter and Esc as IDOK and
  // IDCANCEL commands.
  HWND root = GetAncestor(message->hwnd, GA_ROOT);
  return root != nullptr && IsFormWindow(root) && IsDialogMessageW(root, message);
}

// The width of `text` drawn in `font`, in pixels.
int CaptionWidth(HFONT font, const std::wstring& text) {
  // Measured on the screen DC; the previous font selection is restored before the DC is released.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;

}  // namespace

// IDs are kFirstControlId plus the control's position in form.controls, so the third control gets
// kFirstControlId + 2. The first match wins for duplicate names, and an unknown name gives 0.
int ControlIdOf(const Form& form, std::string_view name) {
  for (size_t i = 0; i < form.controls.size(); ++i) {
    if (form.controls[i].name == name) return kFirstControlId + static_cast<int>(i);
  }
  return 0;
}

// Falls back to 96 on each axis when the screen DC cannot be had or reports no positive value.
ScreenDpi SystemDpi() {
  ScreenDpi dpi;
  HDC screen = GetDC(nullptr);
  if (screen != nullptr) {
    dpi.x = GetDeviceCaps(screen, LOGPIXELSX);
    dpi.y = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  if (dpi.x <= 0) dpi.x = 96;
  if (dpi.y <= 0) dpi.y = 96;
  return dpi;
}

// 1440 twips make an inch, so 2400 twips at 120 dpi are 200 pixels. Halves round away from zero.
int TwipsToPixels(double twips, int dpi) {
  return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

// Inverse of TwipsToPixels, without rounding: 96 pixels at 96 dpi are 1440 twips.
double PixelsToTwips(double pixels, int dpi) { return pixels * 1440.0 / dpi; }

HFONT CreateFormFont(const FormFont& font, int dpi_y) {
  // Points are turned into pixels, and the negative sign asks for the character height rather than
  // the cell height. For example, 9 points at 96 dpi give -12.
  const int height = -static_cast<int>(std::lround(font.size * dpi_y / 72.0));
  const std::wstring face = Widen(font.face);
  return CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic ? TRUE : FALSE,
                     FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, face.c_str());
}

// kDefault takes `fallback`; kButtonFace follows the current system face colour.
COLORREF ToColorRef(const FormColour& colour, COLORREF fallback) {
  switch (colour.kind) {
    case FormColour::Kind::kDefault:
      return fallback;
    case FormColour::Kind::kButtonFace:
      return GetSysColor(COLOR_BTNFACE);
    case FormColour::Kind::kRgb:
      return RGB(colour.red, colour.green, colour.blue);
  }
  return fallback;
}

// The window is built at once. A failed build shows in status_, leaving the window or some of its
// controls null.
FormWindow::FormWindow(const Form& form) : form_(form) { Build(); }

// Subclass on every text box. Before each message that can change the text, it snapshots the text
// and selection for EditBefore, then passes every message on. The Delete key arrives as WM_KEYDOWN
// and joins the edit messages; other key-downs are only passed on.
LRESULT CALLBACK FormWindow::TextBoxProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                         UINT_PTR /*id*/, DWORD_PTR window) {
  switch (message) {
    case WM_KEYDOWN:
      if (wparam != VK_DELETE) break;
      [[fallthrough]];
    case WM_CHAR:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case EM_REPLACESEL: {
      // What a refused edit gives back: the text and the selection the edit replaced.
      EditState& state = reinterpret_cast<FormWindow*>(window)->edit_before_[hwnd];
      const int length = GetWindowTextLengthW(hwnd);
      // Room is made for the terminator, then the string is cut to the count actually copied.
      state.text.assign(static_cast<size_t>(length) + 1, L'\0');
      state.text.resize(static_cast<size_t>(GetWindowTextW(hwnd, state.text.data(), length + 1)));
      SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&state.start),
                   reinterpret_cast<LPARAM>(&state.end));
      break;
    }
    // On the box's last message its snapshot and subclass go, so no entry outlives its HWND.
    case WM_NCDESTROY:
      reinterpret_cast<FormWindow*>(window)->edit_before_.erase(hwnd);
      RemoveWindowSubclass(hwnd, &FormWindow::TextBoxProc, 1);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wparam, lparam);
}

// Returns false when the box has no snapshot yet, for example when it was never edited or the name
// is unknown.
bool FormWindow::EditBefore(std::string_view name, std::string* utf8, DWORD* start,
                            DWORD* end) const {
  const auto found = edit_before_.find(Control(name));
  if (found == edit_before_.end()) return false;
  *utf8 = Narrow(found->second.text);
  *start = found->second.start;
  *end = found->second.end;
  return true;
}

// User data is cleared first, so messages sent during DestroyWindow go to DefWindowProc rather
// than to Handle on an object being torn down.
FormWindow::~FormWindow() {
  if (hwnd_ != nullptr) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  // The hidden owner goes after the window it owns.
  if (owner_ != nullptr) DestroyWindow(owner_);
  // Brushes, fonts and icons are deleted only after the windows that used them are gone.
  for (const ControlInfo& info : controls_) {
    if (info.back_brush != nullptr) DeleteObject(info.back_brush);
  }
  for (const auto& [font, handle] : fonts_) DeleteObject(handle);
  if (icon_big_ != nullptr) DestroyIcon(icon_big_);
  if (icon_small_ != nullptr) DestroyIcon(icon_small_);
}

void FormWindow::Build() {
  // The standard and Win95 classes cover the tooltip, combo box and list box controls made below.
  INITCOMMONCONTROLSEX common{sizeof(common), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&common);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterFormClass(instance, &FormWindow::WindowProc);
  form_brush_ = GetSysColorBrush(COLOR_BTNFACE);
  window_brush_ = GetSysColorBrush(COLOR_WINDOW);

  const ScreenDpi dpi = SystemDpi();
  dpi_ = dpi;
  // The form's size in twips is the client area, and AdjustWindowRectEx grows it to the outer
  // frame for caption and border. Example: 4800 by 3600 twips at 96 dpi give a 320 by 240 pixel
  // client.
  RECT frame{0, 0, TwipsToPixels(form_.width, dpi.x), TwipsToPixels(form_.height, dpi.y)};
  AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
  const std::wstring caption = Widen(form_.caption);
  // Owned by a hidden window, the window gets no taskbar entry.
  owner_ =
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
  // `this` rides in lpCreateParams, so WindowProc stores it on WM_NCCREATE, before CreateWindowExW
  // returns.
  hwnd_ = CreateWindowExW(kWindowExStyle, kFormWindowClass, caption.c_str(), kWindowStyle,
                          CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                          frame.bottom - frame.top, owner_, nullptr, instance, this);
  if (hwnd_ == nullptr) {
    status_ = Status::Error(form_.name + " の画面を作れません (エラー " +
                            std::to_string(GetLastError()) + ")");
    return;
  }
  // FontFor caches the form font, and a control whose font is equal reuses the same handle.
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(form_.font, dpi.y)), FALSE);
  // Icons are made in the two system sizes. Either one can fail and is then simply not set.
  if (!form_.icon.empty()) {
    icon_big_ = MakePictureIcon(form_.icon, GetSystemMetrics(SM_CXICON));
    icon_small_ = MakePictureIcon(form_.icon, GetSystemMetrics(SM_CXSMICON));
    if (icon_big_ != nullptr) {
      SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_big_));
    }
    if (icon_small_ != nullptr) {
      SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_small_));
    }
  }
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance, nullptr);
  // Giving a maximum width turns on line wrapping for long tips, at 600 pixels.
  if (tooltip_ != nullptr) SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 600);

  // Sized first so controls_[i] matches form_.controls[i] and by_hwnd_ can store indices.
  controls_.resize(form_.controls.size());
  for (size_t i = 0; i < form_.controls.size(); ++i) {
    MakeControl(i, dpi);
    // The first failure stops the build. Later entries keep null handles, and SetTabOrder is
    // skipped.
    if (!status_.ok()) return;
  }
  SetTabOrder();
}

void FormWindow::MakeControl(size_t index, const ScreenDpi& dpi) {
  const FormControl& control = form_.controls[index];
  ControlInfo& info = controls_[index];
  info.control = &control;
  // Controls in a frame are the window's own children, placed inside the frame.
  int left = control.rect.left;
  int top = control.rect.top;
  // Frame offsets are summed up the parent chain because each rect is relative to its own parent.
  // A missing parent, or a control naming itself as parent, fails the build.
  for (std::string parent = control.parent; !parent.empty();) {
    const FormControl* frame = form_.Find(parent);
    if (frame == nullptr || frame == &control) {
      status_ =
          Status::Error(form_.name + ": " + control.name + " の枠 " + parent + " がありません");
      return;
    }
    left += frame->rect.left;
    top += frame->rect.top;
    parent = frame->parent;
  }
  const int x = TwipsToPixels(left, dpi.x);
  const int y = TwipsToPixels(top, dpi.y);
  // Both edges are converted from twips and then subtracted, so controls that touch in twips also
  // touch in pixels. For example, left 15 and width 15 at 96 dpi give x 1 and width px(30) - 1 =
  // 1.
  int width = TwipsToPixels(left + control.rect.width, dpi.x) - x;
  int height = TwipsToPixels(top + control.rect.height, dpi.y) - y;
  info.font = FontFor(control.font, dpi.y);
  if (control.kind == ControlKind::kCheckBox || control.kind == ControlKind::kOptionButton) {
    // The tables were laid out for the gothic face's own widths; where the face drawn
    // is wider, a check box or option button grows to the right to show its whole
    // caption, as far as the inner edge of its frame (or of the window).
    int limit = TwipsToPixels(form_.width, dpi.x) - x;
    if (const FormControl* frame = form_.Find(control.parent)) {
      // `left - control.rect.left` is the frame's own absolute left, so this is the frame's right
      // edge in pixels. The 4 pixels at 96 dpi keep the caption clear of the frame's border.
      const int frame_right = TwipsToPixels(left - control.rect.left + frame->rect.width, dpi.x);
      limit = frame_right - MulDiv(4, dpi.x, 96) - x;
    }
    // The 18 pixels at 96 dpi cover the box or circle and its gap. The control never shrinks:
    // width 100, needed 130 and limit 120 give 120, while with limit 90 it stays 100.
    const int needed = CaptionWidth(info.font, Widen(control.caption)) + MulDiv(18, dpi.x, 96);
    if (needed > width) width = std::max(width, std::min(needed, limit));
  }

  const wchar_t* window_class = L"STATIC";
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD ex_style = 0;
  const bool tip = !control.tooltip.empty();
  switch (control.kind) {
    case ControlKind::kLabel:
      // SS_NOTIFY lets a static that has a tip receive mouse messages, which the subclassing
      // tooltip needs.
      style |= SS_NOPREFIX | SS_CENTERIMAGE | AlignStatic(control.align) | (tip ? SS_NOTIFY : 0);
      if (control.border) style |= WS_BORDER;
      break;
    case ControlKind::kDisplayBox:
      style |= SS_NOPREFIX | SS_CENTERIMAGE | AlignStatic(control.align) | (tip ? SS_NOTIFY : 0);
      break;
    case ControlKind::kTextBox:
      window_class = L"EDIT";
      style |= WS_TABSTOP | ES_AUTOHSCROLL | AlignEdit(control.align);
      ex_style |= WS_EX_CLIENTEDGE;
      break;
    case ControlKind::kButton:
      window_class = L"BUTTON";
      style |= WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER;
      break;
    case ControlKind::kCheckBox:
      window_class = L"BUTTON";
      style |= WS_TABSTOP | BS_AUTOCHECKBOX | BS_VCENTER;
      break;
    case ControlKind::kOptionButton:
      window_class = L"BUTTON";
      // Not an auto style: TickOption ticks and unticks the option buttons of a frame on each
      // click.
      style |= WS_TABSTOP | BS_RADIOBUTTON | BS_VCENTER;
      break;
    case ControlKind::kFrame:
      window_class = L"BUTTON";
      style |= BS_GROUPBOX;
      break;
    case ControlKind::kPicture:
      style |= SS_OWNERDRAW | SS_NOTIFY;
      break;
    case ControlKind::kDriveList:
      window_class = L"COMBOBOX";
      // CBS_DROPDOWNLIST allows choosing from the list only, not typing.
      style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
      break;
    case ControlKind::kFolderList:
      window_class = L"LISTBOX";
      // Owner drawn: WM_DRAWITEM hands each row to DrawFolderEntry, while LBS_HASSTRINGS keeps the
      // row texts in the box.
      style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED |
               LBS_HASSTRINGS;
      ex_style |= WS_EX_CLIENTEDGE;
      break;
    case ControlKind::kPreviewArea:
      // An empty area in its border; its owner paints the preview.
      style |= WS_BORDER | SS_OWNERDRAW;
      break;
    case ControlKind::kFileList:
      window_class = L"LISTBOX";
      style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
      ex_style |= WS_EX_CLIENTEDGE;
      break;
  }
  if (control.kind == ControlKind::kDriveList) {
    // The height given is the closed box's; the drop-down list hangs below it.
    TEXTMETRICW metrics{};
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, info.font);
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    // Example: a tmHeight of 12 adds 14 × 10 = 140 pixels.
    height += (metrics.tmHeight + 2) * kDriveListRows;
  }
  // A picture gets no caption; WM_DRAWITEM draws control.picture instead.
  const std::wstring caption =
      control.kind == ControlKind::kPicture ? std::wstring() : Widen(control.caption);
  const int id = kFirstControlId + static_cast<int>(index);
  // The child ID is kFirstControlId plus the index, so WM_COMMAND and WM_DRAWITEM can find the
  // control from its ID.
  info.hwnd = CreateWindowExW(ex_style, window_class, caption.c_str(), style, x, y, width, height,
                              hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr);
  if (info.hwnd == nullptr) {
    status_ = Status::Error(form_.name + ": " + control.name + " を作れません (エラー " +
                            std::to_string(GetLastError()) + ")");
    return;
  }
  // by_hwnd_ maps handles back to indices for the colour and drawing messages.
  by_hwnd_[info.hwnd] = index;
  SendMessageW(info.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(info.font), FALSE);
  if (control.kind == ControlKind::kDriveList) {
    COMBOBOXINFO combo{};
    combo.cbSize = sizeof(combo);
    if (GetComboBoxInfo(info.hwnd, &combo) && combo.hwndList != nullptr) {
      // The drop-down list is a window of its own. It is mapped too, so its WM_CTLCOLORLISTBOX
      // finds this control's colours.
      by_hwnd_[combo.hwndList] = index;
    }
  }
  if (control.kind == ControlKind::kFolderList) {
    // Room for the font and the folder glyphs.
    TEXTMETRICW metrics{};
    HDC dc = GetDC(info.hwnd);
    HGDIOBJ old = SelectObject(dc, info.font);
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(info.hwnd, dc);
    // Rows are the font height plus 2, but at least 16 pixels at 96 dpi.
    const int item_height = std::max<int>(metrics.tmHeight + 2, MulDiv(16, dpi.y, 96));
    SendMessageW(info.hwnd, LB_SETITEMHEIGHT, 0, item_height);
  }
  if (control.kind == ControlKind::kTextBox) {
    // No margins: the text uses the whole box, as in the other front end.
    SendMessageW(info.hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(1, 1));
    // Subclass ID 1 matches the removal in TextBoxProc, and `this` comes back there as the
    // reference data.
    SetWindowSubclass(info.hwnd, &FormWindow::TextBoxProc, 1, reinterpret_cast<DWORD_PTR>(this));
  }
  if (control.fore.kind != FormColour::Kind::kDefault) {
    info.has_fore = true;
    // The foreground is stored only when set; otherwise ColourControl uses the system text colour.
    info.fore = ToColorRef(control.fore, 0);
  }
  const COLORREF fallback =
      HasEditingArea(control.kind) ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE);
  // info.back always holds a colour, the default of its place when none is set. A brush is made
  // only for a colour that was set.
  info.back = ToColorRef(control.back, fallback);
  if (control.back.kind != FormColour::Kind::kDefault) {
    info.back_brush = CreateSolidBrush(info.back);
  }
  if (tip) AddTooltip(info.hwnd, control.tooltip);
}

// Rescales a live window to a new DPI. Fonts are remade, each control's current rect is scaled by
// new over old, list row heights are scaled, and the frame moves to the suggested rect. Example:
// going from 96 to 144 dpi moves a control at x 100 to x 150.
void FormWindow::ChangeDpi(const ScreenDpi& dpi, const RECT& suggested) {
  // Rejects non-positive values before they become the divisor of later calls.
  if (dpi.x <= 0 || dpi.y <= 0) return;
  const ScreenDpi old = dpi_;
  dpi_ = dpi;
  // New fonts for the new DPI; the old ones go once no control uses them.
  std::vector<std::pair<HFONT, HFONT>> replaced;
  // fonts_ entries now hold the new handles, so later FontFor calls return them.
  for (auto& [font, handle] : fonts_) {
    HFONT made = CreateFormFont(font, dpi.y);
    replaced.emplace_back(handle, made);
    handle = made;
  }
  // Maps an old handle to its replacement; a handle not in the cache is returned unchanged.
  const auto new_font = [&](HFONT font) {
    for (const auto& [before, after] : replaced) {
      if (before == font) return after;
    }
    return font;
  };
  for (ControlInfo& info : controls_) {
    if (info.hwnd == nullptr) continue;
    RECT rect;
    GetWindowRect(info.hwnd, &rect);
    // Converts both corners of the window rect to the form's client coordinates.
    MapWindowPoints(HWND_DESKTOP, hwnd_, reinterpret_cast<POINT*>(&rect), 2);
    const int x = MulDiv(rect.left, dpi.x, old.x);
    const int y = MulDiv(rect.top, dpi.y, old.y);
    const int width = MulDiv(rect.right, dpi.x, old.x) - x;
    const int height = MulDiv(rect.bottom, dpi.y, old.y) - y;
    info.font = new_font(info.font);
    SendMessageW(info.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(info.font), FALSE);
    if (info.control->kind == ControlKind::kFolderList ||
        info.control->kind == ControlKind::kFileList) {
      const LRESULT row = SendMessageW(info.hwnd, LB_GETITEMHEIGHT, 0, 0);
      if (row > 0) {
        SendMessageW(info.hwnd, LB_SETITEMHEIGHT, 0,
                     MulDiv(static_cast<int>(row), dpi.y, old.y));
      }
    }
    // Moved without repainting; the InvalidateRect at the end redraws the whole window once.
    MoveWindow(info.hwnd, x, y, width, height, FALSE);
  }
  // FontFor now finds the new handle for the form font.
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(new_font(FontFor(form_.font, dpi.y))),
               FALSE);
  // Old fonts are deleted only after every control has been handed its new one.
  for (const auto& [before, after] : replaced) DeleteObject(before);
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void FormWindow::SetTabOrder() {
  std::vector<std::pair<int, size_t>> order;
  for (size_t i = 0; i < form_.controls.size(); ++i) {
    // Controls with a negative tab_index are left out and keep their creation place, ahead of the
    // ordered ones.
    if (form_.controls[i].tab_index >= 0) order.emplace_back(form_.controls[i].tab_index, i);
  }
  // Pairs compare by tab index, then by form index, so equal tab indices keep form order.
  std::stable_sort(order.begin(), order.end());
  // The dialog manager tabs in window order: the controls that take the focus go to
  // the end, in their tab order. Each starts a group, but option buttons that follow
  // one of the same frame join its group (the arrow keys move within it).
  const FormControl* previous = nullptr;
  for (const auto& [tab, index] : order) {
    const FormControl& control = form_.controls[index];
    HWND hwnd = controls_[index].hwnd;
    // Each control is moved to the bottom in turn, so after the loop they lie in tab order behind
    // all the others.
    SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const bool joins = control.kind == ControlKind::kOptionButton && previous != nullptr &&
                       previous->kind == ControlKind::kOptionButton &&
                       previous->parent == control.parent;
    LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    style = joins ? (style & ~static_cast<LONG_PTR>(WS_GROUP)) : (style | WS_GROUP);
    SetWindowLongPtrW(hwnd, GWL_STYLE, style);
    previous = &control;
  }
  // Each frame, and then the top-level option buttons (parent ""), gets its single tab stop.
  for (const FormControl& control : form_.controls) {
    if (control.kind == ControlKind::kFrame) UpdateOptionTabStops(control.name);
  }
  UpdateOptionTabStops("");
}

// Any earlier tip of the control is removed first, so setting a tip replaces it and an empty tip
// only removes it.
void FormWindow::AddTooltip(HWND control, std::string_view utf8) {
  if (tooltip_ == nullptr) return;
  std::wstring text = Widen(utf8);
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  // With TTF_IDISHWND, uId is the control's handle. With TTF_SUBCLASS, the tooltip subclasses the
  // control to see its mouse moves.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = hwnd_;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (text.empty()) return;
  tool.lpszText = text.data();
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// A cache keyed by equal FormFont. dpi_y is used only when a new font is made, so a cached font
// keeps its DPI until ChangeDpi remakes it; all fonts are deleted in the destructor.
HFONT FormWindow::FontFor(const FormFont& font, int dpi_y) {
  for (const auto& [made, handle] : fonts_) {
    if (made == font) return handle;
  }
  HFONT handle = CreateFormFont(font, dpi_y);
  fonts_.emplace_back(font, handle);
  return handle;
}

// Returns null for handles this window did not make, such as the tooltip.
FormWindow::ControlInfo* FormWindow::InfoOf(HWND hwnd) {
  const auto found = by_hwnd_.find(hwnd);
  return found == by_hwnd_.end() ? nullptr : &controls_[found->second];
}

// A linear search that skips entries whose control was never made.
const FormWindow::ControlInfo* FormWindow::InfoOf(std::string_view name) const {
  for (const ControlInfo& info : controls_) {
    if (info.control != nullptr && info.control->name == name) return &info;
  }
  return nullptr;
}

HWND FormWindow::Control(std::string_view name) const {
  const ControlInfo* info = InfoOf(name);
  return info != nullptr ? info->hwnd : nullptr;
}

// For an unknown name, returns the form font if it was made, else null.
HFONT FormWindow::FontOf(std::string_view name) const {
  const ControlInfo* info = InfoOf(name);
  if (info != nullptr) return info->font;
  for (const auto& [made, handle] : fonts_) {
    if (made == form_.font) return handle;
  }
  return nullptr;
}

// Handlers are keyed by control ID, so a second registration for a control replaces the first. An
// unknown name files its handler under 0.
void FormWindow::OnClick(std::string_view name, std::function<void()> handler) {
  on_click_[ControlIdOf(form_, name)] = std::move(handler);
}

void FormWindow::OnTextChange(std::string_view name,
                              std::function<void(const std::string& utf8)> handler) {
  on_text_[ControlIdOf(form_, name)] = std::move(handler);
}

void FormWindow::OnNotify(std::string_view name, std::function<void(int code)> handler) {
  on_notify_[ControlIdOf(form_, name)] = std::move(handler);
}

std::string FormWindow::Text(std::string_view name) const {
  HWND control = Control(name);
  if (control == nullptr) return {};
  // Length + 1 leaves room for the terminator; a failed read leaves the string empty.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  const int length = GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(std::max(length, 0)));
  return Narrow(text);
}

void FormWindow::SetText(std::string_view name, std::string_view utf8) {
  HWND control = Control(name);
  if (control == nullptr) return;
  // A count rather than a flag, so nested SetText calls keep suppressing until the outermost one
  // returns.
  ++setting_text_;
  SetWindowTextW(control, Widen(utf8).c_str());
  --setting_text_;
}

bool FormWindow::Checked(std::string_view name) const {
  HWND control = Control(name);
  return control != nullptr && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void FormWindow::SetChecked(std::string_view name, bool checked) {
  HWND control = Control(name);
  if (control == nullptr) return;
  SendMessageW(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  // Unlike TickOption, the other options of the frame keep their state; only the frame's tab stop
  // is worked out again.
  const ControlInfo* info = InfoOf(name);
  if (info->control->kind == ControlKind::kOptionButton)
    UpdateOptionTabStops(info->control->parent);
}

void FormWindow::SetTooltip(std::string_view name, std::string_view utf8) {
  if (HWND control = Control(name)) AddTooltip(control, utf8);
}

std::string FormWindow::Tooltip(std::string_view name) const {
  HWND control = Control(name);
  if (control == nullptr || tooltip_ == nullptr) return {};
  // The tip text is read into a buffer of 1024 wide characters.
  std::wstring text(1024, L'\0');
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = hwnd_;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text.data();
  // A control with no tool gives an empty string.
  if (!SendMessageW(tooltip_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) return {};
  // Set again before TTM_GETTEXTW, which writes the text into it.
  tool.lpszText = text.data();
  SendMessageW(tooltip_, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
  text.resize(wcslen(text.c_str()));
  return Narrow(text);
}

void FormWindow::Show() {
  ShowWindow(hwnd_, SW_SHOW);
  // UpdateWindow paints at once instead of waiting for WM_PAINT from the queue.
  UpdateWindow(hwnd_);
}

void FormWindow::ShowWithoutActivating() {
  // WS_EX_NOACTIVATE stays set, so later clicks do not activate the window either.
  SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) | WS_EX_NOACTIVATE);
  ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  UpdateWindow(hwnd_);
}

void FormWindow::Hide() { ShowWindow(hwnd_, SW_HIDE); }

void FormWindow::Repaint(std::string_view name) {
  if (HWND control = Control(name)) {
    // RDW_UPDATENOW paints before returning.
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
}

void FormWindow::OnDraw(std::string_view name,
                        std::function<void(HDC dc, const RECT& area)> handler) {
  on_draw_[ControlIdOf(form_, name)] = std::move(handler);
}

void FormWindow::OnFilesDropped(
    std::function<void(const std::vector<std::string>& paths)> handler) {
  on_files_dropped_ = std::move(handler);
  // Drops are accepted only while a handler is set; setting an empty handler turns them off.
  DragAcceptFiles(hwnd_, on_files_dropped_ ? TRUE : FALSE);
}

void FormWindow::Raise() {
  // Shown first, so a hidden window can also be brought forward.
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
  SetActiveWindow(hwnd_);
}

void FormWindow::Focus(std::string_view name) {
  HWND control = Control(name);
  if (control == nullptr) return;
  // A hidden window gives the control the focus when it is shown and activated.
  if (IsWindowVisible(hwnd_) == FALSE) SetPropW(hwnd_, L"SurveyFocus", control);
  SetFocus(control);
}

void FormWindow::MoveFrameTo(WindowPlace place) {
  // Places use the system DPI, as FramePlace does, so a place read and written back lands on the
  // same pixel. For example, 1440 twips at 96 dpi are 96 pixels.
  const ScreenDpi dpi = SystemDpi();
  SetWindowPos(hwnd_, nullptr, TwipsToPixels(place.left, dpi.x), TwipsToPixels(place.top, dpi.y), 0,
               0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

WindowPlace FormWindow::FramePlace() const {
  RECT frame{};
  GetWindowRect(hwnd_, &frame);
  const ScreenDpi dpi = SystemDpi();
  return WindowPlaceOf(PixelsToTwips(frame.left, dpi.x), PixelsToTwips(frame.top, dpi.y));
}

void FormWindow::CentreOnScreen() {
  RECT area{};
  // The work area leaves out the taskbar; if it cannot be read, the whole primary screen is used.
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
    area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  RECT frame{};
  GetWindowRect(hwnd_, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // Example: a 400-pixel-wide window in a 1920-wide area starting at 0 gets x 760.
  const int x = area.left + (area.right - area.left - width) / 2;
  const int y = area.top + (area.bottom - area.top - height) / 2;
  SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK FormWindow::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // WM_NCCREATE is where lpCreateParams first arrives. hwnd_ is set here because Handle uses it
  // during creation, before CreateWindowExW returns. Messages that come earlier find no user data
  // and go to DefWindowProc.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    auto* window = static_cast<FormWindow*>(create->lpCreateParams);
    window->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  auto* window = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (window == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  return window->Handle(message, wparam, lparam);
}

// Answers the WM_CTLCOLOR messages: it returns the background brush and sets the DC's text and
// background colours. `editing_area` tells whether an edit or list box message asked, rather than
// a static or button one.
LRESULT FormWindow::ColourControl(HDC dc, HWND control, bool editing_area) {
  const ControlInfo* info = InfoOf(control);
  HBRUSH brush = editing_area ? window_brush_ : form_brush_;
  COLORREF back = GetSysColor(editing_area ? COLOR_WINDOW : COLOR_BTNFACE);
  COLORREF fore = GetSysColor(editing_area ? COLOR_WINDOWTEXT : COLOR_BTNTEXT);
  if (info != nullptr) {
    if (info->back_brush != nullptr) {
      brush = info->back_brush;
      back = info->back;
    } else if (HasEditingArea(info->control->kind) != editing_area) {
      // A control drawn through the other message keeps its own place's default.
      brush = HasEditingArea(info->control->kind) ? window_brush_ : form_brush_;
      // info->back holds that default colour here, as MakeControl set it.
      back = info->back;
    }
    if (info->has_fore) fore = info->fore;
  }
  SetTextColor(dc, fore);
  SetBkColor(dc, back);
  return reinterpret_cast<LRESULT>(brush);
}

// Option buttons with the same parent form one group, and the top-level ones share the empty
// parent. The clicked button is ticked and the rest are unticked.
void FormWindow::TickOption(size_t index) {
  const FormControl& clicked = form_.controls[index];
  for (size_t i = 0; i < form_.controls.size(); ++i) {
    const FormControl& other = form_.controls[i];
    if (other.kind != ControlKind::kOptionButton || other.parent != clicked.parent) continue;
    SendMessageW(controls_[i].hwnd, BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  UpdateOptionTabStops(clicked.parent);
}

void FormWindow::UpdateOptionTabStops(const std::string& frame) {
  // Tab reaches the ticked option button of a frame (the first when none is ticked);
  // the arrow keys reach the others.
  std::vector<size_t> options;
  // SIZE_MAX marks that no button is ticked.
  size_t stop = SIZE_MAX;
  for (size_t i = 0; i < form_.controls.size(); ++i) {
    const FormControl& control = form_.controls[i];
    if (control.kind != ControlKind::kOptionButton || control.parent != frame) continue;
    options.push_back(i);
    // The first ticked button in form order becomes the stop.
    if (stop == SIZE_MAX && SendMessageW(controls_[i].hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED) {
      stop = i;
    }
  }
  if (options.empty()) return;
  if (stop == SIZE_MAX) {
    stop = options.front();
    for (size_t i : options) {
      // The comparison is strict, so ties in tab_index keep the earliest button in form order.
      if (form_.controls[i].tab_index < form_.controls[stop].tab_index) stop = i;
    }
  }
  for (size_t i : options) {
    LONG_PTR style = GetWindowLongPtrW(controls_[i].hwnd, GWL_STYLE);
    style = i == stop ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    SetWindowLongPtrW(controls_[i].hwnd, GWL_STYLE, style);
  }
}

void FormWindow::Command(int id, int code) {
  const int index = id - kFirstControlId;
  // IDs outside the controls, such as menu commands, are ignored.
  if (index < 0 || index >= static_cast<int>(form_.controls.size())) return;
  const FormControl& control = form_.controls[static_cast<size_t>(index)];
  switch (control.kind) {
    case ControlKind::kButton:
    case ControlKind::kCheckBox:
    case ControlKind::kOptionButton:
      if (code != BN_CLICKED) break;
      // The button is ticked before the handler runs, so the handler reads the new state.
      if (control.kind == ControlKind::kOptionButton) TickOption(static_cast<size_t>(index));
      if (const auto found = on_click_.find(id); found != on_click_.end() && found->second) {
        // The handler is copied because it may replace its own entry in on_click_ while it runs;
        // the copy stays alive until it returns.
        const std::function<void()> handler = found->second;
        handler();
      }
      return;
    case ControlKind::kTextBox:
      if (code != EN_CHANGE) break;
      // Text set through SetText does not reach the handler.
      if (setting_text_ > 0) return;
      if (const auto found = on_text_.find(id); found != on_text_.end() && found->second) {
        const std::function<void(const std::string&)> handler = found->second;
        handler(Text(control.name));
      }
      return;
    default:
      break;
  }
  // Other control kinds, and button or text-box codes not handled above, go to the notify handler
  // with the raw code.
  if (const auto found = on_notify_.find(id); found != on_notify_.end() && found->second) {
    const std::function<void(int)> handler = found->second;
    handler(code);
  }
}

LRESULT FormWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DPICHANGED:
      // wParam carries the new X and Y DPI, and lParam the suggested window rect.
      ChangeDpi(ScreenDpi{LOWORD(wparam), HIWORD(wparam)}, *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      const int code = HIWORD(wparam);
      // An lParam of 0 marks a menu or accelerator command. IDOK and IDCANCEL are what
      // IsDialogMessageW sends for Enter and Esc.
      if (lparam == 0 || id == IDOK || id == IDCANCEL) {
        if (id == IDOK && code == BN_CLICKED) {
          // Enter: a focused button is clicked; elsewhere the window's Enter handler runs.
          HWND focus = GetFocus();
          const ControlInfo* info = InfoOf(focus);
          if (info != nullptr && info->control->kind == ControlKind::kButton) {
            // BM_CLICK comes back as BN_CLICKED and goes through Command just like a mouse click.
            SendMessageW(focus, BM_CLICK, 0, 0);
          } else if (on_enter_) {
            const std::function<void()> handler = on_enter_;
            handler();
          }
          return 0;
        }
        // Esc, and IDOK with any other code, do nothing.
        if (id == IDOK || id == IDCANCEL) return 0;
      }
      Command(id, code);
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return ColourControl(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam), false);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return ColourControl(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam), true);
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      const ControlInfo* info = InfoOf(item->hwndItem);
      if (info == nullptr) break;
      if (info->control->kind == ControlKind::kPicture) {
        // The picture is drawn over the button face colour.
        DrawPicture(item->hDC, item->rcItem, info->control->picture, GetSysColor(COLOR_BTNFACE));
        return TRUE;
      }
      if (info->control->kind == ControlKind::kFolderList) {
        DrawFolderEntry(*item, info->back,
                        info->has_fore ? info->fore : GetSysColor(COLOR_WINDOWTEXT));
        return TRUE;
      }
      // Other owner-drawn controls, such as the preview area, go to their OnDraw handler by ID.
      // With no handler set, the message falls to DefWindowProc.
      if (const auto found = on_draw_.find(GetDlgCtrlID(item->hwndItem));
          found != on_draw_.end() && found->second) {
        found->second(item->hDC, item->rcItem);
        return TRUE;
      }
      break;
    }
    case WM_DROPFILES: {
      auto* drop = reinterpret_cast<HDROP>(wparam);
      std::vector<std::string> paths;
      // Index 0xFFFFFFFF asks DragQueryFileW for the number of files.
      const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
      for (UINT i = 0; i < count; ++i) {
        // The length excludes the terminator, so the buffer gets one more character.
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(static_cast<size_t>(length) + 1, L'\0');
        path.resize(DragQueryFileW(drop, i, path.data(), length + 1));
        if (!path.empty()) paths.push_back(Narrow(path));
      }
      // DragFinish frees the drop handle after the paths have been copied out.
      DragFinish(drop);
      if (on_files_dropped_ && !paths.empty()) {
        // Queued and posted, so the handler runs from the message loop after WM_DROPFILES has been
        // answered. The queue keeps several drops in arrival order.
        pending_drops_.push_back(std::move(paths));
        PostMessageW(hwnd_, kFilesDroppedMessage, 0, 0);
      }
      return 0;
    }
    case kFilesDroppedMessage: {
      // A message that finds nothing queued is ignored.
      if (pending_drops_.empty()) return 0;
      const std::vector<std::string> paths = std::move(pending_drops_.front());
      pending_drops_.erase(pending_drops_.begin());
      // If the handler has been removed since the drop, the paths are discarded.
      if (on_files_dropped_) {
        const auto handler = on_files_dropped_;
        handler(paths);
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) {
        // On deactivation the focused child is remembered.
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(hwnd_, focus)) {
          SetPropW(hwnd_, L"SurveyFocus", focus);
        }
      } else {
        auto* focus = static_cast<HWND>(GetPropW(hwnd_, L"SurveyFocus"));
        if (focus == nullptr || !IsWindow(focus)) {
          // On activation the remembered child gets the focus back, or else the first tab stop
          // does. Returning 0 keeps DefWindowProc from focusing the window itself.
          focus = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
        }
        if (focus != nullptr) SetFocus(focus);
      }
      return 0;
    case DM_GETDEFID:
      // No default button, so IsDialogMessageW sends IDOK for Enter, which is handled above.
      return 0;
    case WM_CLOSE:
      // Closing never destroys the window here: the handler decides, or else the window is hidden.
      if (on_close_) {
        const std::function<void()> handler = on_close_;
        handler();
      } else {
        Hide();
      }
      return 0;
    case WM_DESTROY:
      RemovePropW(hwnd_, L"SurveyFocus");
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

// Runs until done() is true. It is checked before each wait, so it must become true from a handler
// or from after_each, which runs after every message.
void RunMessageLoop(const std::function<bool()>& done, const std::function<void()>& after_each) {
  MSG message{};
  while (!done()) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      // Leave WM_QUIT for any loop further out.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    // GetMessageW returns -1 on error, which ends the loop.
    if (got < 0) break;
    // Keystrokes that a form's dialog navigation takes are neither translated nor dispatched.
    if (!NavigateForm(&message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (after_each) after_each();
  }
}

// Drains queued messages without waiting, with the same navigation. It stops at WM_QUIT and posts
// it again for the loop that owns it.
void PumpMessages() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (!NavigateForm(&message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

}  // namespace survey

// Helpers of the window tests: a message sink that records, and the steps a user takes
// on a control found by its id (clicks, choosing and double-clicking list entries,
// reading lists) or on a window (dropping files from Explorer).
#ifndef SURVEY_TESTS_WIN32_WIN32_TEST_SUPPORT_H_
#define SURVEY_TESTS_WIN32_WIN32_TEST_SUPPORT_H_

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/messages.h"
#include "common/win32/form_window_win32.h"
#include "support/recording_sink.h"
#include "common/win32/wide_text.h"

namespace survey::testing {

// The control `name` of `window`, a window drawn from `form`, found by its id; null
// (and a test failure) when there is none.
inline HWND ControlOf(HWND window, const Form& form, std::string_view name) {
  HWND control = window == nullptr ? nullptr : GetDlgItem(window, ControlIdOf(form, name));
  EXPECT_NE(control, nullptr) << name;
  return control;
}

// The control of `window` with the id of `name` in its form, found as a test finds it.
inline HWND ControlById(const FormWindow& window, std::string_view name) {
  return GetDlgItem(window.hwnd(), ControlIdOf(window.form(), name));
}

// The text of a window or a control (a caption, a box's text), as UTF-8.
inline std::string WindowText(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

inline void Click(const FormWindow& window, std::string_view name) {
  SendMessageW(ControlById(window, name), BM_CLICK, 0, 0);
}

// Types `utf8` into a text box: WM_SETTEXT raises EN_CHANGE as a keystroke does.
inline void Type(const FormWindow& window, std::string_view name, std::string_view utf8) {
  const std::wstring text = Widen(utf8);
  SendMessageW(ControlById(window, name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

inline std::string TextOf(const FormWindow& window, std::string_view name) {
  return WindowText(ControlById(window, name));
}

// The entries of a list box, or of a combo box when `combo`.
inline std::vector<std::string> ListTexts(HWND list, bool combo = false) {
  std::vector<std::string> texts;
  const LRESULT count = SendMessageW(list, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length =
        SendMessageW(list, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(list, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    texts.push_back(Narrow(text));
  }
  return texts;
}

// Tells the list's window that the user did `code` on the list.
inline void Notify(HWND list, int code) {
  SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), code),
               reinterpret_cast<LPARAM>(list));
}

// Highlights the entry whose text, without its indent, is `text`, as a click does;
// false when there is none.
inline bool ChooseEntry(HWND list, std::string_view text, bool combo = false) {
  const std::vector<std::string> texts = ListTexts(list, combo);
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].substr(texts[i].find_first_not_of(' ')) != text) continue;
    SendMessageW(list, combo ? CB_SETCURSEL : LB_SETCURSEL, i, 0);
    Notify(list, combo ? CBN_SELCHANGE : LBN_SELCHANGE);
    return true;
  }
  return false;
}

inline bool DoubleClickEntry(HWND list, std::string_view text) {
  if (!ChooseEntry(list, text)) return false;
  Notify(list, LBN_DBLCLK);
  return true;
}

// The caption of a top-level window, as UTF-8.
inline std::string CaptionOf(HWND window) { return WindowText(window); }

// Drops `paths` (UTF-8) onto `window` as Explorer does: WM_DROPFILES with an HDROP holding
// a DROPFILES structure and the wide names, each ended by a zero, one more zero at the
// end. The window frees the HDROP (DragFinish). Returns once the drop message is handled.
inline void DropFiles(HWND window, const std::vector<std::string>& paths) {
  std::wstring names;
  for (const std::string& path : paths) {
    names += Widen(path);
    names.push_back(L'\0');
  }
  names.push_back(L'\0');
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(),
              names.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

}  // namespace survey::testing

#endif  // SURVEY_TESTS_WIN32_WIN32_TEST_SUPPORT_H_

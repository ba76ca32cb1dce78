// The settings editor's windows on Windows, and SetZobrin's start.
#include "zobrin/win32/settings_windows_win32.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/exit_codes.h"
#include "common/win32/form_window_win32.h"
#include "common/win32/wide_text.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/forms/zobrin_forms.h"
#include "zobrin/win32/folder_chooser_win32.h"
#include "zobrin/win32/hosted_window_win32.h"

namespace survey {
namespace settings_win32_internal {

// Asks the settings editor's questions in a modal box over the active window. While
// the box is up every other window of the thread is disabled too: the question comes
// in the middle of an editor operation, which no click elsewhere may enter.
class MessageBoxQuestions : public SettingsQuestions {
 public:
  bool AskYesNo(std::string_view text) override {
    struct Disabling {
      HWND owner;
      std::vector<HWND> windows;
    } disabling{GetActiveWindow(), {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM param) -> BOOL {
          auto* d = reinterpret_cast<Disabling*>(param);
          if (hwnd != d->owner && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
            EnableWindow(hwnd, FALSE);
            d->windows.push_back(hwnd);
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&disabling));
    // Keeping what was typed ("いいえ") is the safe answer, so it is the default.
    const int answer =
        MessageBoxW(disabling.owner, Widen(text).c_str(), Widen(kKestranoDisplayName).c_str(),
                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_SETFOREGROUND);
    for (HWND hwnd : disabling.windows) {
      if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
    }
    return answer == IDYES;
  }
};

// Sets the text of a box only when it differs, so that a box being typed in keeps its
// caret.
void ShowText(FormWindow* window, std::string_view name, const std::string& text) {
  if (window->Text(name) != text) window->SetText(name, text);
}

void ShowTicked(FormWindow* window, std::string_view name, bool ticked) {
  if (window->Checked(name) != ticked) window->SetChecked(name, ticked);
}

// ---- frmZobrin_Initialize -------------------------------------------------------

class SettingsDialogWindow : public HostedWindow {
 public:
  struct Hooks {
    std::function<void(int)> browse;  // cmdPathFolderCf(k)
    std::function<void()> layer_set;  // cmdLayerSet
    std::function<void()> finished;   // Save succeeded or Cancel ran
    std::function<void()> closed;     // the close box
  };

  SettingsDialogWindow(SettingsEditor* editor, Hooks hooks, HostGuard* guard)
      : HostedWindow(ZobrinSettingsForm(), guard), editor_(editor), hooks_(std::move(hooks)) {
    if (!window_.status().ok()) return;
    Connect();
    ShowView();
    window_.MoveFrameTo(editor_->view().place);
    window_.Focus(ArrayName("txtPathName", 0));
  }

  // Brings every control up to the editor's view(), setting only what differs.
  void ShowView() {
    const SettingsDialogView& view = editor_->view();
    for (int i = 0; i < kPathBoxCount; ++i) {
      ShowText(&window_, ArrayName("txtPathName", i), view.path_names[i]);
    }
    ShowTicked(&window_, "chkAutoSw", view.auto_sw);
    ShowTicked(&window_, "chkJittenSw", view.jitten_sw);
    ShowTicked(&window_, "chkSokutenNameSw", view.sokuten_name_sw);
    ShowTicked(&window_, "chkZzahyouSw", view.zzahyou_sw);
    // None ticked when PfoxMode names no option.
    for (int i = 0; i < kPfoxOptionCount; ++i) {
      ShowTicked(&window_, ArrayName("optPfoxSw", i), i == view.pfox_option);
    }
    ShowText(&window_, "txtLayerGroupeNo", view.layer_groupe_no);
    ShowText(&window_, "txtLayerGroupeName", view.layer_groupe_name);
    for (int i = 0; i < kLayerCount; ++i) {
      ShowText(&window_, ArrayName("txtLayerName", i), view.layer_names[i]);
    }
  }

 private:
  // Runs `change` on the editor, then shows what it now holds.
  std::function<void(const std::string&)> TextForward(
      std::function<void(const std::string&)> change) {
    return [this, change = std::move(change)](const std::string& text) {
      Guarded([&] {
        change(text);
        ShowView();
      });
    };
  }

  void Connect() {
    for (int i = 0; i < kPathBoxCount; ++i) {
      window_.OnTextChange(
          ArrayName("txtPathName", i),
          TextForward([this, i](const std::string& t) { editor_->PathBoxChanged(i, t); }));
      window_.OnClick(ArrayName("cmdPathFolderCf", i),
                      [this, i] { Guarded([&] { hooks_.browse(i); }); });
    }
    const std::array<std::pair<const char*, void (SettingsEditor::*)(bool)>, 4> boxes = {{
        {"chkAutoSw", &SettingsEditor::MessageBoxTicked},
        {"chkJittenSw", &SettingsEditor::RealPointBoxTicked},
        {"chkSokutenNameSw", &SettingsEditor::PointNameBoxTicked},
        {"chkZzahyouSw", &SettingsEditor::ZValueBoxTicked},
    }};
    for (const auto& [name, ticked] : boxes) {
      const std::function<void(SettingsEditor*, bool)> forward = ticked;
      const std::string box = name;
      window_.OnClick(box, [this, forward, box] {
        Guarded([&] {
          forward(editor_, window_.Checked(box));
          ShowView();
        });
      });
    }
    for (int i = 0; i < kPfoxOptionCount; ++i) {
      window_.OnClick(ArrayName("optPfoxSw", i), [this, i] {
        Guarded([&] {
          editor_->PfoxOptionChosen(i);
          ShowView();
        });
      });
    }
    window_.OnTextChange("txtLayerGroupeNo", TextForward([this](const std::string& t) {
                           editor_->LayerGroupNoChanged(t);
                         }));
    window_.OnTextChange("txtLayerGroupeName", TextForward([this](const std::string& t) {
                           editor_->LayerGroupNameChanged(t);
                         }));
    for (int i = 0; i < kLayerCount; ++i) {
      window_.OnTextChange(
          ArrayName("txtLayerName", i),
          TextForward([this, i](const std::string& t) { editor_->LayerNameChanged(i, t); }));
    }
    window_.OnClick("cmdLayerSet", [this] { Guarded([&] { hooks_.layer_set(); }); });
    window_.OnClick("cmdSave", [this] {
      Guarded([&] {
        const WindowPlace place = window_.FramePlace();
        // A failure is shown by the editor (when messages are on); the dialog stays.
        (void)editor_->Save(place.left, place.top);
        if (!editor_->is_open()) hooks_.finished();
      });
    });
    window_.OnClick("cmdCancel", [this] {
      Guarded([&] {
        const WindowPlace place = window_.FramePlace();
        // Cancel always closes; a Zobrin.ini that cannot be read or written is
        // reported by the editor on its error stream.
        (void)editor_->Cancel(place.left, place.top);
        hooks_.finished();
      });
    });
    window_.OnClose([this] { Guarded([&] { hooks_.closed(); }); });
  }

  SettingsEditor* editor_;
  Hooks hooks_;
};

// ---- frmZobrin_LayerIni ---------------------------------------------------------

class LayerDialogWindow : public HostedWindow {
 public:
  struct Hooks {
    std::function<void(bool)> back;  // cmdBack; true: the settings dialog is to load anew
    std::function<void()> closed;    // the close box
  };

  // For a layer dialog the editor has just opened (LayerDialogOpened).
  LayerDialogWindow(SettingsEditor* editor, Hooks hooks, HostGuard* guard)
      : HostedWindow(ZobrinLayerForm(), guard), editor_(editor), hooks_(std::move(hooks)) {
    if (!window_.status().ok()) return;
    ShowView();
    window_.MoveFrameTo(editor_->layer_view().place);
    Connect();
    window_.Focus("cmdBack");
  }

  // Shows the texts of layer_view() again (the window stays where it is).
  void ShowView() {
    const LayerDialogView& view = editor_->layer_view();
    ShowText(&window_, "txtTenLayerNo", view.ten_layer_no);
    ShowText(&window_, "txtTenLayerName", view.ten_layer_name);
    ShowText(&window_, "txtTenmeiLayerNo", view.tenmei_layer_no);
    ShowText(&window_, "txtTenmeiLayerName", view.tenmei_layer_name);
    ShowText(&window_, "txtZdataLayerNo", view.zdata_layer_no);
    ShowText(&window_, "txtZdataLayerName", view.zdata_layer_name);
    for (int i = 0; i < kLineTypeRows; ++i) {
      ShowText(&window_, ArrayName("txtJW00LayerNo", i), view.jw00_layer_no[i]);
      ShowText(&window_, ArrayName("txtJW00LayerName", i), view.jw00_layer_name[i]);
    }
  }

 private:
  using Forward = std::function<std::optional<std::string>(std::string_view)>;

  // Each number box stores its text and shows the looked-up name beside it.
  void Wire(const std::string& number, const std::string& name, Forward forward) {
    window_.OnTextChange(number, [this, name, forward = std::move(forward)](const std::string& t) {
      Guarded([&] {
        if (const std::optional<std::string> shown = forward(t)) ShowText(&window_, name, *shown);
      });
    });
  }

  void Connect() {
    Wire("txtTenLayerNo", "txtTenLayerName",
         [this](std::string_view t) { return editor_->PointLayerNoChanged(t); });
    Wire("txtTenmeiLayerNo", "txtTenmeiLayerName",
         [this](std::string_view t) { return editor_->PointNameLayerNoChanged(t); });
    Wire("txtZdataLayerNo", "txtZdataLayerName",
         [this](std::string_view t) { return editor_->ZValueLayerNoChanged(t); });
    for (int i = 0; i < kLineTypeRows; ++i) {
      Wire(ArrayName("txtJW00LayerNo", i), ArrayName("txtJW00LayerName", i),
           [this, i](std::string_view t) { return editor_->LineTypeLayerChanged(i, t); });
    }
    window_.OnClick("cmdBack", [this] {
      Guarded([&] {
        const WindowPlace place = window_.FramePlace();
        hooks_.back(editor_->LayerDialogBack(place.left, place.top));
      });
    });
    window_.OnClose([this] {
      Guarded([&] {
        editor_->LayerDialogClosed();
        hooks_.closed();
      });
    });
  }

  SettingsEditor* editor_;
  Hooks hooks_;
};

}  // namespace settings_win32_internal

using settings_win32_internal::FolderChooserWindow;
using settings_win32_internal::LayerDialogWindow;
using settings_win32_internal::SettingsDialogWindow;

ZobrinSettingsWin32Windows::ZobrinSettingsWin32Windows(SettingsEditor* editor, MessageSink* sink)
    : editor_(editor),
      sink_(sink),
      guard_(std::make_unique<settings_win32_internal::HostGuard>()),
      flow_(editor, this, sink) {
  if (editor_->questions() == nullptr) {
    box_questions_ = std::make_unique<settings_win32_internal::MessageBoxQuestions>();
    editor_->set_questions(box_questions_.get());
  }
}

ZobrinSettingsWin32Windows::~ZobrinSettingsWin32Windows() {
  if (box_questions_ != nullptr && editor_->questions() == box_questions_.get()) {
    editor_->set_questions(nullptr);
  }
  CloseAll();
  settings_dialog_.reset();
  layer_dialog_.reset();
  folder_chooser_.reset();
  guard_.reset();
}

HWND ZobrinSettingsWin32Windows::settings_dialog() const {
  return settings_dialog_ ? settings_dialog_->window().hwnd() : nullptr;
}
HWND ZobrinSettingsWin32Windows::layer_dialog() const {
  return layer_dialog_ ? layer_dialog_->window().hwnd() : nullptr;
}
HWND ZobrinSettingsWin32Windows::folder_chooser() const {
  return folder_chooser_ ? folder_chooser_->window().hwnd() : nullptr;
}
std::wstring ZobrinSettingsWin32Windows::folder_chooser_folder() const {
  return folder_chooser_ ? folder_chooser_->Folder() : std::wstring();
}

HWND ZobrinSettingsWin32Windows::WindowOf(const Form& form) const {
  if (&form == &ZobrinSettingsForm()) return settings_dialog();
  if (&form == &ZobrinLayerForm()) return layer_dialog();
  if (&form == &ZobrinFolderForm()) return folder_chooser();
  return nullptr;
}

settings_win32_internal::HostedWindow* ZobrinSettingsWin32Windows::HostedOf(
    const Form& form) const {
  if (&form == &ZobrinSettingsForm()) return settings_dialog_.get();
  if (&form == &ZobrinLayerForm()) return layer_dialog_.get();
  if (&form == &ZobrinFolderForm()) return folder_chooser_.get();
  return nullptr;
}

// A window that could not be made is dropped, and the reason kept for
// ShowSettingsDialog.
template <typename Window>
void ZobrinSettingsWin32Windows::DropUnmade(std::unique_ptr<Window> window) {
  unmade_ = window->window().status();
  guard_->Retire(std::move(window));
}

void ZobrinSettingsWin32Windows::LoadForm(const Form& form) {
  if (&form != &ZobrinFolderForm()) return;
  FolderChooserWindow::Hooks hooks;
  hooks.finished = [this] { flow_.FolderChooserClosed(); };
  folder_chooser_ = std::make_unique<FolderChooserWindow>(
      editor_, std::move(hooks), drives_ ? *drives_ : ListDrives(), guard_.get());
  if (!folder_chooser_->window().status().ok()) DropUnmade(std::move(folder_chooser_));
}

std::optional<std::string> ZobrinSettingsWin32Windows::FolderChooserLoadMove() const {
  if (folder_chooser_ == nullptr || !folder_chooser_->load_move()) return std::nullopt;
  return Narrow(*folder_chooser_->load_move());
}

void ZobrinSettingsWin32Windows::ShowForm(const Form& form, std::optional<WindowPlace> place) {
  if (&form == &ZobrinSettingsForm()) {
    SettingsDialogWindow::Hooks hooks;
    hooks.browse = [this](int k) { flow_.BrowseClicked(k); };
    hooks.layer_set = [this] { flow_.LayerSetClicked(); };
    hooks.finished = [this] { flow_.SettingsFinished(); };
    hooks.closed = [this] { flow_.SettingsClosedByUser(); };
    settings_dialog_ =
        std::make_unique<SettingsDialogWindow>(editor_, std::move(hooks), guard_.get());
    if (!settings_dialog_->window().status().ok()) DropUnmade(std::move(settings_dialog_));
  } else if (&form == &ZobrinLayerForm()) {
    LayerDialogWindow::Hooks hooks;
    hooks.back = [this](bool reopen_settings) { flow_.LayerBackClicked(reopen_settings); };
    hooks.closed = [this] { flow_.LayerDialogClosed(); };
    layer_dialog_ = std::make_unique<LayerDialogWindow>(editor_, std::move(hooks), guard_.get());
    if (!layer_dialog_->window().status().ok()) DropUnmade(std::move(layer_dialog_));
  } else if (&form == &ZobrinFolderForm()) {
    if (folder_chooser_ == nullptr) LoadForm(form);
  }
  settings_win32_internal::HostedWindow* window = HostedOf(form);
  if (window == nullptr) return;
  if (place) window->window().MoveFrameTo(*place);
  window->window().Show();
  window->window().Raise();
}

void ZobrinSettingsWin32Windows::RaiseForm(const Form& form) {
  if (settings_win32_internal::HostedWindow* window = HostedOf(form)) window->window().Raise();
}

void ZobrinSettingsWin32Windows::CloseForm(const Form& form) {
  if (&form == &ZobrinSettingsForm()) guard_->Retire(std::move(settings_dialog_));
  if (&form == &ZobrinLayerForm()) guard_->Retire(std::move(layer_dialog_));
  if (&form == &ZobrinFolderForm()) guard_->Retire(std::move(folder_chooser_));
}

bool ZobrinSettingsWin32Windows::IsOpen(const Form& form) const {
  return WindowOf(form) != nullptr;
}

WindowPlace ZobrinSettingsWin32Windows::PlaceOf(const Form& form) const {
  const settings_win32_internal::HostedWindow* window = HostedOf(form);
  return window != nullptr ? window->window().FramePlace() : WindowPlace{};
}

// The settings windows end no run of their own: RunSetZobrinWin32 and the launcher do.
void ZobrinSettingsWin32Windows::EndRun(int /*exit_code*/) {}

void ZobrinSettingsWin32Windows::RefreshForm(const Form& form) {
  if (&form == &ZobrinSettingsForm() && settings_dialog_ != nullptr) settings_dialog_->ShowView();
  if (&form == &ZobrinLayerForm() && layer_dialog_ != nullptr) layer_dialog_->ShowView();
}

Status ZobrinSettingsWin32Windows::ShowSettingsDialog() {
  unmade_ = Status::Ok();
  const Status status = flow_.ShowSettingsDialog();
  if (!status.ok()) return status;
  return unmade_;
}

int RunSetZobrinWin32(SettingsEditor* editor, MessageSink* sink, SettingsContinuationWin32 then) {
  ZobrinSettingsWin32Windows windows(editor, sink);
  bool done = false;
  bool go_on = false;
  windows.set_after_close([&] {
    go_on = static_cast<bool>(then);
    if (!go_on) windows.CloseAll();
    done = true;
  });
  windows.set_closed_by_user([&done] { done = true; });
  if (!windows.ShowSettingsDialog().ok()) return kExitNotStarted;
  RunMessageLoop([&done] { return done; });
  windows.set_after_close(nullptr);
  windows.set_closed_by_user(nullptr);
  return go_on ? then(windows) : kExitSuccess;
}

}  // namespace survey

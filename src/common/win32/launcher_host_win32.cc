// Win32LauncherHost: the Win32 host of the launcher window and the file chooser.
#include "common/win32/launcher_host_win32.h"

#include <utility>

#include "common/win32/wide_text.h"

namespace survey {
namespace {

std::wstring WorkingFolder() {
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(needed, L'\0');
  const DWORD length = GetCurrentDirectoryW(needed, folder.data());
  folder.resize(length);
  return folder;
}

}  // namespace

std::string LauncherDateText(const SYSTEMTIME& date) {
  return JapaneseLongDate(date.wYear, date.wMonth, date.wDay);
}

std::string SettingsFileTip(const std::string& settings_file) {
  return "設定ファイル: " + Narrow(NativeFolder(Widen(settings_file)));
}

FileChooserWin32::FileChooserWin32(const LauncherConfig& config, WindowPlace place,
                                   const std::wstring& start_folder, std::vector<Drive> drives)
    : window_(*config.chooser_form),
      pattern_(Widen(config.file_pattern)),
      drive_list_(window_.Control("drvDriveList")),
      folder_list_(window_.Control("dirFolderList")),
      file_list_(window_.Control("filFileList")) {
  if (!window_.status().ok()) return;
  window_.OnNotify("drvDriveList", [this](int code) {
    if (code != CBN_SELCHANGE) return;
    const std::wstring root = drive_list_.ChosenRoot();
    if (root.empty()) return;
    // The folder last open on that drive here, or else the drive's current folder.
    const auto found = drive_folders_.find(root);
    OpenFolder(root,
               found != drive_folders_.end() ? found->second : NativeFolder(root.substr(0, 2)));
  });
  window_.OnNotify("dirFolderList", [this](int code) {
    if (code == LBN_DBLCLK && folder_list_.OpenHighlighted()) FolderChanged();
  });
  window_.OnNotify("filFileList", [this](int code) {
    if (code == LBN_SELCHANGE) FileChosen();
    if (code == LBN_DBLCLK) {
      FileChosen();
      Confirm();
    }
  });
  window_.OnEnter([this] {
    HWND focus = GetFocus();
    if (focus == window_.Control("dirFolderList")) {
      if (folder_list_.OpenHighlighted()) FolderChanged();
    } else if (focus == window_.Control("filFileList") && !file_list_.ChosenName().empty()) {
      FileChosen();
      Confirm();
    }
  });
  window_.OnClick("cmdOK", [this] { Confirm(); });
  window_.OnClick("cmdCancel", [this] {
    if (cancelled_ && !confirming_) cancelled_();
  });

  // Load: place the window, then open the start folder on its drive.
  window_.MoveFrameTo(place);
  const std::wstring folder = NativeFolder(start_folder);
  drive_list_.SetDrives(WithNetworkShare(std::move(drives), folder));
  OpenFolder(DriveRootOf(folder, drive_list_.drives()), folder);
}

void FileChooserWin32::Confirm() {
  if (!confirmed_ || confirming_) return;
  confirming_ = true;
  confirmed_(source_path_);
  confirming_ = false;
}

void FileChooserWin32::OpenFolder(const std::wstring& root, const std::wstring& folder) {
  folder_list_.OpenFolder(root, folder);
  FolderChanged();
}

void FileChooserWin32::FolderChanged() {
  drive_folders_[folder_list_.root()] = folder_list_.folder();
  drive_list_.ShowDrive(folder_list_.root());
  file_list_.SetPattern(pattern_);
  file_list_.ShowFolder(folder_list_.folder());
}

void FileChooserWin32::FileChosen() {
  const std::wstring name = file_list_.ChosenName();
  if (name.empty()) return;
  source_path_ = Narrow(JoinFolderAndName(file_list_.folder(), name));
  if (selected_) selected_(source_path_);
}

Win32LauncherHost::Win32LauncherHost(LauncherConfig config, LauncherCallbacks callbacks,
                                     MessageSink* sink)
    : sink_(sink), controller_(std::move(config), std::move(callbacks), this, sink) {}

Win32LauncherHost::~Win32LauncherHost() = default;

int Win32LauncherHost::Run() {
  RunMessageLoop([this] { return controller_.exit_code().has_value() || !window_status_.ok(); },
                 [this] { DeleteRetired(); });
  DeleteRetired();
  return controller_.exit_code().value_or(0);
}

void Win32LauncherHost::DeleteRetired() {
  // A window deleted here may retire others as it goes.
  std::vector<std::shared_ptr<void>> retired;
  retired.swap(retired_);
  retired.clear();
}

void Win32LauncherHost::ShowForm(const Form& form, std::optional<WindowPlace> place) {
  if (&form == config().launcher_form) {
    OpenLauncher();
  } else if (&form == config().chooser_form) {
    OpenChooser(place.value_or(WindowPlace{}));
  } else if (&form == config().preview_form) {
    OpenPreview(place.value_or(WindowPlace{}));
  }
}

void Win32LauncherHost::RefreshForm(const Form& form) {
  if (&form == config().preview_form && preview_ != nullptr) {
    preview_->SetPicture(&controller_.preview());
  }
}

void Win32LauncherHost::RaiseForm(const Form& form) {
  if (FormWindow* window = WindowOf(form)) window->Raise();
}

void Win32LauncherHost::CloseForm(const Form& form) {
  if (&form == config().launcher_form && launcher_ != nullptr) {
    launcher_->Hide();
    Retire(std::move(launcher_));
  }
  if (&form == config().chooser_form && chooser_ != nullptr) {
    chooser_->window().Hide();
    Retire(std::move(chooser_));
  }
  if (&form == config().preview_form && preview_ != nullptr) {
    preview_->window().Hide();
    Retire(std::move(preview_));
  }
}

bool Win32LauncherHost::IsOpen(const Form& form) const { return WindowOf(form) != nullptr; }

WindowPlace Win32LauncherHost::PlaceOf(const Form& form) const {
  const FormWindow* window = WindowOf(form);
  return window != nullptr ? window->FramePlace() : WindowPlace{};
}

void Win32LauncherHost::EndRun(int /*exit_code*/) {
  // The message loop sees the controller's exit code after the message that ended it.
  PostMessageW(nullptr, WM_NULL, 0, 0);
}

FormWindow* Win32LauncherHost::WindowOf(const Form& form) const {
  if (&form == config().launcher_form) return launcher_.get();
  if (&form == config().chooser_form && chooser_ != nullptr) return &chooser_->window();
  if (&form == config().preview_form && preview_ != nullptr) return &preview_->window();
  return nullptr;
}

void Win32LauncherHost::OpenLauncher() {
  auto window = std::make_unique<FormWindow>(*config().launcher_form);
  if (!window->status().ok()) {
    window_status_ = window->status();
    return;
  }
  SYSTEMTIME today{};
  GetLocalTime(&today);
  window->SetText("txtDate", LauncherDateText(today));
  window->SetTooltip("cmdSeting", SettingsFileTip(config().settings_file));
  window->OnClick("cmdLoadFile", [this] { controller_.FileButtonClicked(); });
  window->OnClick("cmdSeting", [this] { controller_.SettingsButtonClicked(); });
  window->OnClick("cmdEnd", [this] { controller_.Finish(0); });
  window->OnClose([this] { controller_.Finish(0); });
  window->OnFilesDropped(
      [this](const std::vector<std::string>& paths) { controller_.FilesDropped(paths); });
  window->CentreOnScreen();
  window->Show();
  window->Raise();
  launcher_ = std::move(window);
}

void Win32LauncherHost::OpenChooser(WindowPlace place) {
  const std::wstring folder = start_folder_.empty() ? WorkingFolder() : start_folder_;
  auto chooser = std::make_unique<FileChooserWin32>(config(), place, folder,
                                                    drives_ ? *drives_ : ListDrives());
  if (!chooser->window().status().ok()) {
    window_status_ = chooser->window().status();
    return;
  }
  chooser->set_confirmed(
      [this](const std::string& source_path) { controller_.ChooserConfirmed(source_path); });
  chooser->set_cancelled([this] { controller_.ChooserCancelled(); });
  chooser->set_selected(
      [this](const std::string& source_path) { controller_.ChooserFileSelected(source_path); });
  chooser->window().OnClose([this] { controller_.Finish(0); });
  chooser->window().Show();
  chooser->window().Raise();
  chooser->window().Focus("dirFolderList");
  chooser_ = std::move(chooser);
}

void Win32LauncherHost::OpenPreview(WindowPlace place) {
  auto preview = std::make_unique<PreviewWin32>(*config().preview_form);
  // The chooser works without its preview: a preview that cannot be made is left out.
  if (!preview->window().status().ok()) return;
  preview->SetPicture(&controller_.preview());
  preview->window().OnClose([this] { controller_.PreviewClosedByUser(); });
  preview->window().MoveFrameTo(place);
  preview->window().ShowWithoutActivating();
  preview_ = std::move(preview);
}

}  // namespace survey

// LauncherFlow: the launcher window and the file chooser of one converter.
#include "common/ui/launcher_flow.h"

#include <QDir>
#include <QEventLoop>
#include <utility>

#include "common/ui/credit_window.h"
#include "common/ui/file_select_window.h"
#include "common/ui/fonts.h"
#include "common/ui/twips.h"

namespace survey {

LauncherFlow::LauncherFlow(LauncherConfig config, LauncherCallbacks callbacks, MessageSink* sink)
    : config_(std::move(config)), callbacks_(std::move(callbacks)), sink_(sink) {
  SetUpApplication();
}

LauncherFlow::~LauncherFlow() {
  delete launcher_.data();
  delete chooser_.data();
  for (const QPointer<QWidget>& window : closed_windows_) delete window.data();
}

void LauncherFlow::ShowLauncher() {
  if (exit_code_) return;
  CloseLauncher();
  launcher_ = new CreditWindow(config_);
  app_display_name_ = config_.display_name;
  if (callbacks_.launcher_loaded) callbacks_.launcher_loaded(app_display_name_);
  connect(launcher_, &CreditWindow::FileButtonClicked, this, &LauncherFlow::OnFileButton);
  connect(launcher_, &CreditWindow::SettingsClicked, this, &LauncherFlow::OnSettingsButton);
  connect(launcher_, &CreditWindow::EndClicked, this, [this] { Finish(0); });
  connect(launcher_, &CreditWindow::ClosedByUser, this, [this] { Finish(0); });
  launcher_->adjustSize();
  CentreOnScreen(launcher_);
  launcher_->show();
  CentreOnScreen(launcher_);
  CloseChooser();
}

void LauncherFlow::ShowChooser() {
  if (exit_code_) return;
  CloseChooser();
  const WindowPlace place = callbacks_.chooser_place ? callbacks_.chooser_place() : WindowPlace{};
  const QString folder = start_folder_.isEmpty() ? QDir::currentPath() : start_folder_;
  chooser_ = new FileSelectWindow(config_, place, folder, drives_ ? *drives_ : ListDrives(folder));
  connect(chooser_, &FileSelectWindow::Confirmed, this, &LauncherFlow::OnConfirm);
  connect(chooser_, &FileSelectWindow::Cancelled, this, &LauncherFlow::OnCancel);
  connect(chooser_, &FileSelectWindow::ClosedByUser, this, [this] { Finish(0); });
  chooser_->show();
  CloseLauncher();
}

void LauncherFlow::Finish(int exit_code) {
  if (exit_code_) return;
  exit_code_ = exit_code;
  CloseLauncher();
  CloseChooser();
  if (loop_ != nullptr) loop_->exit(exit_code);
}

int LauncherFlow::Run() {
  if (exit_code_) return *exit_code_;
  QEventLoop loop;
  loop_ = &loop;
  const int code = loop.exec();
  loop_ = nullptr;
  return exit_code_.value_or(code);
}

void LauncherFlow::OnFileButton() {
  const bool open = callbacks_.file_button ? callbacks_.file_button() : true;
  if (open) ShowChooser();
}

void LauncherFlow::OnSettingsButton() {
  // Without a settings dialog to go to, the launcher stays.
  if (!callbacks_.open_settings) return;
  callbacks_.open_settings(*this);
  CloseLauncher();
}

bool LauncherFlow::StoreChooserPlace() {
  if (!callbacks_.store_chooser_place || chooser_ == nullptr) return true;
  const Status status = callbacks_.store_chooser_place(FrameTopLeftTwips(chooser_));
  if (status.ok()) return true;
  if (sink_ != nullptr)
    sink_->ShowMessage(SettingsNotSavedMessage(config_.settings_file), status.reason());
  return false;
}

void LauncherFlow::OnConfirm(const QString& source_path) {
  if (!StoreChooserPlace()) return;
  const int code =
      callbacks_.run_conversion ? callbacks_.run_conversion(source_path.toStdString()) : 0;
  Finish(code);
}

void LauncherFlow::OnCancel() {
  if (!StoreChooserPlace()) return;
  ShowLauncher();
}

void LauncherFlow::CloseLauncher() {
  if (launcher_ == nullptr) return;
  CreditWindow* window = launcher_;
  launcher_ = nullptr;
  window->disconnect(this);
  window->hide();
  window->deleteLater();
  closed_windows_.emplace_back(window);
}

void LauncherFlow::CloseChooser() {
  if (chooser_ == nullptr) return;
  FileSelectWindow* window = chooser_;
  chooser_ = nullptr;
  window->disconnect(this);
  window->hide();
  window->deleteLater();
  closed_windows_.emplace_back(window);
}

}  // namespace survey

// LauncherFlow: the Qt host of the launcher window and the file chooser.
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
    : sink_(sink), controller_(std::move(config), std::move(callbacks), this, sink) {
  SetUpApplication();
}

LauncherFlow::~LauncherFlow() {
  delete launcher_.data();
  delete chooser_.data();
  delete preview_.data();
  for (const QPointer<QWidget>& window : closed_windows_) delete window.data();
}

int LauncherFlow::Run() {
  if (const std::optional<int> code = controller_.exit_code()) return *code;
  QEventLoop loop;
  loop_ = &loop;
  const int code = loop.exec();
  loop_ = nullptr;
  return controller_.exit_code().value_or(code);
}

void LauncherFlow::ShowForm(const Form& form, std::optional<WindowPlace> place) {
  if (&form == config().launcher_form) {
    OpenLauncher();
  } else if (&form == config().chooser_form) {
    OpenChooser(place.value_or(WindowPlace{}));
  } else if (&form == config().preview_form) {
    OpenPreview(place.value_or(WindowPlace{}));
  }
}

void LauncherFlow::RefreshForm(const Form& form) {
  if (&form == config().preview_form && preview_ != nullptr) {
    preview_->area()->SetPicture(&controller_.preview());
  }
}

void LauncherFlow::RaiseForm(const Form& form) {
  if (QWidget* window = WindowOf(form)) {
    window->raise();
    window->activateWindow();
  }
}

void LauncherFlow::CloseForm(const Form& form) {
  if (&form == config().launcher_form) CloseLauncher();
  if (&form == config().chooser_form) CloseChooser();
  if (&form == config().preview_form) ClosePreview();
}

bool LauncherFlow::IsOpen(const Form& form) const { return WindowOf(form) != nullptr; }

WindowPlace LauncherFlow::PlaceOf(const Form& form) const {
  const QWidget* window = WindowOf(form);
  return window != nullptr ? FrameTopLeftTwips(window) : WindowPlace{};
}

void LauncherFlow::EndRun(int exit_code) {
  if (loop_ != nullptr) loop_->exit(exit_code);
}

QWidget* LauncherFlow::WindowOf(const Form& form) const {
  if (&form == config().launcher_form) return launcher_.data();
  if (&form == config().chooser_form) return chooser_.data();
  if (&form == config().preview_form) return preview_.data();
  return nullptr;
}

void LauncherFlow::OpenLauncher() {
  launcher_ = new CreditWindow(config());
  connect(launcher_, &CreditWindow::FileButtonClicked, this,
          [this] { controller_.FileButtonClicked(); });
  connect(launcher_, &CreditWindow::SettingsClicked, this,
          [this] { controller_.SettingsButtonClicked(); });
  connect(launcher_, &CreditWindow::EndClicked, this, [this] { controller_.Finish(0); });
  connect(launcher_, &CreditWindow::ClosedByUser, this, [this] { controller_.Finish(0); });
  connect(launcher_, &CreditWindow::FilesDropped, this, [this](const QStringList& paths) {
    std::vector<std::string> dropped;
    for (const QString& path : paths) dropped.push_back(path.toStdString());
    controller_.FilesDropped(dropped);
  });
  launcher_->adjustSize();
  CentreOnScreen(launcher_);
  launcher_->show();
  CentreOnScreen(launcher_);
}

void LauncherFlow::OpenChooser(WindowPlace place) {
  const QString folder = start_folder_.isEmpty() ? QDir::currentPath() : start_folder_;
  chooser_ = new FileSelectWindow(config(), place, folder, drives_ ? *drives_ : ListDrives(folder));
  connect(chooser_, &FileSelectWindow::Confirmed, this, [this](const QString& source_path) {
    controller_.ChooserConfirmed(source_path.toStdString());
  });
  connect(chooser_, &FileSelectWindow::Cancelled, this, [this] { controller_.ChooserCancelled(); });
  connect(chooser_, &FileSelectWindow::FileSelected, this, [this](const QString& source_path) {
    controller_.ChooserFileSelected(source_path.toStdString());
  });
  connect(chooser_, &FileSelectWindow::ClosedByUser, this, [this] { controller_.Finish(0); });
  chooser_->show();
}

void LauncherFlow::OpenPreview(WindowPlace place) {
  preview_ = new PreviewWindow(*config().preview_form);
  preview_->area()->SetPicture(&controller_.preview());
  connect(preview_, &PreviewWindow::ClosedByUser, this,
          [this] { controller_.PreviewClosedByUser(); });
  MoveFrameToTwips(preview_, place);
  preview_->show();
}

void LauncherFlow::ClosePreview() {
  if (preview_ == nullptr) return;
  PreviewWindow* window = preview_;
  preview_ = nullptr;
  window->disconnect(this);
  window->hide();
  window->deleteLater();
  closed_windows_.emplace_back(window);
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

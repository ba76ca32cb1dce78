// The windows of the settings editor together, and SetZobrin's start.
#include "zobrin/ui/settings_windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <string>
#include <utility>

#include "zobrin/forms/settings_editor.h"
#include "zobrin/zobrin_run.h"

namespace survey {
namespace {

// Asks the settings editor's questions in a modal box over the window that has the
// focus (the settings dialog, as a rule).
class MessageBoxQuestions : public SettingsQuestions {
 public:
  bool AskYesNo(std::string_view text) override {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(kKestranoDisplayName),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                    QMessageBox::NoButton, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("SettingsQuestion"));
    QAbstractButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
    // Keeping what was typed is the safe answer.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
  }
};

}  // namespace

ZobrinSettingsWindows::ZobrinSettingsWindows(SettingsEditor* editor, MessageSink* sink)
    : editor_(editor), sink_(sink) {
  if (editor_->questions() == nullptr) {
    box_questions_ = std::make_unique<MessageBoxQuestions>();
    editor_->set_questions(box_questions_.get());
  }
  // The folder chooser and the layer dialog change what the settings dialog shows.
  editor_->set_view_changed_callback([this] {
    if (settings_dialog_ != nullptr) settings_dialog_->ShowView();
  });
}

ZobrinSettingsWindows::~ZobrinSettingsWindows() {
  editor_->set_view_changed_callback(nullptr);
  if (box_questions_ != nullptr && editor_->questions() == box_questions_.get()) {
    editor_->set_questions(nullptr);
  }
  CloseAll();
  for (const QPointer<QWidget>& window : retired_) delete window.data();
}

Status ZobrinSettingsWindows::ShowSettingsDialog() {
  if (settings_dialog_ != nullptr && editor_->is_open()) {
    settings_dialog_->raise();
    settings_dialog_->activateWindow();
    return Status::Ok();
  }
  Retire(settings_dialog_);
  settings_dialog_ = nullptr;
  const Status status = editor_->Open();
  if (!status.ok()) {
    if (sink_ != nullptr) sink_->ShowMessage(kSettingsUnreadableMessage, status.reason());
    return status;
  }
  settings_dialog_ = new frmZobrin_Initialize(editor_);
  connect(settings_dialog_, &frmZobrin_Initialize::BrowseClicked, this,
          &ZobrinSettingsWindows::OnBrowse);
  connect(settings_dialog_, &frmZobrin_Initialize::LayerSetClicked, this,
          &ZobrinSettingsWindows::OnLayerSet);
  connect(settings_dialog_, &frmZobrin_Initialize::Finished, this,
          &ZobrinSettingsWindows::OnSettingsFinished);
  connect(settings_dialog_, &frmZobrin_Initialize::ClosedByUser, this,
          &ZobrinSettingsWindows::OnSettingsClosedByUser);
  settings_dialog_->show();
  return Status::Ok();
}

void ZobrinSettingsWindows::CloseAll() {
  Retire(settings_dialog_);
  Retire(layer_dialog_);
  Retire(folder_chooser_);
  settings_dialog_ = nullptr;
  layer_dialog_ = nullptr;
  folder_chooser_ = nullptr;
}

void ZobrinSettingsWindows::OnBrowse(int k) {
  if (folder_chooser_ != nullptr && editor_->folder_chooser_open()) {
    // Already open: only the target changes; the chooser keeps its folder.
    editor_->FolderChooserOpened(k, std::nullopt);
    folder_chooser_->raise();
    folder_chooser_->activateWindow();
    return;
  }
  Retire(folder_chooser_);
  const QString current = QDir::currentPath();
  folder_chooser_ =
      new frmZobrin_FolderSelect(editor_, drives_ ? *drives_ : ListDrives(current), current);
  std::optional<std::string> moved;
  if (folder_chooser_->load_move()) moved = folder_chooser_->load_move()->toStdString();
  const WindowPlace place = editor_->FolderChooserOpened(
      k, moved ? std::optional<std::string_view>(*moved) : std::nullopt);
  folder_chooser_->Place(place);
  auto close = [this] {
    Retire(folder_chooser_);
    folder_chooser_ = nullptr;
  };
  connect(folder_chooser_, &frmZobrin_FolderSelect::Finished, this, close);
  connect(folder_chooser_, &frmZobrin_FolderSelect::ClosedByUser, this, close);
  folder_chooser_->show();
}

void ZobrinSettingsWindows::OnLayerSet() {
  if (layer_dialog_ != nullptr && editor_->layer_dialog_open()) {
    // Already open: it keeps what it shows and only comes to the front.
    editor_->LayerDialogOpened();
    layer_dialog_->raise();
    layer_dialog_->activateWindow();
    return;
  }
  Retire(layer_dialog_);
  editor_->LayerDialogOpened();
  layer_dialog_ = new frmZobrin_LayerIni(editor_);
  connect(layer_dialog_, &frmZobrin_LayerIni::BackClicked, this,
          &ZobrinSettingsWindows::OnLayerBack);
  connect(layer_dialog_, &frmZobrin_LayerIni::ClosedByUser, this, [this] {
    Retire(layer_dialog_);
    layer_dialog_ = nullptr;
  });
  layer_dialog_->show();
}

void ZobrinSettingsWindows::OnLayerBack(bool reopen_settings) {
  if (reopen_settings || settings_dialog_ == nullptr) {
    (void)ShowSettingsDialog();
  } else {
    settings_dialog_->raise();
    settings_dialog_->activateWindow();
  }
  Retire(layer_dialog_);
  layer_dialog_ = nullptr;
}

void ZobrinSettingsWindows::OnSettingsFinished() {
  Retire(settings_dialog_);
  settings_dialog_ = nullptr;
  if (after_close_) after_close_();
}

void ZobrinSettingsWindows::OnSettingsClosedByUser() {
  CloseAll();
  if (closed_by_user_) closed_by_user_();
}

void ZobrinSettingsWindows::Retire(QWidget* window) {
  if (window == nullptr) return;
  window->disconnect(this);
  window->hide();
  window->deleteLater();
  retired_.emplace_back(window);
}

int RunSetZobrin(SettingsEditor* editor, MessageSink* sink, SettingsContinuation then) {
  ZobrinSettingsWindows windows(editor, sink);
  QEventLoop loop;
  bool go_on = false;
  windows.set_after_close([&] {
    go_on = static_cast<bool>(then);
    if (!go_on) windows.CloseAll();
    loop.exit(kExitSuccess);
  });
  windows.set_closed_by_user([&loop] { loop.exit(kExitSuccess); });
  if (!windows.ShowSettingsDialog().ok()) return kExitNotStarted;
  const int code = loop.exec();
  windows.set_after_close(nullptr);
  windows.set_closed_by_user(nullptr);
  return go_on ? then(windows) : code;
}

}  // namespace survey

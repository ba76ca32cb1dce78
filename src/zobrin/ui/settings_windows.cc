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

#include "common/ui/twips.h"
#include "zobrin/forms/settings_editor.h"
#include "zobrin/forms/zobrin_forms.h"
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
    : editor_(editor), sink_(sink), flow_(editor, this, sink) {
  if (editor_->questions() == nullptr) {
    box_questions_ = std::make_unique<MessageBoxQuestions>();
    editor_->set_questions(box_questions_.get());
  }
}

ZobrinSettingsWindows::~ZobrinSettingsWindows() {
  if (box_questions_ != nullptr && editor_->questions() == box_questions_.get()) {
    editor_->set_questions(nullptr);
  }
  CloseAll();
  for (const QPointer<QWidget>& window : retired_) delete window.data();
}

QWidget* ZobrinSettingsWindows::WindowOf(const Form& form) const {
  if (&form == &ZobrinSettingsForm()) return settings_dialog_.data();
  if (&form == &ZobrinLayerForm()) return layer_dialog_.data();
  if (&form == &ZobrinFolderForm()) return folder_chooser_.data();
  return nullptr;
}

void ZobrinSettingsWindows::LoadForm(const Form& form) {
  if (&form != &ZobrinFolderForm()) return;
  const QString current = QDir::currentPath();
  folder_chooser_ =
      new frmZobrin_FolderSelect(editor_, drives_ ? *drives_ : ListDrives(current), current);
}

std::optional<std::string> ZobrinSettingsWindows::FolderChooserLoadMove() const {
  if (folder_chooser_ == nullptr || !folder_chooser_->load_move()) return std::nullopt;
  return folder_chooser_->load_move()->toStdString();
}

void ZobrinSettingsWindows::ShowForm(const Form& form, std::optional<WindowPlace> place) {
  if (&form == &ZobrinSettingsForm()) {
    settings_dialog_ = new frmZobrin_Initialize(editor_);
    connect(settings_dialog_, &frmZobrin_Initialize::BrowseClicked, this,
            [this](int k) { flow_.BrowseClicked(k); });
    connect(settings_dialog_, &frmZobrin_Initialize::LayerSetClicked, this,
            [this] { flow_.LayerSetClicked(); });
    connect(settings_dialog_, &frmZobrin_Initialize::Finished, this,
            [this] { flow_.SettingsFinished(); });
    connect(settings_dialog_, &frmZobrin_Initialize::ClosedByUser, this,
            [this] { flow_.SettingsClosedByUser(); });
  } else if (&form == &ZobrinLayerForm()) {
    layer_dialog_ = new frmZobrin_LayerIni(editor_);
    connect(layer_dialog_, &frmZobrin_LayerIni::BackClicked, this,
            [this](bool reopen_settings) { flow_.LayerBackClicked(reopen_settings); });
    connect(layer_dialog_, &frmZobrin_LayerIni::ClosedByUser, this,
            [this] { flow_.LayerDialogClosed(); });
  } else if (&form == &ZobrinFolderForm()) {
    if (folder_chooser_ == nullptr) LoadForm(form);
    connect(folder_chooser_, &frmZobrin_FolderSelect::Finished, this,
            [this] { flow_.FolderChooserClosed(); });
    connect(folder_chooser_, &frmZobrin_FolderSelect::ClosedByUser, this,
            [this] { flow_.FolderChooserClosed(); });
  }
  QWidget* window = WindowOf(form);
  if (window == nullptr) return;
  if (place) MoveFrameToTwips(window, *place);
  window->show();
}

void ZobrinSettingsWindows::RaiseForm(const Form& form) {
  if (QWidget* window = WindowOf(form)) {
    window->raise();
    window->activateWindow();
  }
}

void ZobrinSettingsWindows::CloseForm(const Form& form) {
  Retire(WindowOf(form));
  if (&form == &ZobrinSettingsForm()) settings_dialog_ = nullptr;
  if (&form == &ZobrinLayerForm()) layer_dialog_ = nullptr;
  if (&form == &ZobrinFolderForm()) folder_chooser_ = nullptr;
}

bool ZobrinSettingsWindows::IsOpen(const Form& form) const { return WindowOf(form) != nullptr; }

WindowPlace ZobrinSettingsWindows::PlaceOf(const Form& form) const {
  const QWidget* window = WindowOf(form);
  return window != nullptr ? FrameTopLeftTwips(window) : WindowPlace{};
}

// The settings windows end no run of their own: RunSetZobrin and the launcher do.
void ZobrinSettingsWindows::EndRun(int /*exit_code*/) {}

void ZobrinSettingsWindows::RefreshForm(const Form& form) {
  if (&form == &ZobrinSettingsForm() && settings_dialog_ != nullptr) settings_dialog_->ShowView();
  if (&form == &ZobrinLayerForm() && layer_dialog_ != nullptr) layer_dialog_->ShowView();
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

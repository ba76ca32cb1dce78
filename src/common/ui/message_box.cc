// Message boxes of the programs, shown with Qt.
#include "common/ui/message_box.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QString>
#include <utility>

#include "common/ui/fonts.h"

namespace survey {
namespace {

// Platforms that show nothing a user could see.
bool IsInvisiblePlatform(std::string_view name) {
  return name == "offscreen" || name == "minimal" || name == "minimalegl";
}

// Drops the toolkit's notes while it starts: a display that cannot be reached is
// expected there and ends in the "offscreen" fallback.
void DropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

MessageBoxSink::MessageBoxSink(std::string title) : title_(std::move(title)) {}

MessageBoxSink::~MessageBoxSink() = default;

QApplication* MessageBoxSink::Application() {
  if (QCoreApplication::instance() != nullptr) {
    return qobject_cast<QApplication*>(QCoreApplication::instance());
  }
  std::optional<std::string> platform = MessageBoxPlatform();
  if (!platform && show_without_display_) platform = "offscreen";
  if (!platform) return nullptr;
  // The program's own arguments are not passed on: a file name must never be taken
  // for an option of the toolkit.
  args_ = {title_};
  if (!platform->empty()) {
    args_.push_back("-platform");
    args_.push_back(*platform);
  }
  argv_.clear();
  for (std::string& arg : args_) argv_.push_back(arg.data());
  argv_.push_back(nullptr);
  argc_ = static_cast<int>(args_.size());
  const QtMessageHandler previous = qInstallMessageHandler(DropMessage);
  app_ = std::make_unique<QApplication>(argc_, argv_.data());
  qInstallMessageHandler(previous);
  SetUpApplication();
  return app_.get();
}

void MessageBoxSink::ShowMessage(std::string_view text, std::string_view detail) {
  QApplication* app = Application();
  if (app == nullptr) return;
  if (!show_without_display_ &&
      IsInvisiblePlatform(QGuiApplication::platformName().toStdString())) {
    return;
  }
  QMessageBox box(detail.empty() ? QMessageBox::Information : QMessageBox::Warning,
                  FromUtf8(title_), FromUtf8(text), QMessageBox::Ok);
  if (!detail.empty()) box.setDetailedText(FromUtf8(detail));
  // Short texts such as "変換成功！！" would give a box too narrow for its own title.
  box.setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { min-width: 220px; }"));
  box.exec();
}

}  // namespace survey

// Message boxes of the programs, shown with Qt.
#include "common/ui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <utility>

#include "common/ui/fonts.h"
#include "common/ui/lazy_application.h"

namespace survey {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

MessageBoxSink::MessageBoxSink(std::string title) : title_(std::move(title)) {}

MessageBoxSink::~MessageBoxSink() = default;

QApplication* MessageBoxSink::Application() {
  if (QCoreApplication::instance() == nullptr &&
      application_.Create(title_, show_without_display_) == nullptr) {
    return nullptr;
  }
  // Once per application: the toolkit's own texts (the detail button) in Japanese.
  SetUpApplication();
  return qobject_cast<QApplication*>(QCoreApplication::instance());
}

void MessageBoxSink::ShowMessage(std::string_view text, std::string_view detail) {
  QApplication* app = Application();
  if (app == nullptr) return;
  if (!show_without_display_ && OnInvisiblePlatform()) return;
  QMessageBox box(detail.empty() ? QMessageBox::Information : QMessageBox::Warning,
                  FromUtf8(title_), FromUtf8(text), QMessageBox::Ok);
  if (!detail.empty()) box.setDetailedText(FromUtf8(detail));
  // Short texts such as "変換成功！！" would give a box too narrow for its own title.
  box.setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { min-width: 220px; }"));
  box.exec();
}

}  // namespace survey

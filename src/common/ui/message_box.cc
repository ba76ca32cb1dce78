// Message boxes of the programs, shown with Qt.
#include "common/ui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <algorithm>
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
  // Short texts such as "変換成功！！" would give a box too narrow for its own title;
  // the box does not measure a line of Japanese text by itself, so each line's width is
  // given (as the label shows it, once styled).
  box.setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { min-width: 220px; }"));
  box.ensurePolished();
  if (QLabel* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    label->ensurePolished();
    const QFontMetrics metrics(label->font());
    int widest = 220;
    for (const QString& line : label->text().split(QLatin1Char('\n'))) {
      widest = std::max(widest, metrics.horizontalAdvance(line) + 8);
    }
    box.setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { min-width: %1px; }").arg(widest));
  }
  box.exec();
}

bool QuestionBox::AskYesNo(std::string_view text) {
  QMessageBox box(QMessageBox::Question, QString::fromStdString(title_),
                  QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                  QMessageBox::NoButton, QApplication::activeWindow());
  box.setObjectName(QStringLiteral("Question"));
  QAbstractButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

}  // namespace survey

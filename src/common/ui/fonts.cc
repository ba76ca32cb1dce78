// Fonts of the windows and the application set-up.
#include "common/ui/fonts.h"

#include <QApplication>
#include <QStyleFactory>

#include "common/ui/lazy_application.h"

namespace survey {
namespace {

// Marks the application as set up, so that SetUpApplication runs its work once.
constexpr char kSetUpProperty[] = "survey_ui_set_up";

}  // namespace

QString GothicFamily() { return QStringLiteral("ＭＳ ゴシック"); }

QFont GothicFont(double point_size, bool bold, bool italic) {
  QFont font(GothicFamily());
  font.setPointSizeF(point_size);
  font.setBold(bold);
  font.setItalic(italic);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

QStringList GothicSubstitutes() {
  return {QStringLiteral("MS Gothic"),        QStringLiteral("IPAGothic"),
          QStringLiteral("IPAexGothic"),      QStringLiteral("Noto Sans Mono CJK JP"),
          QStringLiteral("Noto Sans CJK JP"), QStringLiteral("TakaoGothic"),
          QStringLiteral("VL Gothic"),        QStringLiteral("Osaka")};
}

void InstallFontSubstitution() {
  // Families already in the list are not added again.
  QFont::insertSubstitutions(GothicFamily(), GothicSubstitutes());
}

void SetUpApplication() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || app->property(kSetUpProperty).toBool()) return;
  app->setProperty(kSetUpProperty, true);
  InstallFontSubstitution();
  InstallJapaneseTexts(app);
  if (qobject_cast<QApplication*>(app) == nullptr) return;
#ifndef Q_OS_WIN
  // The same plain look everywhere but on Windows, whose own style fits best there.
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) {
    QApplication::setStyle(style);
  }
#endif
  QApplication::setFont(GothicFont(9));
}

}  // namespace survey

// The application object created only when a window or a message box is shown.
#include "common/ui/lazy_application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>
#include <optional>
#include <utility>

#include "common/window_module.h"  // MessageBoxPlatform

namespace survey {
namespace {

// Drops the toolkit's notes while it starts: a display that cannot be reached is
// expected there and ends in the "offscreen" fallback, which the callers report.
void DropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

// The toolkit texts the windows show, worded as Qt's Japanese translation words them.
class FallbackJapaneseTranslator : public QTranslator {
 public:
  // Each row is context, source text and Japanese text; the first two together form the lookup
  // key.
  FallbackJapaneseTranslator() {
    const char* const texts[][3] = {
        {"QMessageBox", "Show Details...", "詳細を表示..."},
        {"QMessageBox", "Hide Details...", "詳細を隠す..."},
        {"QPlatformTheme", "OK", "OK"},
        {"QPlatformTheme", "Cancel", "キャンセル"},
        {"QPlatformTheme", "Close", "閉じる"},
        {"QPlatformTheme", "&Yes", "はい(&Y)"},
        {"QPlatformTheme", "&No", "いいえ(&N)"},
        {"QLineEdit", "&Undo", "元に戻す(&U)"},
        {"QLineEdit", "&Redo", "やり直す(&R)"},
        {"QLineEdit", "Cu&t", "切り取り(&T)"},
        {"QLineEdit", "&Copy", "コピー(&C)"},
        {"QLineEdit", "&Paste", "貼り付け(&P)"},
        {"QLineEdit", "Delete", "削除"},
        {"QLineEdit", "Select All", "すべてを選択"},
        {"QWidgetTextControl", "&Undo", "元に戻す(&U)"},
        {"QWidgetTextControl", "&Redo", "やり直す(&R)"},
        {"QWidgetTextControl", "Cu&t", "切り取り(&T)"},
        {"QWidgetTextControl", "&Copy", "コピー(&C)"},
        {"QWidgetTextControl", "&Paste", "貼り付け(&P)"},
        {"QWidgetTextControl", "Delete", "削除"},
        {"QWidgetTextControl", "Select All", "すべてを選択"},
        {"QWidgetTextControl", "Copy &Link Location", "リンクの場所をコピー(&L)"},
    };
    for (const auto& text : texts) {
      texts_.insert(Key(text[0], text[1]), QString::fromUtf8(text[2]));
    }
  }

  // Disambiguation and plural count are ignored. A null context or source, or a pair not in the
  // table, yields an empty string, and Qt then keeps the source text.
  QString translate(const char* context, const char* source_text, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (context == nullptr || source_text == nullptr) return QString();
    return texts_.value(Key(context, source_text));
  }

  // Reports content unconditionally, since this translator loads no file that could fill it.
  bool isEmpty() const override { return false; }

 private:
  // The unit separator between the parts keeps pairs such as ("AB", "C") and ("A", "BC") from
  // sharing a key.
  static QString Key(const char* context, const char* source_text) {
    return QString::fromUtf8(context) + QChar(u'\x1f') + QString::fromUtf8(source_text);
  }

  QHash<QString, QString> texts_;
};

}  // namespace

bool InstallJapaneseTexts(QCoreApplication* app) {
  // With no application nothing is installed and the result is false.
  if (app == nullptr) return false;
  // Parented to app, so it is deleted with the application unless deleted here first.
  auto* translator = new QTranslator(app);
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  // Qt's own translations folder is tried before the "translations" folder beside the program, and
  // the first file that loads wins.
  for (const QString& folder :
       {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
    if (translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(translator);
      return true;
    }
  }
  // Nothing loaded, so the unused translator is deleted and the fallback is installed under app
  // instead. The result is still false even though the texts are now Japanese.
  delete translator;
  QTranslator* fallback = MakeFallbackJapaneseTranslator().release();
  fallback->setParent(app);
  QCoreApplication::installTranslator(fallback);
  return false;
}

std::unique_ptr<QTranslator> MakeFallbackJapaneseTranslator() {
  return std::make_unique<FallbackJapaneseTranslator>();
}

LazyApplication::LazyApplication() = default;

LazyApplication::~LazyApplication() = default;

QApplication* LazyApplication::Create(std::string name, bool offscreen_without_display) {
  // No value means no reachable display. An empty value means the default platform, so no
  // -platform argument is added.
  std::optional<std::string> platform = MessageBoxPlatform();
  if (!platform && offscreen_without_display) platform = "offscreen";
  if (!platform) return nullptr;
  // argv_ points into the strings of args_, so args_ must stay unchanged while app_ lives. The
  // list ends with a null pointer that argc_ does not count.
  args_ = {std::move(name)};
  if (!platform->empty()) {
    args_.push_back("-platform");
    args_.push_back(*platform);
  }
  argv_.clear();
  for (std::string& arg : args_) argv_.push_back(arg.data());
  argv_.push_back(nullptr);
  argc_ = static_cast<int>(args_.size());
  // Messages are dropped only while the constructor runs; the previous handler is restored right
  // after.
  const QtMessageHandler previous = qInstallMessageHandler(DropMessage);
  app_ = std::make_unique<QApplication>(argc_, argv_.data());
  qInstallMessageHandler(previous);
  return app_.get();
}

// Judged by the platform name of the running application, so it should be called only once one
// exists.
bool OnInvisiblePlatform() {
  const QString name = QGuiApplication::platformName();
  return name == QLatin1String("offscreen") || name == QLatin1String("minimal") ||
         name == QLatin1String("minimalegl");
}

}  // namespace survey

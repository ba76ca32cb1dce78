// The application object created only when a window or a message box is shown.
#include "common/ui/lazy_application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QString>
#include <optional>
#include <utility>

#include "common/window_module.h"  // MessageBoxPlatform

namespace survey {
namespace {

// Drops the toolkit's notes while it starts: a display that cannot be reached is
// expected there and ends in the "offscreen" fallback, which the callers report.
void DropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

LazyApplication::LazyApplication() = default;

LazyApplication::~LazyApplication() = default;

QApplication* LazyApplication::Create(std::string name, bool offscreen_without_display) {
  std::optional<std::string> platform = MessageBoxPlatform();
  if (!platform && offscreen_without_display) platform = "offscreen";
  if (!platform) return nullptr;
  args_ = {std::move(name)};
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
  return app_.get();
}

bool OnInvisiblePlatform() {
  const QString name = QGuiApplication::platformName();
  return name == QLatin1String("offscreen") || name == QLatin1String("minimal") ||
         name == QLatin1String("minimalegl");
}

}  // namespace survey

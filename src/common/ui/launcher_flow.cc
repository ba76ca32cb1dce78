// LauncherFlow: the Qt front end's run of the launcher window and the file chooser.
#include "common/ui/launcher_flow.h"

#include <QDir>
#include <QEventLoop>
#include <memory>
#include <utility>

#include "common/forms/launcher_bindings.h"
#include "common/ui/fonts.h"
#include "common/ui/form_builder.h"

namespace survey {
namespace {

// The preview's drawing area, painted by Qt.
class QtPreviewPainter : public PreviewPainter {
 public:
  // Holds the area without owning it, so the area must outlive the painter.
  explicit QtPreviewPainter(PreviewArea* area) : area_(area) {}
  void Paint(const PreviewPicture* picture) override { area_->SetPicture(picture); }

 private:
  PreviewArea* area_;
};

}  // namespace

// controller_ is handed &host_ here; it is safe only because host_ is declared, and so
// constructed, before controller_.
LauncherFlow::LauncherFlow(LauncherConfig config, LauncherCallbacks callbacks, MessageSink* sink)
    : sink_(sink), controller_(std::move(config), std::move(callbacks), &host_, sink) {
  SetUpApplication();
  // Exits the loop only while Run is inside exec. An EndRun outside Run does nothing here, and Run
  // reads the controller's exit code first instead.
  host_.set_end_run([this](int exit_code) {
    if (loop_ != nullptr) loop_->exit(exit_code);
  });
  LauncherToolkit toolkit;
  // Runs each time a chooser window is bound, so the start folder and drives are read at that
  // moment. An empty start folder means the working directory, and without set_drives the drives
  // are listed from that folder.
  toolkit.chooser = [this](FormControls& controls, LauncherController* launcher) {
    const QString folder = start_folder_.isEmpty() ? QDir::currentPath() : start_folder_;
    return std::make_unique<QtFileChooserBinding>(
        controls, launcher, QString::fromStdString(this->config().file_pattern), folder,
        drives_ ? *drives_ : ListDrives(folder));
  };
  toolkit.preview_painter = [](FormControls& controls) {
    return std::make_unique<QtPreviewPainter>(
        FormControlOf<PreviewArea>(QtControlsOf(controls).window(), "picPreview"));
  };
  host_.AddBinders(LauncherBinders(&controller_, std::move(toolkit)));
}

// Closes the windows while host_ and controller_ still exist; the members are destroyed only after
// this body.
LauncherFlow::~LauncherFlow() { host_.CloseAll(); }

int LauncherFlow::Run() {
  // A flow already ended, for example by Finish before Run, returns its code without entering a
  // loop.
  if (const std::optional<int> code = controller_.exit_code()) return *code;
  QEventLoop loop;
  loop_ = &loop;
  // loop_ points at this local only during exec and is cleared right after, so a later EndRun
  // never reaches a destroyed loop.
  const int code = loop.exec();
  loop_ = nullptr;
  // The controller's code wins. The loop's own result, such as 0 after QCoreApplication::quit, is
  // used only when the controller has none.
  return controller_.exit_code().value_or(code);
}

QWidget* LauncherFlow::preview() const {
  // Null both when the program has no preview form and when its window is closed.
  return config().preview_form != nullptr ? host_.WindowOf(*config().preview_form) : nullptr;
}

QtFileChooserBinding* LauncherFlow::chooser_binding() const {
  // The cast relies on the chooser's binding being the QtFileChooserBinding that the constructor's
  // toolkit.chooser creates.
  return static_cast<QtFileChooserBinding*>(host_.BindingOf(*config().chooser_form));
}

PreviewArea* LauncherFlow::preview_area() const {
  QWidget* window = preview();
  return window != nullptr ? FormControlOf<PreviewArea>(window, "picPreview") : nullptr;
}

}  // namespace survey

// The Qt front end's driver of the launcher windows.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <memory>
#include <utility>

#include "common/ui/launcher_flow.h"
#include "common/ui/twips.h"
#include "common_ui/launcher_windows_driver.h"
#include "common_ui/ui_test_support.h"

namespace survey::testing {
namespace {

QString Q(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

class QtLauncherWindowsDriver : public LauncherWindowsDriver {
 public:
  // Each Open replaces any earlier flow. The start folder is set on the new flow before anything
  // is shown, so the chooser opens there.
  void Open(LauncherConfig config, LauncherCallbacks callbacks, MessageSink* sink,
            const std::string& start_folder) override {
    flow_ = std::make_unique<LauncherFlow>(std::move(config), std::move(callbacks), sink);
    flow_->set_start_folder(QString::fromStdString(start_folder));
  }
  // The flow is released before DeleteClosedWindows runs, so the next test starts with no flow and
  // no leftover windows.
  void Reset() override {
    flow_.reset();
    DeleteClosedWindows();
  }

  void ShowLauncher() override { flow_->ShowLauncher(); }
  void ShowChooser() override { flow_->ShowChooser(); }
  // Run, ExitCode, AppDisplayName, ShowLauncher and ShowChooser dereference flow_ directly, so
  // each requires an earlier Open.
  int Run() override { return flow_->Run(); }
  std::optional<int> ExitCode() const override { return flow_->exit_code(); }
  std::string AppDisplayName() const override { return flow_->app_display_name(); }

  const void* Window(const Form& form) const override { return WindowOf(form); }
  bool Visible(const Form& form) const override {
    QWidget* window = WindowOf(form);
    return window != nullptr && window->isVisible();
  }
  // Only line edits and buttons yield text. Any other widget, or a name that matches no child,
  // gives an empty string.
  std::string Text(const Form& form, std::string_view name) const override {
    QWidget* control = Control(form, name);
    if (auto* box = qobject_cast<QLineEdit*>(control)) return box->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text().toStdString();
    return {};
  }
  std::string Tip(const Form& form, std::string_view name) const override {
    QWidget* control = Control(form, name);
    return control != nullptr ? control->toolTip().toStdString() : std::string();
  }
  // A name that does not resolve to a button is ignored, so a misspelled control name makes the
  // click do nothing instead of failing.
  void Click(const Form& form, std::string_view name) override {
    if (auto* button = qobject_cast<QAbstractButton*>(Control(form, name))) {
      testing::Click(button);
    }
  }
  // close() can run the window's own close handling. Settle then processes what that queued and
  // deletes the windows it closed.
  void CloseBox(const Form& form) override {
    if (QWidget* window = WindowOf(form)) window->close();
    Settle();
  }
  // A closed window reads as a default-constructed WindowPlace, not as a failure.
  WindowPlace PlaceOf(const Form& form) const override {
    QWidget* window = WindowOf(form);
    return window != nullptr ? FrameTopLeftTwips(window) : WindowPlace{};
  }
  void MoveTo(const Form& form, int left, int top) override {
    // Twips are converted to pixels before moving, so a place read back afterwards can differ by
    // rounding. The shared tests allow kPixelTwips for this.
    if (QWidget* window = WindowOf(form)) window->move(TwipsToPixels(left), TwipsToPixels(top));
  }
  void DropFiles(const std::vector<std::string>& paths) override {
    QStringList list;
    for (const std::string& path : paths) list.push_back(QString::fromStdString(path));
    testing::DropFiles(flow_->launcher(), list);
  }

  // With no chooser open the list is empty; otherwise the names come in the file list's own order.
  std::vector<std::string> Files() const override {
    std::vector<std::string> names;
    if (QtFileChooserBinding* chooser = flow_->chooser_binding()) {
      for (const QString& name : chooser->file_list()->Names()) names.push_back(name.toStdString());
    }
    return names;
  }
  std::string Folder() const override {
    QtFileChooserBinding* chooser = flow_->chooser_binding();
    return chooser != nullptr ? chooser->folder_list()->folder().toStdString() : std::string();
  }
  std::string SourcePath() const override {
    QtFileChooserBinding* chooser = flow_->chooser_binding();
    return chooser != nullptr ? chooser->source_path() : std::string();
  }
  // The item is looked up before it is clicked, so a missing name returns false instead of
  // clicking nothing.
  bool ChooseFile(std::string_view name) override {
    QtFileChooserBinding* chooser = flow_->chooser_binding();
    if (chooser == nullptr || FindItem(chooser->file_list(), Q(name)) == nullptr) return false;
    ClickItem(chooser->file_list(), Q(name));
    return true;
  }
  bool DoubleClickFile(std::string_view name) override {
    QtFileChooserBinding* chooser = flow_->chooser_binding();
    if (chooser == nullptr || FindItem(chooser->file_list(), Q(name)) == nullptr) return false;
    DoubleClickItem(chooser->file_list(), Q(name));
    return true;
  }
  // Folders are tree items in the folder list, and a double-click is what opens one.
  bool OpenFolder(std::string_view name) override {
    QtFileChooserBinding* chooser = flow_->chooser_binding();
    if (chooser == nullptr || FindTreeItem(chooser->folder_list(), Q(name)) == nullptr) {
      return false;
    }
    DoubleClickTreeItem(chooser->folder_list(), Q(name));
    return true;
  }

  // The lines come from the area's computed Layout, so they are the text the preview would paint.
  std::vector<std::string> PreviewLines() const override {
    PreviewArea* area = flow_->preview_area();
    return area != nullptr ? area->Layout().text_lines : std::vector<std::string>{};
  }

  void Settle() override {
    QApplication::processEvents();
    DeleteClosedWindows();
  }

 private:
  // Forms are matched by address against the pointers in the flow's config. Any form that is
  // neither the launcher nor the chooser maps to the preview window. With no flow, every form maps
  // to null.
  QWidget* WindowOf(const Form& form) const {
    if (flow_ == nullptr) return nullptr;
    if (&form == flow_->config().launcher_form) return flow_->launcher();
    if (&form == flow_->config().chooser_form) return flow_->chooser();
    return flow_->preview();
  }
  // findChild searches all descendants for a widget whose object name equals `name`, so controls
  // inside nested layouts are found too.
  QWidget* Control(const Form& form, std::string_view name) const {
    QWidget* window = WindowOf(form);
    return window == nullptr ? nullptr : window->findChild<QWidget*>(Q(name));
  }

  std::unique_ptr<LauncherFlow> flow_;
};

}  // namespace

// The returned driver has no flow until Open is called on it.
std::unique_ptr<LauncherWindowsDriver> MakeLauncherWindowsDriver() {
  return std::make_unique<QtLauncherWindowsDriver>();
}

}  // namespace survey::testing

// The preview window beside the file chooser.
#include "common/ui/preview_window.h"

#include <QCloseEvent>

#include "common/ui/form_builder.h"

namespace survey {

PreviewWindow::PreviewWindow(const Form& form, QWidget* parent)
    : QWidget(parent, FixedDialogFlags()) {
  BuildForm(form, this);
  // When the window is shown, the window that had focus keeps it.
  setAttribute(Qt::WA_ShowWithoutActivating);
  area_ = FormControlOf<PreviewArea>(this, "picPreview");
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
  // Accepting lets the window close. The signal tells the owner the user closed it.
  event->accept();
  emit ClosedByUser();
}

}  // namespace survey

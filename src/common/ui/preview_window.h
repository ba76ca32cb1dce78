// The preview beside the file chooser (frmZobrin_Preview, frmVantor_Preview): its
// drawing area paints the PreviewLayout of the chosen file; LauncherController decides
// what it shows.
#ifndef SURVEY_COMMON_UI_PREVIEW_WINDOW_H_
#define SURVEY_COMMON_UI_PREVIEW_WINDOW_H_

#include <QColor>
#include <QWidget>

#include "common/forms/form.h"
#include "common/preview/preview.h"
#include "common/ui/preview_area.h"

class QCloseEvent;

namespace survey {

class PreviewWindow : public QWidget {
  Q_OBJECT

 public:
  // Builds the window from `form`; it is not shown yet and takes no focus when shown.
  explicit PreviewWindow(const Form& form, QWidget* parent = nullptr);

  PreviewArea* area() const { return area_; }

 signals:
  void ClosedByUser();  // the window's close box

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  PreviewArea* area_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_UI_PREVIEW_WINDOW_H_

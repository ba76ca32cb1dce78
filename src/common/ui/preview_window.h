// The preview beside the file chooser (frmZobrin_Preview, frmVantor_Preview): its
// drawing area paints the PreviewLayout of the chosen file; LauncherController decides
// what it shows.
#ifndef SURVEY_COMMON_UI_PREVIEW_WINDOW_H_
#define SURVEY_COMMON_UI_PREVIEW_WINDOW_H_

#include <QColor>
#include <QWidget>

#include "common/forms/form.h"
#include "common/preview/preview.h"

class QCloseEvent;
class QPaintEvent;

namespace survey {

// The drawing area of a ControlKind::kPreviewArea control.
class PreviewArea : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewArea(QWidget* parent = nullptr);

  // Paints `picture` from now on; null: nothing. The picture must outlive its use here.
  void SetPicture(const PreviewPicture* picture);
  const PreviewPicture* picture() const { return picture_; }
  // The layout of the picture in the area as it is painted.
  PreviewLayout Layout() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const PreviewPicture* picture_ = nullptr;
};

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

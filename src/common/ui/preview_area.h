// The drawing area of the choosers' previews: paints the PreviewLayout of a picture. The
// form builder makes one for each ControlKind::kPreviewArea control.
#ifndef SURVEY_COMMON_UI_PREVIEW_AREA_H_
#define SURVEY_COMMON_UI_PREVIEW_AREA_H_

#include <QWidget>

#include "common/preview/preview.h"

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

}  // namespace survey

#endif  // SURVEY_COMMON_UI_PREVIEW_AREA_H_

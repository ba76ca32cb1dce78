// The programs' pictures and window icons, drawn from the SVG files built into the
// program, and a picture box that shows one stretched to its size.
#ifndef SURVEY_COMMON_UI_PICTURES_H_
#define SURVEY_COMMON_UI_PICTURES_H_

#include <QIcon>
#include <QString>
#include <QWidget>

class QSvgRenderer;

namespace survey {

// Makes the pictures built into this library reachable by their resource paths.
// Safe to call more than once.
void InitPictureResources();

// A window icon drawn from the SVG at `resource` in the usual icon sizes; an empty
// icon when the picture cannot be read.
QIcon SvgIcon(const QString& resource);

// A picture box: draws one SVG picture stretched to the whole widget.
class PictureBox : public QWidget {
  Q_OBJECT

 public:
  PictureBox(const QString& resource, QWidget* parent);

  // True when the picture was read and can be drawn.
  bool HasPicture() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSvgRenderer* renderer_;
};

}  // namespace survey

#endif  // SURVEY_COMMON_UI_PICTURES_H_

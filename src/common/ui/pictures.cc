// The programs' pictures, window icons and the picture box.
#include "common/ui/pictures.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// Resources of a static library are registered by name from the global namespace.
static void InitCommonUiResources() { Q_INIT_RESOURCE(common_ui); }

namespace survey {

void InitPictureResources() { InitCommonUiResources(); }

QIcon SvgIcon(const QString& resource) {
  InitPictureResources();
  QSvgRenderer renderer(resource);
  QIcon icon;
  if (!renderer.isValid()) return icon;
  for (int size : {16, 24, 32, 48, 64}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

PictureBox::PictureBox(const QString& resource, QWidget* parent)
    : QWidget(parent), renderer_(nullptr) {
  InitPictureResources();
  renderer_ = new QSvgRenderer(resource, this);
}

bool PictureBox::HasPicture() const { return renderer_->isValid(); }

void PictureBox::paintEvent(QPaintEvent* /*event*/) {
  if (!renderer_->isValid()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer_->render(&painter, QRectF(rect()));
}

}  // namespace survey

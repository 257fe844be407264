/*
 * Keeps a pixmap copy of the picture and paints it fitted to the widget. A null picture counts as
 * clear(), after which nothing is painted.
 */
#include "ui/photo_preview.h"

#include "ui/bitmap_image.h"

#include <QPainter>

namespace ardix::ui {

PhotoPreview::PhotoPreview(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void PhotoPreview::setPicture(const reports::Bitmap& picture)
{
    if (picture.isNull()) {
        clear();
        return;
    }
    picture_ = QPixmap::fromImage(imageOf(picture));
    update();
}

void PhotoPreview::clear()
{
    if (picture_.isNull())
        return;
    picture_ = QPixmap();
    update();
}

void PhotoPreview::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    // A 400 x 300 picture in a 200 x 200 widget becomes 200 x 150, and centring leaves 25 pixels
    // above and below.
    QRect target(QPoint(), picture_.size().scaled(size(), Qt::KeepAspectRatio));
    target.moveCenter(rect().center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture_);
}

} // namespace ardix::ui

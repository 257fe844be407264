/*
 * Renders one SVG resource afresh for each icon size, rather than scaling a single bitmap.
 */
#include "app/app_icon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace ardix {

QIcon appIcon()
{
    QSvgRenderer picture(QStringLiteral(":/ardix/ardix.svg"));
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        picture.render(&painter);
        // The painter must finish with the image before it is converted.
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace ardix

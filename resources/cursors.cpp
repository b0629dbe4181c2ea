/*
 * Renders a cursor from the SVG resource of its number at each call and gives it the hot spot
 * chosen by HotSpot. ByNumber asks Exists first and falls back to Qt's cross cursor, so the
 * renderer is not started for a missing file. The named accessors are generated from the header's
 * list and all go through ByNumber.
 */
#include "resources/cursors.h"

#include "resources/pictures.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

QString PathOf(int number)
{
    return QStringLiteral(":/cursors/cursor%1.svg").arg(number);
}

// The roof selection styles are full crosshairs aimed at their middle; every other tool cursor
// aims with the small cross in its top left corner.
QPoint HotSpot(int number)
{
    switch (number) {
    case 156:
    case 158:
    case 160:
    case 161:
    case 162:
        return { 15, 15 };
    default:
        return { 7, 7 };
    }
}

} // namespace

namespace Cursors {

bool Exists(int number)
{
    // Must come before the lookup, which finds files of registered resources only.
    InitResources();
    return QFile::exists(PathOf(number));
}

QCursor ByNumber(int number)
{
    if (!Exists(number))
        return QCursor(Qt::CrossCursor);
    QSvgRenderer renderer(PathOf(number));
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the drawing need not cover them all.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is converted to a pixmap.
        QPainter painter(&image);
        renderer.render(&painter);
    }
    const QPoint hot = HotSpot(number);
    return QCursor(QPixmap::fromImage(image), hot.x(), hot.y());
}

#define Q7V_CURSOR_DEFINITION(n)                                                                                       \
    QCursor cursor##n()                                                                                                \
    {                                                                                                                  \
        return ByNumber(n + 40);                                                                                       \
    }
Q7V_CURSOR_ACCESSORS(Q7V_CURSOR_DEFINITION)
#undef Q7V_CURSOR_DEFINITION

} // namespace Cursors

/*
 * Renders pictures from SVG resources on demand and hands out references into a cache keyed by
 * number. The picture list is expanded twice here: into the table that ties number, name and
 * transparency together, and into the named accessors, which go through ByNumber. A request not
 * met by the cache passes through Find, then Draw, and is kept if an image came out.
 */
#include "resources/pictures.h"

#include <QColor>
#include <QPainter>
#include <QSvgRenderer>
#include <QtGlobal>

#include <map>

// Stands outside any namespace because Q_INIT_RESOURCE does not work inside one.
void InitResources()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Q_INIT_RESOURCE(q7v);
    Q_INIT_RESOURCE(help);
}

namespace {

struct Entry {
    int number;
    const char* name;
    bool transparent;
};

constexpr Entry kEntries[] = {
#define Q7V_PICTURE_ENTRY(name, number, transparent) { number, #name, transparent },
    Q7V_PICTURES(Q7V_PICTURE_ENTRY)
#undef Q7V_PICTURE_ENTRY
};

// The pointer leads into the constant table, so it stays valid for the whole run; nullptr means
// that no entry has the number.
const Entry* Find(int number)
{
    for (const Entry& entry : kEntries)
        if (entry.number == number)
            return &entry;
    return nullptr;
}

// White becomes see-through, as the pictures were drawn to be shown: on a white ground, with white
// meaning "let what lies beneath show".
void MakeWhiteTransparent(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        // Reading a row as QRgb needs 32 bits per pixel, which both formats chosen in Draw have.
        // The mask leaves alpha out of the comparison: 0xFFFFFFFF becomes 0x00FFFFFF, while
        // 0xFFFFFFFE stays opaque.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] & 0xFFFFFFu) == 0xFFFFFFu)
                row[x] = 0x00FFFFFFu;
    }
}

QImage Draw(const Entry& entry)
{
    InitResources();
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(entry.name)));
    if (!renderer.isValid())
        return {};
    const QSize size = renderer.defaultSize();
    // ARGB32 rather than its premultiplied form, in which a pixel of alpha 0 could not keep its
    // white colour.
    QImage image(size, entry.transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Smoothed edges blend with this white and stay opaque; just the pixels that end up exactly
    // white are cleared later.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    if (entry.transparent)
        MakeWhiteTransparent(image);
    return image;
}

} // namespace

namespace Pictures {

const QImage& ByNumber(int number)
{
    // A std::map does not move its elements when it grows, so references handed out earlier stay
    // valid.
    static std::map<int, QImage> loaded;
    static const QImage none;
    const auto found = loaded.find(number);
    if (found != loaded.end())
        return found->second;
    const Entry* entry = Find(number);
    if (!entry)
        return none;
    QImage image = Draw(*entry);
    if (image.isNull()) {
        // a missing picture is not kept, so the next call tries again
        qWarning("picture %d (%s) is missing from the resources", number, entry->name);
        return none;
    }
    return loaded.emplace(number, std::move(image)).first->second;
}

QString NameOf(int number)
{
    const Entry* entry = Find(number);
    return entry ? QString::fromLatin1(entry->name) : QString();
}

bool IsTransparent(int number)
{
    const Entry* entry = Find(number);
    return entry && entry->transparent;
}

#define Q7V_PICTURE_DEFINITION(name, number, transparent)                                                              \
    const QImage& name()                                                                                               \
    {                                                                                                                  \
        return ByNumber(number);                                                                                       \
    }
Q7V_PICTURES(Q7V_PICTURE_DEFINITION)
#undef Q7V_PICTURE_DEFINITION

} // namespace Pictures

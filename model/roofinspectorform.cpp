/*
 * Turns a roof into editable texts and canvas pictures and back again, and works out the
 * inspector's badge, canvas placement, pasted pictures and arrow steps. RoofFormFromRoof fills a
 * form, AdjustFormVerticesToGraphics may change it, and StoreFormIntoRoof reads it back. Both ends
 * of that path must be given the same placeholder image, since storing recognises it by its
 * identity. Nothing is kept between calls: state lives in the form, roof and working copy the
 * caller passes in.
 */
#include "model/roofinspectorform.h"

#include <QPainter>

#include <algorithm>
#include <climits>

namespace {

// Clamps before narrowing, so a 64-bit result such as 2147483648 becomes 2147483647 instead of
// wrapping to a negative number.
std::int32_t Saturated(std::int64_t value)
{
    return std::int32_t(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

QString Decimal(std::int64_t value)
{
    return QString::number(value);
}

// Compares identity, not pixels: QImage copies that still share their data have the same cache
// key, while an equal picture with data of its own has another. A null image matches nothing.
bool SamePicture(const QImage& a, const QImage& b)
{
    return !a.isNull() && !b.isNull() && a.cacheKey() == b.cacheKey();
}

} // namespace

std::int32_t RoofFormNumber(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // Only the digits 0 to 9 count; the value stops growing once it is past the 32-bit range.
    std::int64_t value = 0;
    // The test comes before the multiplication, so the value grows at most to 21474836489 and
    // cannot overflow 64 bits. For "99999999999" it stops at 9999999999, and the last digit is
    // passed over.
    for (; i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        if (value <= std::int64_t(INT32_MAX) + 1)
            value = value * 10 + (text[i].unicode() - u'0');
    return Saturated(negative ? -value : value);
}

QString RoofFormHexOffset(std::int32_t offset)
{
    // The unsigned cast gives a negative offset its 32-bit pattern rather than a minus sign.
    // Upper-casing comes before the suffix is added, so "hex" stays in lower case.
    return QString::number(std::uint32_t(offset), 16).toUpper() + QStringLiteral("hex");
}

QImage RoofDisplayCopyOf(const QImage& picture)
{
    // The copy has pixel data of its own and so a new cache key; storing can't mistake it for the
    // placeholder.
    return picture.copy();
}

RoofInspectorForm RoofFormFromRoof(
    const RoofCoordinatesClass& roof, const QImage& placeholder, const RoofDisplayCopy& displayCopy)
{
    RoofInspectorForm form;
    form.left = Decimal(roof.Left);
    form.top = Decimal(roof.Top);
    form.width = Decimal(roof.Width);
    form.height = Decimal(roof.Height);
    form.visibleWidth = Decimal(roof.VisibleWidth);
    for (std::size_t i = 0; i < RoofInspectorForm::kRows; ++i) {
        form.vx[i] = Decimal(roof.XVertex[i]);
        form.vy[i] = Decimal(roof.YVertex[i]);
    }
    form.vertexCount = Decimal(roof.VertexCount);
    form.imageCount = Decimal(roof.ImageCount);
    if (!roof.ExteriorPic.isNull()) {
        form.exterior.shown = displayCopy(roof.ExteriorPic);
        form.exterior.keepsRoofsOwn = form.exterior.shown.isNull();
        // Taken from the roof's picture, not from the copy, so the canvas gets the right size even
        // when no copy could be made.
        form.exterior.canvasSize = roof.ExteriorPic.size();
    }
    if (!roof.InteriorPic.isNull()) {
        form.interior.shown = displayCopy(roof.InteriorPic);
        form.interior.keepsRoofsOwn = form.interior.shown.isNull();
        form.interior.canvasSize = roof.InteriorPic.size();
    }
    else if (roof.ImageCount >= 2) {
        // Assigned without a deep copy, which keeps the cache key that StoreFormIntoRoof compares.
        form.interior.shown = placeholder;
        form.interior.canvasSize = placeholder.size();
    }
    else {
        form.interior.canvasSize = QSize(0, 0);
    }
    return form;
}

RoofInspectorForm EmptyRoofForm()
{
    return RoofInspectorForm {};
}

RoofFormStored StoreFormIntoRoof(RoofInspectorForm& form, RoofCoordinatesClass& roof, const QImage& placeholder)
{
    RoofFormStored stored;
    roof.Left = RoofFormNumber(form.left);
    roof.Top = RoofFormNumber(form.top);
    roof.Width = RoofFormNumber(form.width);
    roof.Height = RoofFormNumber(form.height);
    roof.VisibleWidth = RoofFormNumber(form.visibleWidth);
    for (std::size_t i = 0; i < RoofInspectorForm::kRows; ++i) {
        roof.XVertex[i] = RoofFormNumber(form.vx[i]);
        roof.YVertex[i] = RoofFormNumber(form.vy[i]);
    }
    roof.VertexCount = RoofFormNumber(form.vertexCount);
    // A count of 15 is stored as 12 and one of -3 as 0. The field is rewritten only then; a text
    // like "7abc" stays as typed although 7 is stored.
    if (roof.VertexCount > RoofCoordinatesClass::kMaxVertices || roof.VertexCount < 0) {
        roof.VertexCount = roof.VertexCount < 0 ? 0 : RoofCoordinatesClass::kMaxVertices;
        form.vertexCount = Decimal(roof.VertexCount);
        stored.vertexCountRewritten = true;
    }
    roof.ImageCount = RoofFormNumber(form.imageCount);
    if (roof.ImageCount < 0) {
        roof.ImageCount = 0;
        form.imageCount = Decimal(0);
        stored.imageCountRewritten = true;
    }
    if (!form.exterior.keepsRoofsOwn)
        roof.ExteriorPic = form.exterior.shown;
    // Tests the count just stored, after its correction. At 0 or 1 the roof's interior picture
    // stays untouched rather than being cleared.
    if (roof.ImageCount > 1 && !form.interior.keepsRoofsOwn)
        roof.InteriorPic = SamePicture(form.interior.shown, placeholder) ? QImage() : form.interior.shown;
    return stored;
}

RoofBadge RoofIntegrityBadge(const RoofCoordinatesClass* roof, std::optional<QSize> mapPixels)
{
    if (!roof)
        return RoofBadge::None;
    if (mapPixels) {
        const std::int64_t width = mapPixels->width();
        const std::int64_t height = mapPixels->height();
        // Outside means sharing no pixel with the map. On a map 100 wide, Left 100 is outside;
        // with Width 10, Left -10 ends at column -1 and is outside, while Left -9 still reaches
        // column 0. The sums are 64-bit so that extreme fields can't overflow.
        if (roof->Left > width - 1 || roof->Top > height - 1 || std::int64_t(roof->Left) + roof->Width - 1 < 0
            || std::int64_t(roof->Top) + roof->Height - 1 < 0)
            return RoofBadge::OutsideMap;
    }
    // Reached only for a roof not found outside the map, as that badge takes precedence. Both
    // checks run before choosing, because Vozar2Error stands for the two failing together.
    const bool vertices = roof->CheckForVerticesOutsideRect();
    const bool vozar2 = roof->CheckForVozar2Error();
    if (vertices)
        return vozar2 ? RoofBadge::Vozar2Error : RoofBadge::VerticesOutside;
    return vozar2 ? RoofBadge::VisibleWidthTooLarge : RoofBadge::None;
}

QString RoofBadgeText(RoofBadge badge)
{
    switch (badge) {
    case RoofBadge::OutsideMap:
        return QStringLiteral("Roof lies outside of map");
    case RoofBadge::Vozar2Error:
        return QStringLiteral("Vozar2-error detected");
    case RoofBadge::VerticesOutside:
        return QStringLiteral("Vertices outside rect");
    case RoofBadge::VisibleWidthTooLarge:
        return QStringLiteral("Visible width too large");
    case RoofBadge::None:
        break;
    }
    return QString();
}

void AdjustFormVerticesToGraphics(
    RoofInspectorForm& form, RoofCoordinatesClass& workingCopy, std::optional<QSize> exteriorPicture)
{
    if (exteriorPicture) {
        workingCopy.Width = exteriorPicture->width();
        workingCopy.Height = exteriorPicture->height();
    }
    form.width = Decimal(workingCopy.Width);
    form.height = Decimal(workingCopy.Height);
    // Read after the width and height fields were rewritten, so the limits follow the new size.
    // With left 10 and width 20, an x of 35 becomes 30, and 30 itself stays.
    const std::int64_t left = RoofFormNumber(form.left);
    const std::int64_t top = RoofFormNumber(form.top);
    const std::int64_t right = left + RoofFormNumber(form.width);
    const std::int64_t bottom = top + RoofFormNumber(form.height);
    // The number of rows comes from the working copy, not from the form's vertex count field, so
    // an edit there has no effect until it reaches the working copy.
    for (std::size_t i = 0; i < std::size_t(workingCopy.UsedVertices()); ++i) {
        const std::int64_t x = RoofFormNumber(form.vx[i]);
        if (right < x)
            form.vx[i] = Decimal(right);
        else if (x < left)
            form.vx[i] = form.left;
        const std::int64_t y = RoofFormNumber(form.vy[i]);
        if (bottom < y)
            form.vy[i] = Decimal(bottom);
        else if (y < top)
            form.vy[i] = form.top;
    }
    if (RoofFormNumber(form.width) < RoofFormNumber(form.visibleWidth))
        form.visibleWidth = form.width;
}

RoofCanvasPlacement PlaceRoofInteriorCanvas(int exteriorLeft, int exteriorWidth, int interiorWidth)
{
    // An exterior canvas ending left of 285 leaves the home layout alone. Otherwise a gap of 5
    // goes on either side of the interior canvas: left 10 and widths of 300 each give an interior
    // left of 315 and a window width of 620.
    const std::int64_t right = std::int64_t(exteriorLeft) + exteriorWidth;
    if (right < kRoofInteriorCanvasHome)
        return { kRoofInteriorCanvasHome, kRoofInspectorMinimumWidth };
    const int left = Saturated(right + 5);
    return { left, Saturated(std::int64_t(left) + interiorWidth + 5) };
}

QImage RoofPastePicture(
    const QImage& picture, bool keepRoofSize, const RoofCoordinatesClass& workingCopy, QImage::Format format)
{
    if (picture.isNull())
        return QImage();
    const QSize size = keepRoofSize ? QSize(workingCopy.Width, workingCopy.Height) : picture.size();
    if (size.width() < 1 || size.height() < 1)
        return QImage();
    QImage pasted(size, format);
    if (pasted.isNull())
        return pasted;
    // A new QImage holds uninitialised pixels, so the fill must precede the drawing, which may not
    // cover everything.
    pasted.fill(Qt::white);
    // unscaled at the top-left corner; what lies beyond the new picture is cut off
    QPainter painter(&pasted);
    painter.drawImage(0, 0, picture);
    return pasted;
}

RoofStep RoofStepUp(int roofCount, std::optional<int> highlighted)
{
    if (roofCount < 1)
        return {};
    // No highlighted roof and one not in the list both count as -1, so the step goes to index 0.
    // At the last roof it beeps instead of wrapping round.
    const int current = highlighted.value_or(-1);
    if (current < roofCount - 1)
        return { RoofStep::Go, current + 1 };
    return { RoofStep::Beep, -1 };
}

RoofStep RoofStepDown(int roofCount, std::optional<int> highlighted, bool hasWorkingCopy)
{
    if (roofCount < 1)
        return {};
    // The start is one past the target. Without a highlighted roof, a working copy leads to index
    // 0 and no working copy to the last roof. A highlighted index of 0 or -1 beeps.
    const int start = highlighted ? *highlighted : (hasWorkingCopy ? 1 : roofCount);
    if (start < 1)
        return { RoofStep::Beep, -1 };
    return { RoofStep::Go, start - 1 };
}

// The interior background: the background (or white) with every roof's interior picture laid in place.
#include "editor/windoweditor.h"

#include <algorithm>

void WindowEditor::CreateInteriorBackFromBackgroundAndRoofs(bool white)
{
    const QImage& background = state.thisWindowLayer[0];
    // Without a background there is no size to compose at, and the composites already in the state
    // stay as they are.
    if (background.isNull())
        return;
    QImage composed;
    if (white) {
        composed = QImage(background.size(), QImage::Format_RGB32);
        composed.fill(Qt::white);
    }
    else {
        // The 32-bit format lets the loop below treat scan lines as QRgb. Writing through scanLine
        // detaches shared pixels, so the background layer itself is not altered.
        composed = background.convertToFormat(QImage::Format_RGB32);
    }
    if (composed.isNull())
        return;

    if (const MapClass* map = state.thisWindowMap.get()) {
        // Roofs are laid in list order, so where two overlap the later one wins.
        for (const RoofCoordinatesClass* roof = map->Roof.First(); roof; roof = roof->Successor) {
            if (roof->InteriorPic.isNull())
                continue;
            const QImage interior = roof->InteriorPic.convertToFormat(QImage::Format_RGB32);
            // The smaller size counts: a roof 20 high with a 16-row picture copies 16 rows.
            const int rows = std::min(roof->Height, interior.height());
            const int columns = std::min(roof->Width, interior.width());
            for (int y = 0; y < rows; ++y) {
                const int targetY = roof->Top + y;
                if (targetY < 0 || targetY >= composed.height())
                    continue;
                const auto* from = reinterpret_cast<const QRgb*>(interior.constScanLine(y));
                auto* to = reinterpret_cast<QRgb*>(composed.scanLine(targetY));
                for (int x = 0; x < columns; ++x) {
                    const int targetX = roof->Left + x;
                    // Pure white is the roof picture's see-through colour.
                    if (targetX >= 0 && targetX < composed.width() && (from[x] & 0xFFFFFFu) != 0xFFFFFFu)
                        to[targetX] = from[x];
                }
            }
        }
    }

    // The composite keeps the background's colour depth.
    composed = composed.convertToFormat(background.format());
    // The white variant leaves the interior layer, its name and its menu item untouched.
    if (white) {
        state.thisWindowInteriorWhitePicture = composed;
        return;
    }
    state.thisWindowInteriorBackPicture = composed;
    state.thisWindowInteriorBackPictName.clear();
    LayerMenuItemEnable(1, true);
}

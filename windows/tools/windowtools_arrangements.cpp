#include "windows/tools/windowtools.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>

#include <utility>
#include <vector>

// Both arrangements only move controls and give the window its size and kind: they change no control's size,
// text, icon or state, request no repaint and store no geometry themselves. Lying flat, the terrain, LOS and
// roof labels end under their group's first buttons; their type is set, for all five labels alike, as large
// as lets each text end before the buttons.

namespace {

constexpr int kLabelPoints = 9;

void SetLabelFont(const std::vector<QLabel*>& labels, const QFont& font)
{
    for (QLabel* label : labels)
        label->setFont(font);
}

// The largest type from 9 points down to 7, upright or a little condensed, in which every label's text fits
// the room it has; 7 points condensed when none does.
QFont FittingLabelFont(QFont font, const std::vector<std::pair<QLabel*, int>>& rooms)
{
    for (int points = kLabelPoints; points >= 7; --points)
        for (const QFont::Stretch stretch : { QFont::Unstretched, QFont::SemiCondensed }) {
            font.setPointSize(points);
            font.setStretch(stretch);
            const QFontMetrics metrics(font);
            bool fits = true;
            for (const auto& [label, room] : rooms)
                fits = fits && metrics.horizontalAdvance(label->text()) <= room;
            if (fits)
                return font;
        }
    return font;
}

} // namespace

void WindowTools::SetControlsToVerticalWindowStyle()
{
    Tool(0)->move(1, 1);
    staticTextTerrain_->move(1, 24);
    for (int row = 0; row < 5; ++row) {
        Tool(2 * row + 1)->move(1, 40 + 26 * row);
        Tool(2 * row + 2)->move(37, 40 + 26 * row);
    }
    staticTextPensize_->move(1, 170);
    popupMenuPensize_->move(5, staticTextPensize_->y() + 15);
    staticTextElevation_->move(1, staticTextPensize_->y() + 38);
    popupMenuElevation_->move(5, staticTextPensize_->y() + 53);
    for (int row = 0; row < 4; ++row) {
        Tool(2 * row + 11)->move(1, 243 + 26 * row);
        Tool(2 * row + 12)->move(37, 243 + 26 * row);
    }
    staticTextLos_->move(1, 350);
    for (int row = 0; row < 3; ++row) {
        Tool(2 * row + 19)->move(1, 366 + 26 * row);
        Tool(2 * row + 20)->move(37, 366 + 26 * row);
    }
    staticTextRoof_->move(1, 447);
    for (int row = 0; row < 3; ++row) {
        Tool(2 * row + 25)->move(1, 463 + 26 * row);
        Tool(2 * row + 26)->move(37, 463 + 26 * row);
    }
    QFont labels = staticTextTerrain_->font();
    labels.setPointSize(kLabelPoints);
    labels.setStretch(QFont::Unstretched);
    SetLabelFont(
        { staticTextTerrain_, staticTextPensize_, staticTextElevation_, staticTextLos_, staticTextRoof_ }, labels);
    resize(70, 548);
    MacProcID = 0;
}

void WindowTools::SetControlsToHorizontalWindowStyle()
{
    resize(876, 50);
    MacProcID = 1993;
    constexpr int gap = 4;
    // the terrain, LOS and roof buttons start 30 pixels before the end of their label's box
    constexpr int underLabel = 30;
    auto rightOf = [](const QWidget* control) { return control->x() + control->width(); };

    Tool(0)->move(1, 1);
    staticTextTerrain_->move(rightOf(Tool(0)) + gap, 1);
    for (int column = 0; column < 5; ++column) {
        BevelButtonTool* top = Tool(column + 1);
        top->move(rightOf(staticTextTerrain_) - underLabel + column * (top->width() + gap), 1);
        Tool(column + 6)->move(top->x(), 27);
    }
    staticTextPensize_->move(rightOf(Tool(5)) + gap, 1);
    popupMenuPensize_->move(staticTextPensize_->x() + gap, 27);
    staticTextElevation_->move(rightOf(staticTextPensize_) + gap, 1);
    popupMenuElevation_->move(staticTextElevation_->x() + gap, 27);
    for (int column = 0; column < 4; ++column) {
        BevelButtonTool* top = Tool(column + 11);
        top->move(rightOf(staticTextElevation_) + gap + column * (top->width() + gap), 1);
        Tool(column + 15)->move(top->x(), 27);
    }
    staticTextLos_->move(rightOf(Tool(14)) + gap, 1);
    for (int column = 0; column < 3; ++column) {
        BevelButtonTool* top = Tool(column + 19);
        top->move(rightOf(staticTextLos_) - underLabel + column * (top->width() + gap), 1);
        Tool(column + 22)->move(top->x(), 27);
    }
    staticTextRoof_->move(rightOf(Tool(21)) + gap, 1);
    for (int column = 0; column < 3; ++column) {
        BevelButtonTool* top = Tool(column + 25);
        top->move(rightOf(staticTextRoof_) - underLabel + column * (top->width() + gap), 1);
        Tool(column + 28)->move(top->x(), 27);
    }

    auto roomBefore = [](const QLabel* label, const QWidget* next) { return next->x() - label->x() - 1; };
    const QFont labels = FittingLabelFont(staticTextTerrain_->font(),
        { { staticTextTerrain_, roomBefore(staticTextTerrain_, Tool(1)) },
            { staticTextPensize_, staticTextPensize_->width() },
            { staticTextElevation_, staticTextElevation_->width() },
            { staticTextLos_, roomBefore(staticTextLos_, Tool(19)) },
            { staticTextRoof_, roomBefore(staticTextRoof_, Tool(25)) } });
    SetLabelFont(
        { staticTextTerrain_, staticTextPensize_, staticTextElevation_, staticTextLos_, staticTextRoof_ }, labels);
}

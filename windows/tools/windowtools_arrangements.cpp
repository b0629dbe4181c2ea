#include "windows/tools/windowtools.h"

#include <QComboBox>
#include <QLabel>

// Both arrangements only move controls and give the window its size and kind: they change no control's size,
// text, icon or state, request no repaint and store no geometry themselves.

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
}

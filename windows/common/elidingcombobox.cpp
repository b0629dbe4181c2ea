/*
 * Draws a closed combo box with its text shortened to the edit field, and widens the list just
 * before it opens.
 */
#include "windows/common/elidingcombobox.h"

#include <QAbstractItemView>
#include <QStylePainter>

#include <algorithm>

void ElidingComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Only this paint's copy of the text is cut; the item keeps its full text.
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void ElidingComboBox::showPopup()
{
    // Starting from the box's own width covers an empty or short list.
    int widest = width();
    for (int row = 0; row < count(); ++row)
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(row)) + 40);
    view()->setMinimumWidth(widest);
    QComboBox::showPopup();
}

/*
 * Reads and writes table cells that may have no item yet, and fits the row height to the font.
 */
#include "windows/common/listcells.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

QString ListCellText(const QTableWidget* list, int row, int column)
{
    const QTableWidgetItem* item = list->item(row, column);
    return item ? item->text() : QString();
}

void SetListCellText(QTableWidget* list, int row, int column, const QString& text, int& quiet)
{
    // Both setText and setItem make the table emit itemChanged, so the count must be up before
    // either runs.
    ++quiet;
    if (QTableWidgetItem* item = list->item(row, column))
        item->setText(text);
    else
        list->setItem(row, column, new QTableWidgetItem(text));
    --quiet;
}

void SetListTextPixels(QTableWidget* list, int pixels)
{
    QFont font = list->font();
    font.setPixelSize(std::max(1, pixels));
    list->setFont(font);
    list->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
}

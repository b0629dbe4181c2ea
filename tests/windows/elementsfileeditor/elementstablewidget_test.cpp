// The list editors' table: how its cells are drawn.
#include <gtest/gtest.h>

#include "windows/elementsfileeditor/elementstablewidget.h"

#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace {

// Notes the longest text a cell hands the style to lay out.
class TextLengthStyle : public QProxyStyle {
public:
    qsizetype longest = -1;
    QString longestText;

    void drawControl(
        ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        if (element == CE_ItemViewItem)
            if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option))
                if (item->text.size() > longest) {
                    auto* self = const_cast<TextLengthStyle*>(this);
                    self->longest = item->text.size();
                    self->longestText = item->text;
                }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

// A cell of megabytes (one table line of a file) is drawn from the start of its text only; the cell keeps
// the whole text. Short texts are drawn as they are.
TEST(ElementsTableWidget, ACellOfAnyLengthLaysOutOnlyWhatItCanShow)
{
    ElementsTableWidget table;
    TextLengthStyle* style = new TextLengthStyle;
    style->setParent(&table);
    table.setStyle(style);
    table.setColumnCount(2);
    table.setRowCount(2);
    table.resize(400, 120);
    table.setColumnWidth(0, 150);
    table.setColumnWidth(1, 150);
    QString huge(4 * 1024 * 1024, QLatin1Char('x'));
    huge.prepend(QStringLiteral("start "));
    // a surrogate pair wherever the cut might fall
    for (qsizetype at = 6; at < 200000; at += 2)
        huge.replace(at, 2, QStringLiteral("\U0001F332"));
    table.setItem(0, 0, new QTableWidgetItem(huge));
    table.setItem(1, 1, new QTableWidgetItem(QStringLiteral("short")));

    QImage picture(table.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    table.render(&picture);
    EXPECT_GT(style->longest, 5) << "the cells were drawn";
    EXPECT_LT(style->longest, 150 * 40) << "no more than the cell has pixels";
    EXPECT_TRUE(style->longestText.startsWith(QStringLiteral("start ")));
    EXPECT_FALSE(style->longestText.back().isHighSurrogate()) << "no character is cut in half";
    EXPECT_EQ(table.item(0, 0)->text().size(), huge.size()) << "the cell keeps its text";

    style->longest = -1;
    table.item(0, 0)->setText(QStringLiteral("a"));
    picture.fill(Qt::white);
    table.render(&picture);
    EXPECT_EQ(style->longest, 5) << "short texts whole";
}

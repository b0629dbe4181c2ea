/*
 * Shows the help topics as a two-level tree but addresses them by row number, counted over the
 * rows that are unfolded at the moment. Rows() makes that count afresh, and the lookups, the
 * selection calls and the expand and collapse signals go through it. HelpTopicRowDelegate paints
 * the rows and works out their heights for wrapped captions, while the list paints the strip left
 * of them with the same background routine. Wheel turns go to the mouseWheel handler when one is
 * set, otherwise to the tree.
 */
#include "windows/help/helptopiclist.h"

#include "resources/pictures.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kWheelStep = 120; // one notch of a mouse wheel

} // namespace

HelpTopicList::HelpTopicList(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    header()->setStretchLastSection(true);
    setRootIsDecorated(true);
    setUniformRowHeights(false);
    setWordWrap(true);
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setExpandsOnDoubleClick(false);
    setAllColumnsShowFocus(false);
    setIconSize(QSize(28, 20));
    setIndentation(14);
    setItemDelegate(new HelpTopicRowDelegate(this));
    // The rows paint their own backgrounds: the list's highlight stays out of the way and its empty part below the
    // last row shows the plain row colour.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, HelpTopicRowDelegate::PlainColor());
    colours.setColor(QPalette::Highlight, Qt::transparent);
    colours.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(colours);

    connect(this, &QTreeWidget::itemSelectionChanged, this, &HelpTopicList::Change);
    // A folder's own row comes before its children, so the number sent is the same whether they
    // are counted already or not.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { emit ExpandRow(RowOf(item)); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { emit CollapseRow(RowOf(item)); });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { emit DoubleClick(); });
}

// Children of a collapsed folder are left out, so row numbers shift as folders open and close:
// with a folder at row 2 that has three children, the next top row is 3 when it is closed and 6
// when it is open. Do not keep a row number across such a change.
QList<QTreeWidgetItem*> HelpTopicList::Rows() const
{
    QList<QTreeWidgetItem*> rows;
    for (int top = 0; top < topLevelItemCount(); ++top) {
        QTreeWidgetItem* item = topLevelItem(top);
        rows.append(item);
        if (item->isExpanded())
            for (int child = 0; child < item->childCount(); ++child)
                rows.append(item->child(child));
    }
    return rows;
}

int HelpTopicList::ListCount() const
{
    return int(Rows().size());
}

int HelpTopicList::ListIndex() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // Gives -1 too when the selected item lies in a collapsed folder and so has no row.
    return selected.isEmpty() ? -1 : RowOf(selected.first());
}

void HelpTopicList::SetListIndex(int row)
{
    QTreeWidgetItem* item = Row(row);
    if (!item) {
        clearSelection();
        return;
    }
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
}

QTreeWidgetItem* HelpTopicList::Row(int row) const
{
    const QList<QTreeWidgetItem*> rows = Rows();
    return row >= 0 && row < rows.size() ? rows.at(row) : nullptr;
}

int HelpTopicList::RowOf(const QTreeWidgetItem* item) const
{
    return int(Rows().indexOf(const_cast<QTreeWidgetItem*>(item)));
}

QString HelpTopicList::RowText(int row) const
{
    const QTreeWidgetItem* item = Row(row);
    return item ? item->text(0) : QString();
}

QString HelpTopicList::RowTag(int row) const
{
    const QTreeWidgetItem* item = Row(row);
    return item ? item->data(0, kTagRole).toString() : QString();
}

QIcon HelpTopicList::RowPicture(int row) const
{
    const QTreeWidgetItem* item = Row(row);
    return item ? item->icon(0) : QIcon();
}

bool HelpTopicList::Expanded(int row) const
{
    const QTreeWidgetItem* item = Row(row);
    return item && item->isExpanded();
}

void HelpTopicList::SetExpanded(int row, bool expanded)
{
    QTreeWidgetItem* item = Row(row);
    // Of the rows made here, only those from AddFolder carry ShowIndicator, so the call leaves
    // plain and child rows alone.
    if (item && item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator)
        item->setExpanded(expanded);
}

void HelpTopicList::DeleteAllRows()
{
    clear();
}

void HelpTopicList::AddRow(const QString& text)
{
    auto* item = new QTreeWidgetItem(this, QStringList { text });
    item->setToolTip(0, text);
}

void HelpTopicList::AddFolder(const QString& text, const QString& tag)
{
    auto* item = new QTreeWidgetItem(this, QStringList { text });
    item->setToolTip(0, text);
    item->setData(0, kTagRole, tag);
    // Keeps the arrow visible while the folder has no children yet.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

void HelpTopicList::AddChildRow(int folderRow, const QString& text, const QIcon& picture)
{
    // The folderRow has to be a top-level row: Rows() counts just two levels, so a row hung under
    // a child would have no number.
    QTreeWidgetItem* folder = Row(folderRow);
    if (!folder)
        return;
    auto* item = new QTreeWidgetItem(folder, QStringList { text });
    item->setToolTip(0, text);
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    if (!picture.isNull())
        item->setIcon(0, picture);
}

void HelpTopicList::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    // The delegate fills just the cell, so the strip left of it is filled here. This comes before
    // the base class draws the arrow, which would otherwise be painted over.
    HelpTopicRowDelegate::PaintRowBackground(painter, rect, selected);
    QTreeWidget::drawBranches(painter, rect, index);
}

void HelpTopicList::wheelEvent(QWheelEvent* event)
{
    if (!mouseWheel) {
        QTreeWidget::wheelEvent(event);
        return;
    }
    // Steps toward the user are positive, as the selection moves down the list.
    wheelRemainder_ += event->angleDelta().y();
    // Small turns add up until a full notch: three of 50 make 150, which is one step with 30 left
    // over. The division cuts toward zero, so it works alike in both directions.
    const int steps = wheelRemainder_ / kWheelStep;
    wheelRemainder_ -= steps * kWheelStep;
    // A handler that returns false lets the tree scroll itself; less than a full notch is accepted
    // without scrolling.
    if (steps != 0 && !mouseWheel(0, -steps))
        QTreeWidget::wheelEvent(event);
    else
        event->accept();
}

void HelpTopicList::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // wrapped captions take another number of lines at another width
    scheduleDelayedItemsLayout();
}

void HelpTopicList::changeEvent(QEvent* event)
{
    QTreeWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        scheduleDelayedItemsLayout();
}

HelpTopicRowDelegate::HelpTopicRowDelegate(HelpTopicList* list)
    : QStyledItemDelegate(list)
    , list_(list)
{
}

void HelpTopicRowDelegate::PaintRowBackground(QPainter* painter, const QRect& rect, bool selected)
{
    if (!selected) {
        painter->fillRect(rect, PlainColor());
        return;
    }
    // The bar is drawn at its own width from the row's left edge, as tall as the row (a wrapped caption makes a
    // row taller than the bar), and again to the right for a row wider than the bar.
    const QImage& bar = Pictures::imageBlueBarLeopard();
    painter->save();
    painter->setClipRect(rect);
    // The max keeps the loop moving if the picture has no width; the clip cuts off the last copy
    // at the row's edge.
    for (int x = rect.left(); x <= rect.right(); x += std::max(1, bar.width()))
        painter->drawImage(QRect(x, rect.top(), bar.width(), rect.height()), bar);
    painter->restore();
}

void HelpTopicRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    PaintRowBackground(painter, option.rect, selected);
    QStyleOptionViewItem plain = option;
    // Without these flags the style treats the row as an ordinary one and adds no highlight over
    // the bar. The white text of a selected row is therefore set through the normal Text colour.
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    plain.palette.setColor(QPalette::Text, selected ? Qt::white : Qt::black);
    plain.features |= QStyleOptionViewItem::WrapText;
    QStyledItemDelegate::paint(painter, plain, index);
}

QSize HelpTopicRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize hint = QStyledItemDelegate::sizeHint(option, index);
    if (!list_)
        return hint;
    // The width the caption has in its cell, which begins right of the indentation: the style places it there
    // after the picture and the margins.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.features |= QStyleOptionViewItem::WrapText;
    // Top rows are indented once because the root is decorated, child rows twice: in a 180 pixel
    // column a child has 180 - 2 * 14 = 152 pixels.
    const int depth = index.parent().isValid() ? 2 : 1;
    cell.rect = QRect(0, 0, std::max(1, list_->columnWidth(0) - depth * list_->indentation()), hint.height());
    const QStyle* style = list_->style();
    // the style keeps a margin on both sides of the text within that rectangle
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1;
    const int width = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, list_).width() - 2 * textMargin - 1;
    const QFontMetrics metrics(cell.font);
    const int textHeight
        = metrics.boundingRect(QRect(0, 0, std::max(20, width), 100000), Qt::TextWordWrap, cell.text).height();
    const int pictureHeight = cell.decorationSize.height();
    // The tallest need wins: a text 30 high asks for 36 and a picture 20 high for 24, so the row
    // gets 36 unless the base class's hint is taller.
    hint.setHeight(std::max({ hint.height(), textHeight + 6, pictureHeight + 4 }));
    return hint;
}

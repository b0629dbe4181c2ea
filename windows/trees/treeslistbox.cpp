#include "windows/trees/treeslistbox.h"

#include "resources/pictures.h"
#include "windows/common/cursorsandclicks.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kColumns = 6;

// Library rows in their colour, with the pencil or the lock at the right end of the name.
class LibraryRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QModelIndex kind = index.siblingAtColumn(0);
        const bool library = kind.data(kTagRole).toInt() == TreesListBox::kLibraryRow;
        if (library && !(option.state & QStyle::State_Selected))
            painter->fillRect(option.rect, QColor::fromRgb(QRgb(index.siblingAtColumn(4).data(kTagRole).toLongLong())));
        QStyledItemDelegate::paint(painter, option, index);
        if (!library || index.column() != 1)
            return;
        QImage mark;
        if (index.siblingAtColumn(3).data(kTagRole).toInt() == 1)
            mark = Pictures::imagePencilT();
        else if (index.siblingAtColumn(2).data(kTagRole).toInt() == 1)
            mark = Pictures::imageProtected();
        if (mark.isNull())
            return;
        const QImage shown = mark.scaled(mark.size().boundedTo(QSize(option.rect.height(), option.rect.height())),
            Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter->drawImage(option.rect.right() - shown.width() - 2,
            option.rect.top() + (option.rect.height() - shown.height()) / 2, shown);
    }
};

} // namespace

TreesListBox::TreesListBox(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(kColumns);
    setHeaderHidden(true);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    header()->setStretchLastSection(false);
    const int widths[kColumns] = { 25, 152, 0, 0, 0, 0 };
    for (int column = 0; column < kColumns; ++column) {
        setColumnWidth(column, widths[column]);
        setColumnHidden(column, column >= 2);
    }
    setIndentation(10);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setExpandsOnDoubleClick(false);
    setItemDelegate(new LibraryRowDelegate(this));
    setMouseTracking(true);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (selectionChanged)
            selectionChanged(RowOf(item));
    });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (expandRow)
            expandRow(RowOf(item));
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (collapseRow)
            collapseRow(RowOf(item));
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!fillingRow_ && column == 1 && nameEdited)
            nameEdited(RowOf(item), item->text(1));
    });
}

int TreesListBox::RowCount() const
{
    int rows = 0;
    for (int top = 0; top < topLevelItemCount(); ++top)
        rows += 1 + topLevelItem(top)->childCount();
    return rows;
}

QTreeWidgetItem* TreesListBox::ItemAt(int row) const
{
    if (row < 0)
        return nullptr;
    for (int top = 0; top < topLevelItemCount(); ++top) {
        QTreeWidgetItem* item = topLevelItem(top);
        if (row == 0)
            return item;
        --row;
        if (row < item->childCount())
            return item->child(row);
        row -= item->childCount();
    }
    return nullptr;
}

int TreesListBox::RowOf(const QTreeWidgetItem* item) const
{
    if (!item)
        return -1;
    int row = 0;
    for (int top = 0; top < topLevelItemCount(); ++top) {
        const QTreeWidgetItem* library = topLevelItem(top);
        if (library == item)
            return row;
        ++row;
        for (int child = 0; child < library->childCount(); ++child, ++row)
            if (library->child(child) == item)
                return row;
    }
    return -1;
}

int TreesListBox::ListIndex() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : RowOf(selected.first());
}

void TreesListBox::SetListIndex(int row)
{
    QTreeWidgetItem* item = ItemAt(row);
    if (!item) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    setCurrentItem(item, 1);
    item->setSelected(true);
}

int TreesListBox::CellTag(int row, int column) const
{
    const QTreeWidgetItem* item = ItemAt(row);
    return item ? int(item->data(column, kTagRole).toLongLong()) : 0;
}

void TreesListBox::SetCellTag(int row, int column, qint64 value)
{
    if (QTreeWidgetItem* item = ItemAt(row)) {
        fillingRow_ = true;
        item->setData(column, kTagRole, value);
        fillingRow_ = false;
        viewport()->update();
    }
}

bool TreesListBox::Expanded(int row) const
{
    const QTreeWidgetItem* item = ItemAt(row);
    return item && item->isExpanded();
}

void TreesListBox::SetExpanded(int row, bool expanded)
{
    if (QTreeWidgetItem* item = ItemAt(row); item && item->isExpanded() != expanded)
        item->setExpanded(expanded);
}

void TreesListBox::SetNameEditable(int row, bool editable)
{
    if (QTreeWidgetItem* item = ItemAt(row)) {
        fillingRow_ = true;
        item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
        fillingRow_ = false;
    }
}

bool TreesListBox::NameEditable(int row) const
{
    const QTreeWidgetItem* item = ItemAt(row);
    return item && (item->flags() & Qt::ItemIsEditable);
}

int TreesListBox::AddRow(const QString& name, bool folder)
{
    auto* item = new QTreeWidgetItem;
    item->setText(1, name);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    if (folder)
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    fillingRow_ = true;
    addTopLevelItem(item);
    fillingRow_ = false;
    return RowOf(item);
}

int TreesListBox::AddMemberRow(int library, const QString& name)
{
    QTreeWidgetItem* parentItem = ItemAt(library);
    if (!parentItem || parentItem->parent())
        return -1;
    auto* item = new QTreeWidgetItem;
    item->setText(1, name);
    fillingRow_ = true;
    parentItem->addChild(item);
    fillingRow_ = false;
    return RowOf(item);
}

void TreesListBox::RemoveMemberRows(int library)
{
    QTreeWidgetItem* parentItem = ItemAt(library);
    if (!parentItem || parentItem->parent())
        return;
    fillingRow_ = true;
    const QList<QTreeWidgetItem*> children = parentItem->takeChildren();
    qDeleteAll(children);
    fillingRow_ = false;
}

void TreesListBox::mousePressEvent(QMouseEvent* event)
{
    const bool contextual = gmIsContextualClick(*event);
    if (pressed && pressed(RowOf(itemAt(event->position().toPoint())), contextual))
        return;
    if (contextual && event->button() != Qt::RightButton)
        return; // a Control-click asks for the menu only
    QTreeWidget::mousePressEvent(event);
}

void TreesListBox::contextMenuEvent(QContextMenuEvent* event)
{
    if (!constructMenu)
        return;
    QMenu menu(this);
    constructMenu(menu);
    if (menu.isEmpty())
        return;
    if (QAction* chosen = menu.exec(event->globalPos()); chosen && menuChosen)
        menuChosen(chosen->text());
}

void TreesListBox::enterEvent(QEnterEvent* event)
{
    QTreeWidget::enterEvent(event);
    if (entered)
        entered();
}

void TreesListBox::leaveEvent(QEvent* event)
{
    QTreeWidget::leaveEvent(event);
    if (left)
        left();
}

/*
 * Translates between flat row numbers and Qt's parent and child indexes, using lookup tables
 * derived from the row kinds. A top-level index carries internal id 0 and a member's index carries
 * its parent's flat row plus one, so either direction needs only a table lookup or simple
 * arithmetic. Names and tags are read from the rows on demand, while an edited name goes out
 * through a callback. A change of order or kinds belongs between BeginChange and EndChange,
 * because the tables keep describing the old rows until EndChange rebuilds them.
 */
#include "windows/trees/treelistmodel.h"

#include "windows/trees/treelistrows.h"
#include "windows/trees/treeslistbox.h"

#include <QMimeData>

TreeListModel::TreeListModel(TreeListRows& rows, QObject* parent)
    : QAbstractItemModel(parent)
    , rows_(rows)
{
    Rebuild();
}

void TreeListModel::EndChange()
{
    // The tables must be fresh before the reset ends, since attached views query the model again
    // as soon as it does.
    Rebuild();
    endResetModel();
}

// One pass from top to bottom suffices because a parent always precedes its members. With rows 0
// and 3 as non-members and 1 and 2 as members, parentRow_ becomes -1, 0, 0, -1, children_ becomes
// 2, 0, 0, 0 and topLevelRows_ holds 0 and 3.
void TreeListModel::Rebuild()
{
    const int count = rows_.Count();
    parentRow_.assign(std::size_t(count), -1);
    topLevelPosition_.assign(std::size_t(count), 0);
    children_.assign(std::size_t(count), 0);
    topLevelRows_.clear();
    int parent = -1;
    for (int row = 0; row < count; ++row) {
        if (rows_.Kind(row) == TreeListRows::kMemberRow && parent >= 0) {
            parentRow_[std::size_t(row)] = parent;
            ++children_[std::size_t(parent)];
            continue;
        }
        // A member with no parent above it is listed at the top level but never becomes a parent
        // itself, which keeps the tree at two levels.
        if (rows_.Kind(row) != TreeListRows::kMemberRow)
            parent = row;
        topLevelPosition_[std::size_t(row)] = int(topLevelRows_.size());
        topLevelRows_.push_back(row);
    }
}

int TreeListModel::ParentRow(int row) const
{
    return row >= 0 && row < int(parentRow_.size()) ? parentRow_[std::size_t(row)] : -1;
}

int TreeListModel::TopLevelRow(int position) const
{
    return position >= 0 && position < int(topLevelRows_.size()) ? topLevelRows_[std::size_t(position)] : -1;
}

int TreeListModel::TopLevelPosition(int row) const
{
    return row >= 0 && row < int(topLevelPosition_.size()) ? topLevelPosition_[std::size_t(row)] : 0;
}

QModelIndex TreeListModel::IndexOfRow(int row, int column) const
{
    if (row < 0 || row >= int(parentRow_.size()))
        return {};
    const int parentRow = ParentRow(row);
    if (parentRow < 0)
        return createIndex(TopLevelPosition(row), column, quintptr(0));
    // Members follow their parent without a gap, so the distance gives the position: row 5 under
    // parent row 3 gets position 1 and id 4, and RowOfIndex adds these back to 5. The plus one
    // keeps a parent at row 0 distinct from the top-level id 0.
    return createIndex(row - parentRow - 1, column, quintptr(parentRow + 1));
}

int TreeListModel::RowOfIndex(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    if (index.internalId() == 0)
        return TopLevelRow(index.row());
    return int(index.internalId()) + index.row(); // the parent row is internalId - 1
}

void TreeListModel::RowChanged(int row)
{
    if (rows_.Contains(row))
        emit dataChanged(IndexOfRow(row, 0), IndexOfRow(row, TreeListRows::kColumns - 1));
}

QModelIndex TreeListModel::index(int row, int column, const QModelIndex& parent) const
{
    // rowCount is 0 below a member or a column other than the first, so no third level can be
    // addressed.
    if (row < 0 || column < 0 || column >= TreeListRows::kColumns || row >= rowCount(parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, quintptr(0));
    return createIndex(row, column, quintptr(RowOfIndex(parent) + 1));
}

QModelIndex TreeListModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    const int parentRow = int(child.internalId()) - 1;
    return createIndex(TopLevelPosition(parentRow), 0, quintptr(0));
}

int TreeListModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(topLevelRows_.size());
    if (parent.column() != 0 || parent.internalId() != 0)
        return 0;
    const int row = RowOfIndex(parent);
    return row >= 0 && row < int(children_.size()) ? children_[std::size_t(row)] : 0;
}

int TreeListModel::columnCount(const QModelIndex&) const
{
    return TreeListRows::kColumns;
}

QVariant TreeListModel::data(const QModelIndex& index, int role) const
{
    const int row = RowOfIndex(index);
    if (row < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return index.column() == 1 ? QVariant(rows_.Name(row)) : QVariant();
    case kTagRole:
        return rows_.Tag(row, index.column());
    case kFlatRowRole:
        return row;
    default:
        return {};
    }
}

bool TreeListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int row = RowOfIndex(index);
    if (row < 0 || role != Qt::EditRole || index.column() != 1 || !rows_.NameEditable(row))
        return false;
    // An unchanged name counts as success without calling nameEdited.
    if (rows_.Name(row) != value.toString() && nameEdited)
        nameEdited(row, value.toString());
    return true;
}

Qt::ItemFlags TreeListModel::flags(const QModelIndex& index) const
{
    const int row = RowOfIndex(index);
    // The invalid index stands for the root, so drops outside the rows stay possible.
    if (row < 0)
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    if (index.column() == 1 && rows_.NameEditable(row))
        flags |= Qt::ItemIsEditable;
    return flags;
}

Qt::DropActions TreeListModel::supportedDropActions() const
{
    return Qt::MoveAction | Qt::CopyAction;
}

QStringList TreeListModel::mimeTypes() const
{
    return { QString::fromLatin1(TreesListBox::kRowMimeType) };
}

QMimeData* TreeListModel::mimeData(const QModelIndexList& indexes) const
{
    auto* data = new QMimeData;
    // A selected row can supply an index for each column; the first is enough to find its flat
    // row, which travels as decimal text, or -1 for an empty list.
    const int row = indexes.isEmpty() ? -1 : RowOfIndex(indexes.first());
    data->setData(QString::fromLatin1(TreesListBox::kRowMimeType), QByteArray::number(row));
    return data;
}

bool TreeListModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int, const QModelIndex&) const
{
    return data && data->hasFormat(QString::fromLatin1(TreesListBox::kRowMimeType));
}

bool TreeListModel::dropMimeData(const QMimeData*, Qt::DropAction, int, int, const QModelIndex&)
{
    return false; // the list moves its rows itself
}

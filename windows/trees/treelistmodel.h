#pragma once

#include <QAbstractItemModel>

#include <functional>
#include <vector>

class TreeListRows;

// The flat rows of the Trees window's list as a two-level item model: a member row (kind 24) is a child
// of the nearest row above it that is none; every other row stands at the top level. The model changes
// with the rows: any change of the rows' order or kinds resets it.
class TreeListModel : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int kTagRole = Qt::UserRole + 1;
    static constexpr int kFlatRowRole = Qt::UserRole + 2;

    explicit TreeListModel(TreeListRows& rows, QObject* parent = nullptr);

    QModelIndex IndexOfRow(int row, int column) const;
    int RowOfIndex(const QModelIndex& index) const;
    void BeginChange() { beginResetModel(); }
    void EndChange();
    void RowChanged(int row);

    std::function<void(int row, const QString& name)> nameEdited;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
        const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
        const QModelIndex& parent) override;

private:
    // The row a member row hangs below; -1 for a top-level row.
    int ParentRow(int row) const;
    int TopLevelRow(int position) const;
    int TopLevelPosition(int row) const;

    void Rebuild();

    TreeListRows& rows_;
    // by row, rebuilt with every change of the rows' order or kinds
    std::vector<int> parentRow_;
    std::vector<int> topLevelPosition_;
    std::vector<int> children_;
    std::vector<int> topLevelRows_;
};

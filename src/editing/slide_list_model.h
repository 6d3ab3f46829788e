// The two-level slide list of a TProject as an item model: albums at the top level, their slides below.
// It follows the TSlideListEditor's changes row by row, so views keep expansion and selection.
#pragma once

#include "project/project.h"
#include "project/slide_list_ops.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <memory>
#include <vector>

class TSlideListModel : public QAbstractItemModel, public TSlideListObserver {
    Q_OBJECT

public:
    // The italic text shown after a slide row's text ("Path: <folder>").
    static constexpr int ExtraTextRole = Qt::UserRole + 1;

    explicit TSlideListModel(TProject& project, QObject* parent = nullptr);

    void setIcons(const QIcon& albumIcon, const QIcon& slideIcon);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    TSlideListItem itemAt(const QModelIndex& index) const;
    QModelIndex indexOf(const TSlideListItem& item) const;

    // Rebuilds every row from the project (after a project was loaded).
    void reload();
    // The row of the album or slide shows new texts.
    void rowChanged(const TSlideListItem& item);

    void beginInsertRow(const TSlideListItem& item) override;
    void endInsertRow() override;
    void beginRemoveRow(const TSlideListItem& item) override;
    void endRemoveRow() override;
    void beginSwapWithNext(const TSlideListItem& item) override;
    void endSwapWithNext() override;
    void beginReorder() override;
    void endReorder(const std::vector<std::vector<int>>& oldIndexAt) override;

private:
    // Stands for one album row; slide indexes carry their album's node, which follows the album when
    // albums are inserted, removed or moved.
    struct TAlbumNode {};

    int albumOf(const void* node) const;
    QModelIndex albumIndex(int album) const;

    TProject& project_;
    std::vector<std::unique_ptr<TAlbumNode>> nodes_;
    QIcon albumIcon_;
    QIcon slideIcon_;
    TSlideListItem pending_;  // the row of the change under way
};

/*
 * Presents the project's albums as top-level rows, with each album's slides as their children, in
 * one column. An album index carries a null internal pointer and a slide index carries the address
 * of its album's TAlbumNode; parent() finds the album by searching nodes_ for that address. For
 * each project edit, a begin call announces the change to Qt and stores the item in pending_. The
 * matching end call brings nodes_ into line and closes the change, so these pairs must not nest or
 * interleave.
 */
#include "editing/slide_list_model.h"

#include "project/slide_list_display.h"

#include <algorithm>

TSlideListModel::TSlideListModel(TProject& project, QObject* parent)
    : QAbstractItemModel(parent), project_(project)
{
    // nodes_ must keep exactly one entry per album, because the top-level rowCount returns its
    // size.
    for (int a = 0; a < project_.albumCount(); ++a)
        nodes_.push_back(std::make_unique<TAlbumNode>());
}

void TSlideListModel::setIcons(const QIcon& albumIcon, const QIcon& slideIcon)
{
    albumIcon_ = albumIcon;
    slideIcon_ = slideIcon;
}

// A linear search; -1 means the pointer is not the node of any current album.
int TSlideListModel::albumOf(const void* node) const
{
    const auto found = std::find_if(nodes_.begin(), nodes_.end(),
                                    [node](const std::unique_ptr<TAlbumNode>& n) { return n.get() == node; });
    return found == nodes_.end() ? -1 : static_cast<int>(found - nodes_.begin());
}

QModelIndex TSlideListModel::albumIndex(int album) const
{
    return createIndex(album, 0, nullptr);
}

QModelIndex TSlideListModel::index(int row, int column, const QModelIndex& parent) const
{
    // rowCount returns 0 under a slide, so slide indexes are only ever created under album
    // indexes.
    if (column != 0 || row < 0 || row >= rowCount(parent))
        return {};
    if (!parent.isValid())
        return albumIndex(row);
    return createIndex(row, 0, nodes_[static_cast<size_t>(parent.row())].get());
}

QModelIndex TSlideListModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalPointer() == nullptr)
        return {};
    const int album = albumOf(child.internalPointer());
    return album < 0 ? QModelIndex() : albumIndex(album);
}

int TSlideListModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(nodes_.size());
    // A non-null pointer marks a slide row, and slide rows have no children.
    if (parent.internalPointer() != nullptr || parent.row() >= project_.albumCount())
        return 0;
    return project_.album(parent.row()).SlideCount();
}

int TSlideListModel::columnCount(const QModelIndex&) const
{
    return 1;
}

TSlideListItem TSlideListModel::itemAt(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    if (index.internalPointer() == nullptr)
        return {TSlideListItem::KindAlbum, index.row(), -1};
    // A slide's album is found from its node, so the album is -1 once that node is gone.
    return {TSlideListItem::KindSlide, albumOf(index.internalPointer()), index.row()};
}

QModelIndex TSlideListModel::indexOf(const TSlideListItem& item) const
{
    // rowCount() here counts nodes_; a slide row out of range comes back invalid from index().
    if (item.AlbumIndex < 0 || item.AlbumIndex >= rowCount())
        return {};
    const QModelIndex album = albumIndex(item.AlbumIndex);
    if (item.Kind == TSlideListItem::KindAlbum)
        return album;
    return index(item.SlideIndex, 0, album);
}

QVariant TSlideListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const TSlideListItem item = itemAt(index);
    if (item.AlbumIndex < 0 || item.AlbumIndex >= project_.albumCount())
        return {};
    const TAlbum& album = project_.album(item.AlbumIndex);
    if (item.Kind == TSlideListItem::KindAlbum) {
        switch (role) {
        case Qt::DisplayRole:
            return album.Name;
        case Qt::DecorationRole:
            return albumIcon_;
        default:
            return {};
        }
    }
    // Slide rows take every text from the slide's file, and the tooltip is the file itself.
    if (item.SlideIndex < 0 || item.SlideIndex >= album.SlideCount())
        return {};
    const QString& file = album.Slides[static_cast<size_t>(item.SlideIndex)].File;
    switch (role) {
    case Qt::DisplayRole:
        return SlideRowText(file);
    case ExtraTextRole:
        return SlideRowExtraText(file);
    case Qt::ToolTipRole:
        return file;
    case Qt::DecorationRole:
        return slideIcon_;
    default:
        return {};
    }
}

Qt::ItemFlags TSlideListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TSlideListModel::reload()
{
    // A full reset invalidates every index, persistent ones included, so views drop their
    // selection and expansion.
    beginResetModel();
    nodes_.clear();
    for (int a = 0; a < project_.albumCount(); ++a)
        nodes_.push_back(std::make_unique<TAlbumNode>());
    endResetModel();
}

void TSlideListModel::rowChanged(const TSlideListItem& item)
{
    const QModelIndex index = indexOf(item);
    if (index.isValid())
        emit dataChanged(index, index);
}

void TSlideListModel::beginInsertRow(const TSlideListItem& item)
{
    // Kept because the end call receives no item. Only album changes touch nodes_; for a slide
    // row, Qt just learns that the album's row count changes by one.
    pending_ = item;
    if (item.Kind == TSlideListItem::KindAlbum)
        beginInsertRows({}, item.AlbumIndex, item.AlbumIndex);
    else
        beginInsertRows(albumIndex(item.AlbumIndex), item.SlideIndex, item.SlideIndex);
}

void TSlideListModel::endInsertRow()
{
    if (pending_.Kind == TSlideListItem::KindAlbum)
        nodes_.insert(nodes_.begin() + pending_.AlbumIndex, std::make_unique<TAlbumNode>());
    endInsertRows();
}

void TSlideListModel::beginRemoveRow(const TSlideListItem& item)
{
    pending_ = item;
    if (item.Kind == TSlideListItem::KindAlbum)
        beginRemoveRows({}, item.AlbumIndex, item.AlbumIndex);
    else
        beginRemoveRows(albumIndex(item.AlbumIndex), item.SlideIndex, item.SlideIndex);
}

void TSlideListModel::endRemoveRow()
{
    if (pending_.Kind == TSlideListItem::KindAlbum)
        nodes_.erase(nodes_.begin() + pending_.AlbumIndex);
    endRemoveRows();
}

void TSlideListModel::beginSwapWithNext(const TSlideListItem& item)
{
    pending_ = item;
    // Qt names the destination as the row the moved row goes before: two rows on.
    if (item.Kind == TSlideListItem::KindAlbum) {
        // Example: album 3 with destination 5 ends at row 4, and album 4 moves to row 3.
        beginMoveRows({}, item.AlbumIndex, item.AlbumIndex, {}, item.AlbumIndex + 2);
    } else {
        const QModelIndex parent = albumIndex(item.AlbumIndex);
        beginMoveRows(parent, item.SlideIndex, item.SlideIndex, parent, item.SlideIndex + 2);
    }
}

void TSlideListModel::endSwapWithNext()
{
    if (pending_.Kind == TSlideListItem::KindAlbum)
        std::swap(nodes_[static_cast<size_t>(pending_.AlbumIndex)], nodes_[static_cast<size_t>(pending_.AlbumIndex + 1)]);
    endMoveRows();
}

void TSlideListModel::beginReorder()
{
    emit layoutAboutToBeChanged();
}

void TSlideListModel::endReorder(const std::vector<std::vector<int>>& oldIndexAt)
{
    // oldIndexAt[album][newRow] holds each slide's row before the reorder. A persistent slide
    // index therefore moves to the position of its old row in that list: with {2, 0, 1}, old row 0
    // becomes row 1. Album indexes are left where they are.
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex& index : persistent) {
        if (index.internalPointer() == nullptr)
            continue;
        const int album = albumOf(index.internalPointer());
        if (album < 0 || album >= static_cast<int>(oldIndexAt.size()))
            continue;
        const std::vector<int>& order = oldIndexAt[static_cast<size_t>(album)];
        const auto found = std::find(order.begin(), order.end(), index.row());
        if (found != order.end())
            changePersistentIndex(index, createIndex(static_cast<int>(found - order.begin()), 0, index.internalPointer()));
    }
    emit layoutChanged();
}

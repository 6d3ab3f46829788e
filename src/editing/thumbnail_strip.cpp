/*
 * Shows one album's slides as square icons in a wrapping icon-mode list backed by its own item
 * model. Each appended slide reads its picture once per modification time through a cache shared
 * by all appends, and items carry the slide's position in SlideIndexRole. Because a slide whose
 * picture cannot be read is skipped, rows and slide positions can differ, so every lookup
 * (slideAt, rowOf, selectSlides, selectedSlides) goes through that role instead of the row number.
 */
#include "editing/thumbnail_strip.h"

#include "base/paths.h"
#include "project/slide_list_display.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QItemSelection>
#include <QPainter>
#include <QStandardItemModel>

#include <algorithm>

namespace {

QString cacheKey(const QString& picture)
{
    // The key joins the path and its modification time, so a picture changed on disk misses the
    // cache and is read again. The stale entry stays cached until forget removes it.
    return picture + QLatin1Char('|') + QString::number(QFileInfo(picture).lastModified().toMSecsSinceEpoch());
}

} // namespace

TThumbnailStrip::TThumbnailStrip(const QString& programFolder, QWidget* parent)
    : QListView(parent), programFolder_(programFolder), model_(new QStandardItemModel(this))
{
    setModel(model_);
    setViewMode(QListView::IconMode);
    setIconSize(QSize(ThumbnailSize, ThumbnailSize));
    setGridSize(QSize(ThumbnailSize + 24, ThumbnailSize + 36));
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setWrapping(true);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideMiddle);
}

void TThumbnailStrip::clear()
{
    model_->clear();
}

QPixmap TThumbnailStrip::thumbnail(const QString& picture)
{
    const QString key = cacheKey(picture);
    const auto found = cache_.constFind(key);
    if (found != cache_.constEnd())
        return *found;

    QImageReader reader(picture);
    reader.setAutoTransform(true);
    // Some formats cannot report their size without decoding; then the picture is read at full
    // size and shrunk afterwards below.
    const QSize size = reader.size();
    if (size.isValid())
        reader.setScaledSize(size.scaled(ThumbnailSize, ThumbnailSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.width() > ThumbnailSize || image.height() > ThumbnailSize)
        image = image.scaled(ThumbnailSize, ThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    // Centred on a square, so thumbnails of every shape line up in the grid.
    QPixmap square(ThumbnailSize, ThumbnailSize);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    // Integer centring: a 100 x 60 image is drawn at (0, 20), leaving transparent bands above and
    // below.
    painter.drawImage((ThumbnailSize - image.width()) / 2, (ThumbnailSize - image.height()) / 2, image);
    painter.end();
    cache_.insert(key, square);
    return square;
}

bool TThumbnailStrip::appendSlide(int slideIndex, const QString& file)
{
    const QString picture = ThumbnailPicture(file, programFolder_);
    // An empty picture path means the file has no picture to show, and it is treated like an
    // unreadable picture.
    const QPixmap pixmap = picture.isEmpty() ? QPixmap() : thumbnail(picture);
    if (pixmap.isNull())
        return false;
    auto* item = new QStandardItem(QIcon(pixmap), fileNamePart(file));
    // The slide position is stored because skipped slides leave gaps. If slide 1 of 0, 1, 2 cannot
    // be read, slide 2 sits in row 1.
    item->setData(slideIndex, SlideIndexRole);
    item->setToolTip(file);
    item->setEditable(false);
    model_->appendRow(item);
    return true;
}

void TThumbnailStrip::forget(const QString& file)
{
    const QString picture = ThumbnailPicture(file, programFolder_);
    for (auto it = cache_.begin(); it != cache_.end();) {
        // The key prefix includes the "|" separator, so every cached modification time of this
        // picture is removed, but not a picture whose path merely begins with the same text.
        if (it.key().startsWith(picture + QLatin1Char('|')))
            it = cache_.erase(it);
        else
            ++it;
    }
}

int TThumbnailStrip::thumbnailCount() const
{
    return model_->rowCount();
}

int TThumbnailStrip::slideAt(int row) const
{
    // A row out of range gives an invalid index, whose data converts to 0.
    return model_->index(row, 0).data(SlideIndexRole).toInt();
}

int TThumbnailStrip::rowOf(int slideIndex) const
{
    // This is a linear scan over all rows, so selectSlides costs rows times slides.
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (slideAt(row) == slideIndex)
            return row;
    }
    return -1;
}

void TThumbnailStrip::selectSlides(const std::vector<int>& slides)
{
    QItemSelection selection;
    QModelIndex last;
    for (const int slide : slides) {
        const int row = rowOf(slide);
        if (row < 0)
            continue;
        last = model_->index(row, 0);
        selection.select(last, last);
    }
    // ClearAndSelect with an empty selection clears the strip's selection, for example when none
    // of the slides has a thumbnail.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (last.isValid()) {
        // The current index follows the last slide given, and NoUpdate keeps that move from
        // altering the selection just set.
        selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
        scrollTo(last);
    }
}

std::vector<int> TThumbnailStrip::selectedSlides() const
{
    std::vector<int> slides;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        slides.push_back(index.data(SlideIndexRole).toInt());
    // The result is sorted by slide position, not by the order the user selected them in.
    std::sort(slides.begin(), slides.end());
    return slides;
}

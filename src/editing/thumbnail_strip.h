// The thumbnail strip beside the slide list: the slides of one album as 100 x 100 thumbnails captioned
// with their file names. A picture that cannot be read gets no thumbnail; every thumbnail remembers the
// position of its slide in the album, so the strip and the list stay matched even with gaps.
#pragma once

#include <QHash>
#include <QListView>
#include <QPixmap>

#include <vector>

class QStandardItemModel;

class TThumbnailStrip : public QListView {
    Q_OBJECT

public:
    static constexpr int ThumbnailSize = 100;
    static constexpr int SlideIndexRole = Qt::UserRole + 1;

    explicit TThumbnailStrip(const QString& programFolder, QWidget* parent = nullptr);

    void clear();
    // Appends the thumbnail of a slide (file is the slide's File); false when the picture cannot be
    // read, in which case nothing is shown for it.
    bool appendSlide(int slideIndex, const QString& file);
    // Forgets the cached thumbnail of a slide's file, so the next append reads it again.
    void forget(const QString& file);

    int thumbnailCount() const;
    // The slide position behind a thumbnail row.
    int slideAt(int row) const;
    // The row of a slide's thumbnail; -1 when it has none.
    int rowOf(int slideIndex) const;

    // Selects exactly these slides' thumbnails (those that have one) and scrolls to the last.
    void selectSlides(const std::vector<int>& slides);
    std::vector<int> selectedSlides() const;

private:
    QPixmap thumbnail(const QString& picture);

    QString programFolder_;
    QStandardItemModel* model_;
    QHash<QString, QPixmap> cache_;  // by picture path and modification time
};

/*
 * Sorts every album's slides in place and records where each slide came from. SortAllAlbums fills
 * OldIndexAt with identity orders, then bubble-sorts each album, swapping slides and their
 * recorded indexes together. TSlideComparer supplies the comparisons and caches each file's time
 * key for the whole sort.
 */
#include "project/slide_sort.h"

#include "project/exif_date.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <numeric>
#include <utility>

int CompareFileNames(const QString& first, const QString& second)
{
    // Both paths are case-folded first, so paths that differ only in case compare equal and keep
    // their order.
    return QString::localeAwareCompare(first.toCaseFolded(), second.toCaseFolded());
}

qint64 ModifiedTimeKey(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return -1;
    const QDateTime local = info.lastModified().toLocalTime();
    const QTime time = local.time();
    // Clearing the lowest bit rounds odd seconds down, so 37 seconds becomes 36.
    return DateTimeKey(local.date(), time.hour(), time.minute(), time.second() & ~1);
}

namespace {

// Compares slides by the chosen key, reading each file's key at most once.
class TSlideComparer {
public:
    TSlideComparer(TSortKey key, const TSortSources& sources)
        : key_(key), sources_(sources)
    {
    }

    int compare(const TSlide& first, const TSlide& second)
    {
        if (key_ == TSortKey::FileName)
            return CompareFileNames(first.File, second.File);
        const qint64 a = keyOf(first.File);
        const qint64 b = keyOf(second.File);
        return a < b ? -1 : (a > b ? 1 : 0);
    }

private:
    qint64 keyOf(const QString& file)
    {
        // keys_ lives for one SortAllAlbums call and is keyed by path, so slides that share a file
        // share one read.
        const auto found = keys_.constFind(file);
        if (found != keys_.constEnd())
            return *found;
        const qint64 value = key_ == TSortKey::ModifiedTime ? modifiedTime(file) : exifKey(file);
        keys_.insert(file, value);
        return value;
    }

    qint64 modifiedTime(const QString& file) const
    {
        // Each outside fact comes from the sources hook when it is set, otherwise from the file
        // system or the clock.
        return sources_.modifiedTime ? sources_.modifiedTime(file) : ModifiedTimeKey(file);
    }

    qint64 exifKey(const QString& file) const
    {
        const QString text = sources_.exifText ? sources_.exifText(file) : ReadExifDateTime(file);
        const QDate today = sources_.today ? sources_.today() : QDate::currentDate();
        return ExifDateTimeKey(text, today);
    }

    TSortKey key_;
    const TSortSources& sources_;
    QHash<QString, qint64> keys_;
};

} // namespace

TSortOutcome SortAllAlbums(TProject& project, TSortKey key, TSortDirection direction,
                           const TSortSources& sources)
{
    TSortOutcome outcome;
    // Every album gets its identity order before any sorting starts, so an album that an error
    // keeps from being sorted still has a valid, unchanged order.
    for (int a = 0; a < project.albumCount(); ++a) {
        std::vector<int> order(static_cast<size_t>(project.album(a).SlideCount()));
        std::iota(order.begin(), order.end(), 0);
        outcome.OldIndexAt.push_back(std::move(order));
    }

    TSlideComparer comparer(key, sources);
    try {
        for (int a = 0; a < project.albumCount(); ++a) {
            std::vector<TSlide>& slides = project.album(a).Slides;
            std::vector<int>& order = outcome.OldIndexAt[static_cast<size_t>(a)];
            const size_t n = slides.size();
            for (size_t pass = 1; pass < n; ++pass) {
                for (size_t i = 0; i < n - pass; ++i) {  // the first n - pass pairs
                    const int result = comparer.compare(slides[i], slides[i + 1]);
                    // Only a strict difference swaps a pair, which keeps slides with equal keys in
                    // their old order.
                    const bool outOfOrder = direction == TSortDirection::Ascending ? result > 0 : result < 0;
                    if (outOfOrder) {
                        std::swap(slides[i], slides[i + 1]);
                        std::swap(order[i], order[i + 1]);
                    }
                }
            }
        }
    } catch (const EDateConversionError& error) {
        // Albums after the one that failed stay unsorted.
        outcome.Error = QString::fromStdString(error.what());
    }
    return outcome;
}

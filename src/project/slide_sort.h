// Sorting the slides of every album by file name, modified time or EXIF date, as the Sort button does:
// a stable bubble sort that swaps neighbours in place, so a failure part-way leaves the swaps made.
#pragma once

#include "project/project.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

enum class TSortKey { FileName, ModifiedTime, ExifDateTime };
enum class TSortDirection { Ascending, Descending };

// Full paths compared as locale text without regard to case; <0, 0 or >0.
int CompareFileNames(const QString& first, const QString& second);

// The file's last-write time as the file system reports it in local time, cut to 2-second steps, as
// seconds (see DateTimeKey); -1 when there is no such file.
qint64 ModifiedTimeKey(const QString& path);

// Where the sort takes its outside facts from; tests replace them.
struct TSortSources {
    std::function<QString(const QString& path)> exifText;  // default ReadExifDateTime
    std::function<qint64(const QString& path)> modifiedTime;  // default ModifiedTimeKey
    std::function<QDate()> today;  // default QDate::currentDate
};

struct TSortOutcome {
    // OldIndexAt[album][position]: where the slide now at position stood before the sort.
    std::vector<std::vector<int>> OldIndexAt;
    // The date conversion error that stopped the sort; empty when every album was sorted.
    QString Error;
};

// Sorts the slides of every album. Album by album, n - 1 passes over a list of n slides, pass k walking
// the first n - k neighbouring pairs and swapping a pair that is out of order; equal keys stay in order.
// Each file's key is read once per sort (a file is not expected to change while the sort runs).
TSortOutcome SortAllAlbums(TProject& project, TSortKey key, TSortDirection direction,
                           const TSortSources& sources = {});

// What a request for a served folder resolves to: the file a web path names (never one outside the
// folder), its content type, and the part of it a Range header asks for.
#pragma once

#include <QByteArray>
#include <QString>

// The file that the percent-encoded web path `relative` (below the folder's own address, no leading
// "/") names inside folder, or an empty text when it names nothing that may be served: an empty or
// hidden part ("." first, so ".." too), a part that decodes to a separator or a NUL, anything that is
// not a regular file (a folder gets no listing), and a file that lies outside the folder once links are
// followed.
QString ServedFileInside(const QString& folder, const QByteArray& relative);

// The Content-Type answer for a file name, by its extension in any case.
QByteArray ContentTypeOf(const QString& fileName);

// The bytes First..Last (inclusive) of a file.
struct TByteRange {
    qint64 First = 0;
    qint64 Last = -1;

    qint64 Length() const { return Last - First + 1; }
    bool operator==(const TByteRange&) const = default;
};

enum class TRangeAnswer {
    Whole,          // no usable Range header: the whole file, status 200
    Part,           // one satisfiable range: status 206
    Unsatisfiable,  // a valid range that starts past the end: status 416
};

// Reads a Range header value ("bytes=0-99", "bytes=100-", "bytes=-50") for a file of size bytes. Only a
// single range is honoured; anything else that is not understood gives the whole file, as HTTP allows.
TRangeAnswer ParseByteRange(const QByteArray& header, qint64 size, TByteRange& range);

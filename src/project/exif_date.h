// The EXIF "date and time" of a picture and the fixed-position reading the sort uses.
#pragma once

#include <QDate>
#include <QString>

#include <stdexcept>

// Six numbers that make no valid date and time.
class EDateConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The EXIF DateTime text of the picture at path ("YYYY:MM:DD HH:MM:SS"), read through libvips; empty
// when the file is not a picture, cannot be read or carries no such field.
QString ReadExifDateTime(const QString& path);

// Seconds since the start of the proleptic Gregorian calendar: a sortable form of a date and time with
// no time zone attached (EXIF dates carry none).
qint64 DateTimeKey(const QDate& date, int hour, int minute, int second);

// The text read at fixed positions: year from characters 1-4, month 6-7, day 9-10, hour 12-13,
// minute 15-16, second 18-19 (1-based). A text that does not give six numbers (an empty text too) stands
// for today at 00:00:00. Six numbers that are no valid date and time throw EDateConversionError.
qint64 ExifDateTimeKey(const QString& text, const QDate& today);

/*
 * Reads the EXIF DateTime field of a picture through libvips, and turns text of the form
 * "YYYY:MM:DD HH:MM:SS" into a count of seconds that sorts by date and time. ExifDateTimeKey reads
 * six numbers at fixed positions with numberAt and combines them with DateTimeKey.
 */
#include "project/exif_date.h"

#include "base/file_kind.h"
#include "imaging/picture_io.h"

#include <array>
#include <optional>

QString ReadExifDateTime(const QString& path)
{
    // A file that is not a picture returns empty before anything is loaded, so libvips never opens
    // it.
    if (ClassifyFile(path) != fkImage)
        return {};
    try {
        const vips::VImage picture = LoadPicture(path);
        static constexpr char kField[] = "exif-ifd0-DateTime";
        // get_typeof gives 0 when the picture carries no such field.
        if (picture.get_typeof(kField) == 0)
            return {};
        // libvips shows the value followed by " (value, format, count)"; only the value matters.
        QString text = QString::fromUtf8(picture.get_string(kField));
        const qsizetype details = text.indexOf(QLatin1String(" ("));
        if (details >= 0)
            text.truncate(details);
        return text;
    } catch (const EPictureError&) {
        return {};
    } catch (const vips::VError&) {
        return {};
    }
}

qint64 DateTimeKey(const QDate& date, int hour, int minute, int second)
{
    // The Julian day times 86400, plus the seconds of the day. For example, 12:30:05 adds 43200 +
    // 1800 + 5 = 45005.
    return date.toJulianDay() * 86400 + hour * 3600 + minute * 60 + second;
}

namespace {

std::optional<int> numberAt(const QString& text, int firstCharacter, int length)
{
    bool ok = false;
    // firstCharacter is 1-based, hence the - 1. A text too short for the field yields a shorter or
    // empty piece, and toInt rejects an empty one.
    const int value = text.mid(firstCharacter - 1, length).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

qint64 ExifDateTimeKey(const QString& text, const QDate& today)
{
    struct Field {
        int first;
        int length;
    };
    // For "2004:07:15 09:05:30" this reads "2004", "07", "15", "09", "05" and "30". The separator
    // positions 5, 8, 11, 14 and 17 are never read, so any character is accepted there.
    static constexpr std::array<Field, 6> kFields = {{{1, 4}, {6, 2}, {9, 2}, {12, 2}, {15, 2}, {18, 2}}};
    std::array<int, 6> values{};
    for (size_t i = 0; i < kFields.size(); ++i) {
        const std::optional<int> value = numberAt(text, kFields[i].first, kFields[i].length);
        // The first field that is not a number decides the result, whatever the other fields hold.
        if (!value)
            return DateTimeKey(today, 0, 0, 0);
        values[i] = *value;
    }
    const auto [year, month, day, hour, minute, second] = values;
    const QDate date(year, month, day);
    // "2023:02:30" makes an invalid QDate and throws. The message shows only the ten characters of
    // the date.
    if (year < 1 || year > 9999 || !date.isValid())
        throw EDateConversionError("Invalid EXIF date \"" + text.left(10).toStdString() + "\"");
    // "24:00:00" and a leap second such as "23:59:60" throw.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw EDateConversionError("Invalid EXIF time \"" + text.mid(11, 8).toStdString() + "\"");
    return DateTimeKey(date, hour, minute, second);
}

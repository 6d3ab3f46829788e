/*
 * Reads and writes the user settings through a QSettings the caller passes, one key per value.
 * Each reader goes through readValue, which yields an invalid QVariant when the store reports an
 * error, and then substitutes its own default. Each writer goes through writeValue, which skips a
 * store that cannot be written and syncs after every set. Only the update date is stored as raw
 * bytes (a day-count double); plain numeric forms of it are still read.
 */
#include "base/settings.h"

#include <QByteArray>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {

const QString keyLanguage = QStringLiteral("Language");
const QString keyUpdateDate = QStringLiteral("UpdateDate");
const QString keyAutoUpdate = QStringLiteral("AutoUpdate");
const QString keyUpdateDays = QStringLiteral("UpdateDays");
const QString keyMakerAddress = QStringLiteral("MakerAddress");

// Day 0 of the stored day count.
QDate dayCountEpoch()
{
    return QDate(1899, 12, 30);
}

QVariant readValue(QSettings& settings, const QString& key)
{
    // A store that reports an access or format error is treated as empty, so every reader falls
    // back to its default.
    if (settings.status() != QSettings::NoError)
        return {};
    return settings.value(key);
}

// Each value is written on its own and flushed at once, as if the store were opened and closed around it.
void writeValue(QSettings& settings, const QString& key, const QVariant& value)
{
    if (!settings.isWritable() || settings.status() != QSettings::NoError)
        return;
    settings.setValue(key, value);
    settings.sync();
}

} // namespace

std::unique_ptr<QSettings> OpenUserSettings()
{
    return std::make_unique<QSettings>(QStringLiteral("Corvane"), QStringLiteral("Lumivale"));
}

QString ReadLanguage(QSettings& settings)
{
    const QVariant value = readValue(settings, keyLanguage);
    // An absent key gives the default file name; a value that is present but empty is returned as
    // it is.
    return value.isValid() ? value.toString() : QStringLiteral("English.ini");
}

void WriteLanguage(QSettings& settings, const QString& fileName)
{
    writeValue(settings, keyLanguage, fileName);
}

QDate ReadUpdateDate(QSettings& settings, QDate today)
{
    const QVariant value = readValue(settings, keyUpdateDate);
    if (!value.isValid())
        return today;
    double days = 0;
    if (value.metaType().id() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        if (bytes.size() != 8)
            return today;
        // The 8 bytes are read as a little-endian 64-bit word, and its bits are copied into the
        // double, the reverse of WriteUpdateDate.
        const quint64 bits = qFromLittleEndian<quint64>(bytes.constData());
        std::memcpy(&days, &bits, sizeof days);
    } else {
        bool ok = false;
        days = value.toDouble(&ok);
        if (!ok)
            return today;
    }
    // A day count far outside any calendar we show is treated as unreadable rather than wrapped.
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
        return today;
    // floor rounds a fractional count down, so 1.75 gives 1899-12-31 and -0.5 gives 1899-12-29.
    return dayCountEpoch().addDays(static_cast<qint64>(std::floor(days)));
}

void WriteUpdateDate(QSettings& settings, QDate day)
{
    // daysTo counts whole days from the epoch; for example, 1900-01-01 gives 2.0, stored as that
    // double's 8 little-endian bytes.
    const double days = static_cast<double>(dayCountEpoch().daysTo(day));
    quint64 bits = 0;
    std::memcpy(&bits, &days, sizeof bits);
    QByteArray bytes(8, '\0');
    qToLittleEndian(bits, bytes.data());
    writeValue(settings, keyUpdateDate, bytes);
}

bool ReadAutoUpdate(QSettings& settings)
{
    const QVariant value = readValue(settings, keyAutoUpdate);
    if (!value.isValid())
        return true;
    bool ok = false;
    // A numeric value means 0 is off and any other number is on, so "2" turns the check on.
    const int number = value.toInt(&ok);
    if (ok)
        return number != 0;
    // A hand-edited ini file may say true or false in words.
    return value.toString().trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

void WriteAutoUpdate(QSettings& settings, bool enabled)
{
    writeValue(settings, keyAutoUpdate, enabled ? 1 : 0);
}

int ReadUpdateDays(QSettings& settings)
{
    const QVariant value = readValue(settings, keyUpdateDays);
    bool ok = false;
    const int days = value.toInt(&ok);
    // A present value that is not an integer also falls back to 15; zero or negative numbers pass
    // through, and UpdateReminderDue clamps them.
    return value.isValid() && ok ? days : kDefaultUpdateDays;
}

void WriteUpdateDays(QSettings& settings, int days)
{
    writeValue(settings, keyUpdateDays, days);
}

QString ReadMakerAddress(QSettings& settings)
{
    // An absent key converts to an empty string, so absent, blank and whitespace-only values all
    // give the default.
    const QString address = readValue(settings, keyMakerAddress).toString().trimmed();
    return address.isEmpty() ? QString::fromLatin1(kDefaultMakerAddress) : address;
}

void WriteMakerAddress(QSettings& settings, const QString& address)
{
    writeValue(settings, keyMakerAddress, address);
}

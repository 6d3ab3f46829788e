/*
 * Turns chunks of the converter's console output into a progress percentage. Read adds the new
 * bytes to the unfinished line kept from the previous call, then keeps the new unfinished tail for
 * the next call. Until a usable duration is found it only looks for the "Duration:" field, and the
 * percentage stays 0. After that it takes the newest complete "time=" field and divides it by the
 * duration. ConverterTimeSeconds turns both kinds of text into whole seconds.
 */
#include "publish/converter_progress.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString kDurationToken = QStringLiteral("Duration:");
const QString kStartToken = QStringLiteral(", start:");
const QString kTimeToken = QStringLiteral("time=");
constexpr int kTimeFieldLength = 11;
// Limits the carried-over tail, so output that never ends a line cannot grow it without bound.
constexpr qsizetype kMaxPending = 4096;

int numberOrZero(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

int ConverterTimeSeconds(const QString& value)
{
    const QStringList parts = value.split(QLatin1Char(':'));
    if (parts.size() == 1)
        return std::max(0, numberOrZero(value));
    // Whole seconds only: a fraction after the last part has already been cut off by the caller, but a
    // duration text still carries it.
    const int hours = numberOrZero(parts.value(0));
    const int minutes = numberOrZero(parts.value(1));
    // Only the whole seconds count. For example, "00:01:05.40" gives 0 * 3600 + 1 * 60 + 5 = 65.
    const int seconds = numberOrZero(parts.value(2).section(QLatin1Char('.'), 0, 0));
    // The sign is checked on its own text because "-00:00:01" parses its hours as 0, and the sum
    // would give 1 instead of a negative time.
    const bool negative = parts.value(0).trimmed().startsWith(QLatin1Char('-'));
    if (negative)
        return 0;
    return std::max(0, hours * 3600 + minutes * 60 + seconds);
}

bool TConverterProgress::readDuration(const QString& text)
{
    const qsizetype durationAt = text.indexOf(kDurationToken);
    if (durationAt < 0)
        return false;
    const qsizetype from = durationAt + kDurationToken.size();
    const qsizetype startAt = text.indexOf(kStartToken, from);
    if (startAt < 0)
        return false;
    // For example, "Duration: 00:01:05.40, start: 0.0" gives 65.
    const int total = ConverterTimeSeconds(text.mid(from, startAt - from).trimmed());
    // A duration of 0 leaves totalSeconds_ at -1, so later reads keep looking for one.
    if (total > 0)
        totalSeconds_ = total;
    return true;
}

bool TConverterProgress::readTime(const QString& text, int& seconds) const
{
    // The newest field wins; one cut off by the end of the read waits for the rest.
    for (qsizetype at = text.lastIndexOf(kTimeToken); at >= 0;
         at = at == 0 ? -1 : text.lastIndexOf(kTimeToken, at - 1)) {
        const qsizetype valueAt = at + kTimeToken.size();
        qsizetype end = valueAt;
        // The value ends at a '.', at white space, or after kTimeFieldLength characters, the
        // length of "00:00:32.50".
        while (end < text.size() && end - valueAt < kTimeFieldLength && text[end] != QLatin1Char('.') &&
               !text[end].isSpace())
            ++end;
        // A value cut off by the end of the text, such as a final "time=00:00:3", is incomplete,
        // so an earlier field is used instead.
        const bool complete = end < text.size() || end - valueAt == kTimeFieldLength;
        if (!complete)
            continue;
        seconds = ConverterTimeSeconds(text.mid(valueAt, end - valueAt));
        return true;
    }
    return false;
}

int TConverterProgress::Read(const QByteArray& bytes)
{
    const QString text = pending_ + QString::fromLocal8Bit(bytes);
    const qsizetype lineEnd = std::max(text.lastIndexOf(QLatin1Char('\n')), text.lastIndexOf(QLatin1Char('\r')));
    // With no line end, lineEnd is -1 and the whole text is carried over, cut to its last
    // kMaxPending characters.
    pending_ = text.mid(lineEnd + 1).right(kMaxPending);

    if (totalSeconds_ < 0) {
        readDuration(text);
        percent_ = 0;
    } else if (totalSeconds_ > 0) {
        int seconds = 0;
        if (readTime(text, seconds))
            percent_ = std::min(100, static_cast<int>(static_cast<long long>(seconds) * 100 / totalSeconds_));
    }
    return percent_;
}

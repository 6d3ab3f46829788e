/*
 * Turns text typed into a property field into that field's value, and carries the value back into
 * a parameter set. CommitFieldText skips unchanged text, then dispatches by kind to a checker that
 * either stores the value or reports why it did not. StoredValueText renders the stored value as
 * parameter text. WriteBackField puts that text into the parameter whose caption and category
 * match.
 */
#include "styles/property_commit.h"

#include <limits>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Spaces, an optional sign and decimal digits filling the rest of the part.
std::optional<int> readColorPart(QStringView part)
{
    qsizetype i = 0;
    // Only plain spaces are skipped, and only before the sign, so " 12" passes but "12 " fails.
    while (i < part.size() && part.at(i) == u' ')
        ++i;
    const bool negative = i < part.size() && part.at(i) == u'-';
    if (i < part.size() && (part.at(i) == u'-' || part.at(i) == u'+'))
        ++i;
    // A part with no digits, such as "" or "-", gives nothing.
    if (i == part.size())
        return std::nullopt;
    long long value = 0;
    for (; i < part.size(); ++i) {
        if (!isDigit(part.at(i)))
            return std::nullopt;
        value = value * 10 + (part.at(i).unicode() - u'0');
        // Bounds the digits read so far. One past int's maximum is allowed so that "-2147483648"
        // still fits after negation.
        if (value > std::numeric_limits<int>::max() + 1LL)
            return std::nullopt;
    }
    value = negative ? -value : value;
    // A positive 2147483648 got through the loop and is rejected here.
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

TCommitResult rejected(const QString& message)
{
    return {TCommitOutcome::Rejected, QString::fromLatin1(kPropertyErrorCaption), message};
}

TCommitResult commitInteger(TField& field, const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return rejected(QString::asprintf(kPropertyNumberError, qUtf8Printable(text)));
    if (value < field.Min || value > field.Max)
        return rejected(QString::asprintf(kPropertyRangeError, field.Min, field.Max));
    field.Value = value;
    return {TCommitOutcome::Stored, {}, {}};
}

TCommitResult commitList(TField& field, const QString& text)
{
    // The match is exact and case-sensitive. Text that is not one of the choices leaves the field
    // as it was.
    const int index = static_cast<int>(field.Choices.indexOf(text));
    if (index < 0)
        return {TCommitOutcome::Ignored, {}, {}};
    field.Value = index;
    return {TCommitOutcome::Stored, {}, {}};
}

TCommitResult commitColor(TField& field, const QString& text)
{
    try {
        field.Value = ColorFromDecimalText(text);
    } catch (const EColorTextError& error) {
        // The message goes back with an empty caption, unlike a rejection.
        return {TCommitOutcome::Failed, {}, QString::fromStdString(error.what())};
    }
    return {TCommitOutcome::Stored, {}, {}};
}

} // namespace

TColor ColorFromDecimalText(const QString& text)
{
    const QStringList parts = text.split(u',');
    std::optional<int> values[3];
    // When the text does not split into exactly three parts, the loop never runs and every value
    // stays empty.
    for (int i = 0; i < 3 && parts.size() == 3; ++i)
        values[i] = readColorPart(parts.at(i));
    if (!values[0] || !values[1] || !values[2])
        throw EColorTextError("\"" + text.toStdString() + "\" is not a colour: three numbers separated by \",\" "
                              "are expected");
    // The first number is the low byte and only the low 8 bits of each number count, so
    // "255,128,0" gives 0x0080FF and "-1,0,0" gives 0xFF.
    return (static_cast<TColor>(*values[0]) & 0xFF) | ((static_cast<TColor>(*values[1]) & 0xFF) << 8)
           | ((static_cast<TColor>(*values[2]) & 0xFF) << 16);
}

TCommitResult CommitFieldText(TField& field, const QString& text)
{
    // Unchanged text returns a default result without touching the field.
    if (text == ValueColumnText(field))
        return {};
    switch (field.Kind) {
    case pfInteger:
        return commitInteger(field, text);
    case pfList:
        return commitList(field, text);
    case pfColor:
        return commitColor(field, text);
    // Text fields, and any kind the switch does not list, store the text as typed.
    case pfText:
        break;
    }
    field.Value = text;
    return {TCommitOutcome::Stored, {}, {}};
}

std::optional<QString> StoredValueText(const TField& field)
{
    if (const auto* color = std::get_if<TColor>(&field.Value))
        return ColorToHexText(*color);
    if (const auto* text = std::get_if<QString>(&field.Value))
        return *text;
    if (const auto* number = std::get_if<int>(&field.Value)) {
        if (field.Kind != pfList)
            return QString::number(*number);
        // A list index outside the choices gives no text, so nothing is written back.
        if (*number >= 0 && *number < field.Choices.size())
            return field.Choices.at(*number);
    }
    return std::nullopt;
}

bool WriteBackField(TParamsDefine& set, const TField& field)
{
    const std::optional<QString> value = StoredValueText(field);
    if (!value)
        return false;
    for (TParamDef& param : set.Params) {
        if (param.Caption.compare(field.Caption, Qt::CaseInsensitive) == 0
            && param.Category.compare(field.Category, Qt::CaseInsensitive) == 0) {
            // Only the first parameter matching both caption and category, without regard to case,
            // is changed.
            param.Value = CutParamText(*value);
            return true;
        }
    }
    return false;
}

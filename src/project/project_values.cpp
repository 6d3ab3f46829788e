/*
 * Converts project-file attribute texts to and from values. Each unreadable text is reported as an
 * EProjectFileError that quotes the text as given, untrimmed.
 */
#include "project/project_values.h"

#include "project/project_file_error.h"

QString BoolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

int ReadIntText(const QString& text)
{
    bool ok = false;
    // Base 10 only, so "0x10" is refused. An overflowing text such as "3000000000" fails too.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok) throw EProjectFileError("\"" + text.toStdString() + "\" is not a valid integer value");
    return value;
}

bool ReadBoolText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const qlonglong number = trimmed.toLongLong(&ok, 10);
    if (!ok) throw EProjectFileError("\"" + text.toStdString() + "\" is not a valid boolean value");
    return number != 0;
}

TColor ReadColorText(const QString& text)
{
    try {
        return HexTextToColor(text);
    } catch (const EColorTextError& error) {
        throw EProjectFileError(error.what());
    }
}

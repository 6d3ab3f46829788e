#include "base/text_helpers.h"

#include "base/paths.h"

QString LineBreaksToHtml(const QString& text)
{
    // The Windows edit controls typed CR LF; ours type a bare LF. Both are a line break in the text.
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    result.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return result;
}

QString MusicFileName(const QString& movieName, const QString& soundFile)
{
    return fileBaseName(movieName) + QLatin1String("_music") + fileExtension(soundFile);
}

void CopyLimited(QString& field, const QString& text)
{
    qsizetype length = std::min(text.size(), kLimitedTextLength);
    if (length < text.size() && length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    field = text.left(length);
}

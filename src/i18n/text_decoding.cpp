#include "i18n/text_decoding.h"

#include <QStringDecoder>

namespace {

struct ByteOrderMark {
    const char* bytes;
    qsizetype size;
    QStringConverter::Encoding encoding;
};

// UTF-8's three-byte mark first; the two UTF-16 marks cannot be confused with it.
constexpr ByteOrderMark kMarks[] = {
    {"\xEF\xBB\xBF", 3, QStringConverter::Utf8},
    {"\xFF\xFE", 2, QStringConverter::Utf16LE},
    {"\xFE\xFF", 2, QStringConverter::Utf16BE},
};

// The UTF-16 decoder lets unpaired surrogates through; they would upset later text handling.
void replaceLoneSurrogates(QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
}

QString decode(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    // Stateless: the whole file is one piece, so a sequence cut off at its end becomes U+FFFD too.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    replaceLoneSurrogates(text);
    return text;
}

} // namespace

QString decodeLanguageText(const QByteArray& bytes)
{
    const QByteArrayView view(bytes);
    for (const ByteOrderMark& mark : kMarks) {
        if (view.startsWith(QByteArrayView(mark.bytes, mark.size)))
            return decode(view.sliced(mark.size), mark.encoding);
    }
    return decode(view, QStringConverter::Utf8);
}

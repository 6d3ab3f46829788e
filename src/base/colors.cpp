/*
 * Converts TColor values, which hold red in the low byte, to hexadecimal text and back. twoDigits
 * formats one byte, and readPart checks and reads one two-character field at a fixed offset of the
 * text.
 */
#include "base/colors.h"

namespace {

QString twoDigits(unsigned value)
{
    // Masks to the low byte and pads to two digits: 15 gives "f", then "0f", then "0F".
    return QString::number(value & 0xFFu, 16).rightJustified(2, QLatin1Char('0')).toUpper();
}

// One colour part of HexTextToColor: up to two characters from a 0-based start.
unsigned readPart(const QString& text, qsizetype start, const char* partName)
{
    const QString part = text.mid(start, 2);
    // mid past the end of the text gives an empty or a one-character part. Only the empty part
    // fails here; a single "F" is read as 0xF.
    bool ok = !part.isEmpty();
    for (QChar c : part) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
              || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            ok = false;
    }
    if (!ok) {
        throw EColorTextError("\"" + text.toStdString() + "\" is not a colour text: the " + partName + " part \""
                              + part.toStdString() + "\" (characters " + std::to_string(start + 1) + "-"
                              + std::to_string(start + 2) + ") is not hexadecimal");
    }
    return part.toUInt(nullptr, 16);
}

} // namespace

QString ColorToHtmlHex(TColor color)
{
    // Bytes are written red first. For 0x000080FF this gives "FF", "80" and "00", so "FF8000".
    return twoDigits(color) + twoDigits(color >> 8) + twoDigits(color >> 16);
}

QString ColorToHexText(TColor color)
{
    return QStringLiteral("0x") + ColorToHtmlHex(color);
}

TColor HexTextToColor(const QString& text)
{
    const unsigned red = readPart(text, 2, "red");
    const unsigned green = readPart(text, 4, "green");
    const unsigned blue = readPart(text, 6, "blue");
    return red | (green << 8) | (blue << 16);
}

/*
 * Scans the UTF-16 units once: below 0x20 it accepts only tab, LF and CR, and it accepts a high
 * surrogate only when a low one follows, which the loop then skips.
 */
#include "base/xml_text.h"

qsizetype FirstNonXmlCharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20) {
            if (c != 0x09 && c != 0x0A && c != 0x0D)
                return i;
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return i;
            ++i;
        } else if (QChar::isLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
            return i;
        }
    }
    return -1;
}

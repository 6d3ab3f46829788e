// Whether a text can stand in an XML 1.0 document: most control characters, unpaired surrogates and
// U+FFFE/U+FFFF cannot, not even as character references.
#pragma once

#include <QString>

// The index of the first character XML 1.0 cannot hold, or -1 when there is none.
qsizetype FirstNonXmlCharacter(const QString& text);

inline bool IsXmlText(const QString& text)
{
    return FirstNonXmlCharacter(text) < 0;
}

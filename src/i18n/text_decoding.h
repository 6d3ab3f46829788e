// Turns the bytes of a language file into text. A byte-order mark picks UTF-16 (little or big endian) or
// UTF-8; without one the bytes are taken in the system's eight-bit code page, which is UTF-8 here.
#pragma once

#include <QByteArray>
#include <QString>

// Malformed sequences (broken UTF-8, a lone surrogate, a trailing odd byte of UTF-16) become U+FFFD and
// reading goes on, so one bad character cannot hide the rest of a translation. The mark is not kept.
QString decodeLanguageText(const QByteArray& bytes);

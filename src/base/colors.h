// Colour values and their text forms in projects, parameter values and HTML pages.
#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>

// A colour as the user interface and the project keep it: 0x00BBGGRR.
using TColor = std::uint32_t;

// Raised when a colour text cannot be read; the message names the text and the faulty part.
class EColorTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "0x" followed by red, green and blue as two upper-case hexadecimal digits each: orange gives "0xFF8000".
QString ColorToHexText(TColor color);

// The six digits of ColorToHexText without "0x", as HTML bgcolor wants them.
QString ColorToHtmlHex(TColor color);

// Reads characters 3-4 as red, 5-6 as green and 7-8 as blue (1-based), whatever the first two are;
// characters after the eighth are ignored. A part that is empty or not hexadecimal throws EColorTextError,
// so "#FF0000" gives red F0, green 00, blue 0 and any text shorter than 7 characters throws.
TColor HexTextToColor(const QString& text);

/*
 * Tests converting a TColor, which holds 0x00BBGGRR, to "0xRRGGBB" text and back. ColorToHtmlHex
 * is expected to give the same digits without the "0x". HexTextToColor skips the first two
 * characters and reads red, green and blue from the next six. Text it rejects raises
 * EColorTextError, a std::runtime_error whose message quotes the text. Cases are named from their
 * text through NameBy.
 */
#include "base/colors.h"

#include "common/case_names.h"

#include <gtest/gtest.h>

namespace {

struct ColorTextCase {
    TColor color; // 0x00BBGGRR
    const char* text;
};

const ColorTextCase toTextCases[] = {
    {0x0000FF, "0xFF0000"}, // pure red
    {0x00FF00, "0x00FF00"}, {0xFF0000, "0x0000FF"},
    {0x0080FF, "0xFF8000"}, // orange
    {0x000000, "0x000000"}, {0xFFFFFF, "0xFFFFFF"}, {0x123456, "0x563412"}, {0x0A0B0C, "0x0C0B0A"},
    {0x800000, "0x000080"}, // navy
    {0xFF0000FF, "0xFF0000"}, // the top byte is not part of the text
};

class ColorToTextTest : public testing::TestWithParam<ColorTextCase> {};

TEST_P(ColorToTextTest, WritesRedGreenBlueUpperCase)
{
    const ColorTextCase& c = GetParam();
    EXPECT_EQ(ColorToHexText(c.color), QString::fromLatin1(c.text));
    // c.text + 2 skips the "0x", because the HTML form is expected to be just the six digits.
    EXPECT_EQ(ColorToHtmlHex(c.color), QString::fromLatin1(c.text + 2));
}

TEST_P(ColorToTextTest, ReadsBackTheSameColour)
{
    const ColorTextCase& c = GetParam();
    // The mask is needed because the top byte, as in 0xFF0000FF, is not written to the text and so
    // cannot come back.
    EXPECT_EQ(HexTextToColor(ColorToHexText(c.color)), c.color & 0xFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(Colours, ColorToTextTest, testing::ValuesIn(toTextCases),
                         testcommon::NameBy([](const ColorTextCase& c) { return c.text; }));

// Traces: "#FF0000" leaves "F0000", giving red F0, green 00 and blue "0", so 0x0000F0. "0x0000F"
// gives red 00, green 00 and a one-digit blue F, so 0x0F0000. "0xABCDEF99" gives AB, CD, EF,
// stored as 0xEFCDAB.
const ColorTextCase fromTextCases[] = {
    {0x00FF00, "0x00FF00"},
    {0x0080FF, "0xff8000"},  // lower case digits
    {0x0080FF, "$$FF8000"},  // the first two characters are never looked at
    {0x0000F0, "#FF0000"},   // red F0, green 00, blue the single character 0
    {0xEFCDAB, "0xABCDEF99"}, // characters after the eighth are ignored
    {0x0F0000, "0x0000F"},
};

class HexTextToColorTest : public testing::TestWithParam<ColorTextCase> {};

TEST_P(HexTextToColorTest, ReadsPositionsThreeToEight)
{
    const ColorTextCase& c = GetParam();
    EXPECT_EQ(HexTextToColor(QString::fromLatin1(c.text)), c.color) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Texts, HexTextToColorTest, testing::ValuesIn(fromTextCases),
                         testcommon::NameBy([](const ColorTextCase& c) { return c.text; }));

// Rejected texts include ones too short (four digits or fewer after the first two), a non-hex
// digit, a space, a sign, non-ASCII letters and a colour name.
class BadColorTextTest : public testing::TestWithParam<const char*> {};

TEST_P(BadColorTextTest, ThrowsAndNamesTheText)
{
    const QString text = QString::fromUtf8(GetParam());
    try {
        const TColor color = HexTextToColor(text);
        ADD_FAILURE() << "\"" << GetParam() << "\" gave " << color;
    } catch (const EColorTextError& error) {
        // The message must contain the text inside double quotes, so an empty text must show as
        // "".
        EXPECT_NE(std::string(error.what()).find("\"" + text.toStdString() + "\""), std::string::npos)
            << error.what();
    }
}

// The "text " prefix gives every name a word, so the empty text is named by its index plus "text".
INSTANTIATE_TEST_SUITE_P(Texts, BadColorTextTest,
                         testing::Values("", "0x", "0xFF", "0xFF00", "0xGG0000", "0x12 456", "0x-10000",
                                         "0x+F0000", "0xFFFFFG", "0x00ÄÄ00", "red"),
                         testcommon::NameBy([](const char* text) { return std::string("text ") + text; }));

TEST(ColorTextError, IsARuntimeError)
{
    // "0xFF00" has only four digits after the prefix; it must be catchable as the standard base
    // class.
    EXPECT_THROW(HexTextToColor(QStringLiteral("0xFF00")), std::runtime_error);
}

} // namespace

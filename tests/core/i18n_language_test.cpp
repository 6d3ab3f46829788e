/*
 * Tests how TLanguage reads language-file bytes. decodeLanguageText picks the encoding from a byte
 * order mark, reads unmarked bytes as UTF-8, turns malformed sequences into U+FFFD and drops only
 * the mark. The decoded text is parsed for key=value lines of the INTERFACE section, and Text
 * looks keys up without regard to case, returning the key itself when no entry matches. fromFile
 * reads a path, and a missing or unreadable file gives an empty language.
 */
#include "i18n/language.h"
#include "i18n/text_decoding.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The sample has CRLF line ends, a comment line, a non-ASCII letter and a character outside the
// Basic Multilingual Plane, so every encoding has to handle multi-byte and surrogate-pair text.
const QString kGerman = QStringLiteral("; Deutsch\r\n[INTERFACE]\r\nWidth=Breite\r\nHeight=H\u00f6he\r\n"
                                       "Sort Images=Bilder sortieren \u2192 \U0001F4F7\r\n");

// The encoder writes no byte order mark by default, so each case prepends the mark it needs by
// hand.
QByteArray encoded(QStringConverter::Encoding encoding, const QString& text)
{
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

TEST(LanguageFile, ByteOrderMarkSelectsTheEncoding)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool translated;
    };
    // Each encoding must yield the same three translations; only unmarked UTF-16 is expected to
    // fail and fall back to the keys.
    const Case cases[] = {
        {"UTF-16 LE", QByteArray("\xFF\xFE", 2) + encoded(QStringConverter::Utf16LE, kGerman), true},
        {"UTF-16 BE", QByteArray("\xFE\xFF", 2) + encoded(QStringConverter::Utf16BE, kGerman), true},
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + kGerman.toUtf8(), true},
        {"no mark (UTF-8 code page)", kGerman.toUtf8(), true},
        // Without a mark UTF-16 is not recognised: the header never matches and English shows.
        {"UTF-16 LE without mark", encoded(QStringConverter::Utf16LE, kGerman), false},
    };
    for (const Case& c : cases) {
        const TLanguage language = TLanguage::fromBytes(c.bytes);
        if (c.translated) {
            EXPECT_EQ(language.Text(QStringLiteral("Width")), QStringLiteral("Breite")) << c.name;
            EXPECT_EQ(language.Text(QStringLiteral("Height")), QStringLiteral("H\u00f6he")) << c.name;
            EXPECT_EQ(language.Text(QStringLiteral("Sort Images")),
                      QStringLiteral("Bilder sortieren \u2192 \U0001F4F7"))
                << c.name;
        } else {
            EXPECT_EQ(language.Text(QStringLiteral("Width")), QStringLiteral("Width")) << c.name;
        }
    }
}

TEST(LanguageFile, MalformedBytesBecomeReplacementCharactersAndTheRestIsRead)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char16_t* widthPrefix; // then one or more U+FFFD, then widthRest
        const char16_t* widthRest;
    };
    // Each case damages only the Width value. Height, whether it comes before or after the damage,
    // must still read "Hoehe", which shows that decoding carries on past bad bytes.
    const Case cases[] = {
        {"broken UTF-8 in a value", QByteArray("[INTERFACE]\nWidth=Gr\xF6\xDF" "e\nHeight=Hoehe\n"), u"Gr", u"e"},
        {"truncated UTF-8 at the end", QByteArray("[INTERFACE]\nHeight=Hoehe\nWidth=x\xE2\x82"), u"x", u""},
        {"odd UTF-16 byte at the end",
         QByteArray("\xFF\xFE", 2) + encoded(QStringConverter::Utf16LE, QStringLiteral("[INTERFACE]\nHeight=Hoehe\nWidth=W"))
             + QByteArray("\x41", 1),
         u"W", u""},
        {"lone surrogate in UTF-16",
         QByteArray("\xFF\xFE", 2) + encoded(QStringConverter::Utf16LE, QStringLiteral("[INTERFACE]\nHeight=Hoehe\nWidth="))
             + QByteArray("\x00\xD8\x41\x00", 4),
         u"", u"A"},
    };
    for (const Case& c : cases) {
        const TLanguage language = TLanguage::fromBytes(c.bytes);
        const QString width = language.Text(QStringLiteral("Width"));
        const QString prefix = QString::fromUtf16(c.widthPrefix);
        const QString rest = QString::fromUtf16(c.widthRest);
        ASSERT_TRUE(width.startsWith(prefix) && width.endsWith(rest)) << c.name << ": " << qPrintable(width);
        // For "Gr…e" the prefix "Gr" and the rest "e" are cut off, leaving just the replaced
        // bytes.
        const QString bad = width.sliced(prefix.size(), width.size() - prefix.size() - rest.size());
        EXPECT_FALSE(bad.isEmpty()) << c.name;
        // Every character left must be U+FFFD; how many there are is not fixed, because it depends
        // on how the decoder groups the bad bytes.
        EXPECT_EQ(bad.count(QChar::ReplacementCharacter), bad.size()) << c.name;
        EXPECT_EQ(language.Text(QStringLiteral("Height")), QStringLiteral("Hoehe")) << c.name;
    }
}

TEST(LanguageFile, LineSyntax)
{
    struct Case {
        const char* name;
        const char* file;
        const char* key;
        const char* expected;
    };
    // The parsing rules: section and key names ignore case and surrounding blanks, values keep
    // inner spaces, quotes and "=", comments must start a line, the first duplicate key wins, a
    // repeated section is read again, and all three kinds of line end are accepted.
    const Case cases[] = {
        {"key in other case", "[INTERFACE]\nwidth=Breite\n", "Width", "Breite"},
        {"section in other case", "[interface]\nWidth=Breite\n", "Width", "Breite"},
        {"asked in other case", "[Interface]\nWidth=Breite\n", "WIDTH", "Breite"},
        {"absent key", "[INTERFACE]\nWidth=Breite\n", "Height", "Height"},
        {"no INTERFACE section", "[OTHER]\nWidth=Breite\n", "Width", "Width"},
        {"line before any section", "Width=Breite\n[INTERFACE]\n", "Width", "Width"},
        {"other section after", "[INTERFACE]\n[OTHER]\nWidth=Breite\n", "Width", "Width"},
        {"= inside the value", "[INTERFACE]\nWidth=a=b\n", "Width", "a=b"},
        {"spaces around key and value", "  [ INTERFACE ]  \n  Width  =  Breite  \n", "Width", "Breite"},
        {"tabs around key and value", "[INTERFACE]\n\tWidth\t=\tBreite\t\n", "Width", "Breite"},
        {"spaces inside kept", "[INTERFACE]\nAdd File=Datei  hinzu\n", "Add File", "Datei  hinzu"},
        {"comment line", "[INTERFACE]\n;Width=Kommentar\n", "Width", "Width"},
        {"indented comment", "[INTERFACE]\n   ; Width=Kommentar\n", "Width", "Width"},
        {"semicolon inside a value", "[INTERFACE]\nWidth=Breite ; Spalte\n", "Width", "Breite ; Spalte"},
        {"line without =", "[INTERFACE]\nWidth\nWidth=Breite\n", "Width", "Breite"},
        {"first of duplicate keys", "[INTERFACE]\nWidth=Eins\nWIDTH=Zwei\n", "Width", "Eins"},
        {"repeated section read too", "[INTERFACE]\nHeight=H\n[X]\n[INTERFACE]\nWidth=Breite\n", "Width", "Breite"},
        {"empty value", "[INTERFACE]\nWidth=\n", "Width", ""},
        {"CR line ends", "[INTERFACE]\rHeight=H\rWidth=Breite\r", "Width", "Breite"},
        {"CR LF line ends", "[INTERFACE]\r\nWidth=Breite\r\n", "Width", "Breite"},
        {"no final line end", "[INTERFACE]\nWidth=Breite", "Width", "Breite"},
        {"quotes kept", "[INTERFACE]\nWidth=\"Breite\"\n", "Width", "\"Breite\""},
        {"key with punctuation", "[INTERFACE]\nImage, SWF and Video=Bild, SWF und Video\n", "image, swf and video",
         "Bild, SWF und Video"},
        {"key with quotes and full stops",
         "[INTERFACE]\nClick \"Publish\" button to generate your Flash Slideshow or Gallery files.=Klick.\n",
         "Click \"Publish\" button to generate your Flash Slideshow or Gallery files.", "Klick."},
        {"key with parentheses", "[INTERFACE]\nPause Time (s)=Pause (s)\n", "Pause Time (s)", "Pause (s)"},
        {"key with colon", "[INTERFACE]\nThese files are located in:=Hier:\n", "These files are located in:", "Hier:"},
        {"empty file", "", "Width", "Width"},
    };
    for (const Case& c : cases) {
        const TLanguage language = TLanguage::fromBytes(QByteArray(c.file));
        EXPECT_EQ(language.Text(QString::fromUtf8(c.key)), QString::fromUtf8(c.expected)) << c.name;
    }
}

// Case folding goes beyond ASCII, so "Ä" in the file matches "ä" asked for.
TEST(LanguageFile, AbsentKeyIsFoundWithoutRegardToCaseBeyondAscii)
{
    const TLanguage language = TLanguage::fromBytes(QStringLiteral("[INTERFACE]\n\u00c4nderung=Change\n").toUtf8());
    EXPECT_EQ(language.Text(QStringLiteral("\u00e4nderung")), QStringLiteral("Change"));
}

TEST(LanguageFile, MissingOrUnreadableFileShowsEveryKey)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folderAsFile = dir.path(); // a folder cannot be read as a file
    // The empty path is tried as well as a missing file and a folder; none of them may be read.
    for (const QString& path : {dir.filePath(QStringLiteral("Missing.ini")), folderAsFile, QString()}) {
        const TLanguage language = TLanguage::fromFile(path);
        // An unreadable path gives a language with no entries, not a failed call.
        EXPECT_EQ(language.size(), 0) << qPrintable(path);
        EXPECT_EQ(language.Text(QStringLiteral("Width")), QStringLiteral("Width")) << qPrintable(path);
    }

    QFile file(dir.filePath(QStringLiteral("Deutsch.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Writing a real UTF-16 LE file with its mark checks that fromFile decodes the file the same
    // way fromBytes does.
    file.write("\xFF\xFE" + encoded(QStringConverter::Utf16LE, kGerman));
    file.close();
    EXPECT_EQ(TLanguage::fromFile(file.fileName()).Text(QStringLiteral("Width")), QStringLiteral("Breite"));
}

TEST(LanguageFile, DecodingDropsOnlyTheMark)
{
    EXPECT_EQ(decodeLanguageText(QByteArray("\xEF\xBB\xBF[A]")), QStringLiteral("[A]"));
    // The six bytes are a UTF-16 BE mark followed by two characters. The literal is split so that
    // "A" is not read as part of the "\x00" escape.
    EXPECT_EQ(decodeLanguageText(QByteArray("\xFE\xFF\x00[\x00" "A", 6)), QStringLiteral("[A"));
    // Empty input gives a null QString, not one that merely compares equal to empty text.
    EXPECT_EQ(decodeLanguageText(QByteArray()), QString());
}

} // namespace

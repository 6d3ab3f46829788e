/*
 * Tests small string helpers through case tables: line breaks to HTML, the music file name built
 * from a movie and a sound, a copy limited to 255 UTF-16 units, and the path helpers for trailing
 * slashes and file names. Each row pairs an input with the expected output and streams the input
 * when a check fails.
 */
#include "base/paths.h"
#include "base/text_helpers.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(LineBreaksToHtml, ReplacesCrLfPairsAndBareLineFeeds)
{
    // Only CRLF pairs and bare LF become <br>; a lone CR stays, so "\n\r" gives <br> followed by
    // the CR, and existing HTML is left as it is.
    const TextCase cases[] = {
        {"a\r\nb", "a<br>b"},       {"a\r\n\r\nb", "a<br><br>b"}, {"a\rb", "a\rb"},   {"a\nb", "a<br>b"},
        {"a\n\rb", "a<br>\rb"},      {"\r\r\n\n", "\r<br><br>"},    {"\r\n", "<br>"},   {"", ""},
        {"no breaks", "no breaks"}, {"<b>\r\n</b>", "<b><br></b>"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(LineBreaksToHtml(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

struct MusicCase {
    const char* movie;
    const char* sound;
    const char* expected;
};

TEST(MusicFileName, MovieNameWithSoundExtension)
{
    // The result is the movie's file name without its last extension, then "_music", then the
    // sound's extension with its case kept; the folder parts of both paths are dropped whatever
    // the separator.
    const MusicCase cases[] = {
        {"C:\\out\\slide.swf", "D:\\music\\song.MP3", "slide_music.MP3"},
        {"/out/slide.swf", "/music/song.wav", "slide_music.wav"},
        {"slide", "song.mp3", "slide_music.mp3"},
        {"my.show.swf", "a.b.mp3", "my.show_music.mp3"}, // only the last extension goes
        {"/out.d/slide", "/music.d/song", "slide_music"}, // dots in folders are no extensions
        {"/out/Mein Film.swf", "C:/Musik/Lied.Mp3", "Mein Film_music.Mp3"},
    };
    for (const MusicCase& c : cases)
        EXPECT_EQ(MusicFileName(QString::fromUtf8(c.movie), QString::fromUtf8(c.sound)), QString::fromUtf8(c.expected))
            << c.movie << " + " << c.sound;
}

TEST(CopyLimited, KeepsAtMost255Characters)
{
    struct LimitCase {
        qsizetype length;
        qsizetype kept;
    };
    // Lengths around the limit: 254 and 255 are kept whole, while 256 and 1000 are cut to 255; the
    // field's old content is replaced every time.
    const LimitCase cases[] = {{0, 0}, {10, 10}, {254, 254}, {255, 255}, {256, 255}, {1000, 255}};
    for (const LimitCase& c : cases) {
        QString text;
        for (qsizetype i = 0; i < c.length; ++i)
            text += QChar(char16_t(u'a' + i % 26));
        QString field = QStringLiteral("old value that must go");
        CopyLimited(field, text);
        EXPECT_EQ(field, text.left(c.kept)) << c.length;
    }
}

TEST(CopyLimited, NeverCutsASurrogatePair)
{
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // one character, two UTF-16 units
    // 254 'x' followed by the clef puts the pair in units 255 and 256, across the limit;
    // CopyLimited keeps 254 units rather than split it.
    QString text = QString(254, QLatin1Char('x')) + clef + QStringLiteral("tail");
    QString field;
    CopyLimited(field, text);
    EXPECT_EQ(field, QString(254, QLatin1Char('x')));

    // With 253 'x' the pair ends at unit 255 and fits whole.
    text = QString(253, QLatin1Char('x')) + clef + QStringLiteral("tail");
    CopyLimited(field, text);
    EXPECT_EQ(field, QString(253, QLatin1Char('x')) + clef);
}

TEST(PathTexts, SeparatorsAreReadBothWaysAndWrittenAsSlash)
{
    // withTrailingSlash reads '/' and '\' alike, writes '/', and collapses repeated trailing
    // separators into one; "/" and empty input stay as they are.
    const TextCase trailing[] = {
        {"C:\\Program\\Lumivale", "C:/Program/Lumivale/"}, {"/opt/lumivale/", "/opt/lumivale/"},
        {"/opt/lumivale//", "/opt/lumivale/"}, {"/opt\\mixed/path\\", "/opt/mixed/path/"}, {"/", "/"}, {"", ""},
    };
    for (const TextCase& c : trailing)
        EXPECT_EQ(withTrailingSlash(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;

    // fileNamePart takes the text after the last separator of either kind, so a dot in a folder
    // name is ignored and a trailing separator gives an empty name.
    const TextCase names[] = {
        {"C:\\a\\b.c\\name.ext", "name.ext"}, {"/a/b/name", "name"}, {"name.ext", "name.ext"}, {"/a/b/", ""},
        {"a/b\\c", "c"},
    };
    for (const TextCase& c : names)
        EXPECT_EQ(fileNamePart(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

} // namespace

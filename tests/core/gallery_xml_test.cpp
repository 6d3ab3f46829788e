/*
 * Tests the XML written for gallery and slideshow output and the movie parameter element.
 * GalleryXmlTest builds a project snapshot with two albums and passes it to GenerateGalleryXML: in
 * gallery mode this writes an indented file, named after OutputName, into OutputFolder and returns
 * an empty string, and in slideshow mode (Kind 1) it returns the same elements on one line without
 * writing a file. Errors go to a TCollectingSink, and a failed run must leave any earlier file
 * untouched. The pan-and-zoom space and movie parameter tests build their own inputs.
 */
#include "imaging/picture_io.h"
#include "imaging/vips_include.h"
#include "publish/gallery_xml.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Fills only the six numeric fields of a pan-and-zoom point; text and link fields keep their
// defaults.
TPanZoomPoint point(int x, int y, int alpha, int scale, int pause, int move)
{
    TPanZoomPoint p;
    p.X = x;
    p.Y = y;
    p.Alpha = alpha;
    p.Scale = scale;
    p.PauseTime = pause;
    p.MoveTime = move;
    return p;
}

// A small gallery: one album with five slides of every kind, effect and link form, and one album whose
// picture has been removed from disk.
class GalleryXmlTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The cover exists but is empty; the second album points at a picture that is absent, and
        // the expected output gives that album no thumbnail.
        ASSERT_TRUE(QDir(dir.path()).mkpath("covers"));
        QFile cover(dir.path() + "/covers/cover.png");
        ASSERT_TRUE(cover.open(QIODevice::WriteOnly));
        cover.close();

        // The output folder ends in '/' so show.xml lands directly in the temporary folder; in
        // gallery mode Subfolder is the prefix of every src.
        snapshot.PublishOptions.OutputFolder = dir.path() + '/';
        snapshot.PublishOptions.OutputName = QStringLiteral("show");
        snapshot.PublishOptions.Subfolder = QStringLiteral("images");

        TAlbum first;
        // An ampersand, quotes, tags and a CRLF exercise escaping: the expected name shows &amp;,
        // &quot;, &lt; and the break as an escaped <br>.
        first.ShortDescription = QStringLiteral("Tom & Jerry's \"<b>best</b>\"\r\nsecond line");
        // Non-ASCII text, including a character outside the BMP, must come out unescaped.
        first.LongDescription = QStringLiteral("Café – Ünïcode 日本 😀");
        first.ImageFile = dir.path() + "/covers/cover.png";
        first.ImageScaleEnabled = true;
        first.ImageScaleMode = 0;

        TSlide photo;
        // The space and the accented letters are percent-encoded as UTF-8 in the gallery's src and
        // tnsrc.
        photo.File = QStringLiteral("/photos/plage été.jpg");
        photo.ShortDescription = QStringLiteral("Beach");
        first.Slides.push_back(photo);

        TSlide clip;
        // A backslash path to an .avi; the expected output gives type flv, src clip.flv and a pv_
        // preview picture, so video slides are referenced by converted names.
        clip.File = QStringLiteral("C:\\videos\\clip.avi");
        clip.Effect = 0;
        clip.Duration = 7;
        clip.PanZoom.Points = {point(140, 105, 100, 150, 1, 3), point(200, 150, 50, 100, 2, 4)};
        // Point text keeps its CRLF as &#13;&#10;, not as <br> as descriptions do.
        clip.PanZoom.Points[0].Text = QStringLiteral("<i>x</i> & y\r\nz");
        clip.PanZoom.Points[0].LinkEnabled = true;
        clip.PanZoom.Points[0].Link = QStringLiteral("http://a.example/?a=1&b=2");
        clip.PanZoom.Points[1].LinkEnabled = true;  // no address: no link
        clip.PanZoom.Points[1].Target = QStringLiteral("_self");
        clip.ImageScaleEnabled = true;
        // ImageScaleMode 2 is written as scalemode noscale and PreviewScaleMode 1 as tnscalemode
        // scaletofit, while the album's mode 0 gave scaletofill.
        clip.ImageScaleMode = 2;
        clip.PreviewScaleEnabled = true;
        clip.PreviewScaleMode = 1;
        clip.LongDescription = QStringLiteral("Line1\r\nLine2\nLine3");
        first.Slides.push_back(clip);

        TSlide movie;
        movie.File = QStringLiteral("/m/intro.swf");
        // Effect -1 is written as noeffect; with LinkType 1 the link becomes _level0.clickTAG and
        // LinkURL is not written.
        movie.Effect = -1;
        movie.Duration = 10;
        movie.LinkEnabled = true;
        movie.LinkType = 1;
        movie.LinkURL = QStringLiteral("http://ignored.example");
        movie.LinkTarget = QStringLiteral("_blank");
        first.Slides.push_back(movie);

        TSlide notes;
        // A .txt slide gets no type, src or tnsrc, and Effect 11 is written as rolltop; unlike the
        // second point, its enabled but empty link still gives empty link and target attributes.
        notes.File = QStringLiteral("/d/notes.txt");
        notes.Effect = 11;
        notes.Duration = 5;
        notes.EffectSpeed = 1;
        notes.LinkEnabled = true;
        notes.LinkURL.clear();
        first.Slides.push_back(notes);

        TSlide flv;
        flv.File = QStringLiteral("/v/show.flv");
        flv.Effect = 0;
        // The apostrophe stays unescaped, since attribute values are in double quotes.
        flv.ShortDescription = QStringLiteral("O'Brien");
        first.Slides.push_back(flv);

        TAlbum second;
        second.ShortDescription = QStringLiteral("Empty");
        second.LongDescription.clear();
        // The picture does not exist and the long description is empty, so this album becomes a
        // bare element with only its name.
        second.ImageFile = dir.path() + "/gone.png";
        second.ImageScaleEnabled = true;

        snapshot.Albums = {first, second};
    }

    QString xmlPath() const { return dir.path() + "/show.xml"; }
    QByteArray readXml() const
    {
        QFile file(xmlPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    TProjectSnapshot snapshot;
    TCollectingSink sink;
};

// Effect 0 is written as panzoom, and such slides carry no duration or effectspeed, even the clip
// whose Duration is 7; the photo left at its defaults gets fadein, duration 4 and effectspeed 3.
const char* const expectedGalleryFile =
    "<gallery>\n"
    "  <album name=\"Tom &amp; Jerry's &quot;&lt;b&gt;best&lt;/b&gt;&quot;&lt;br&gt;second line\""
    " description=\"Café – Ünïcode 日本 😀\" tnsrc=\"images/tn_cover.jpg\" tnscalemode=\"scaletofill\">\n"
    "    <slide type=\"img\" src=\"images/plage%20%C3%A9t%C3%A9.jpg\" tnsrc=\"images/tn_plage%20%C3%A9t%C3%A9.jpg\""
    " effect=\"fadein\""
    " duration=\"4\" effectspeed=\"3\" name=\"Beach\"/>\n"
    "    <slide type=\"flv\" src=\"images/clip.flv\" previewsrc=\"images/pv_clip.jpg\" tnsrc=\"images/tn_clip.jpg\""
    " effect=\"panzoom\" scalemode=\"noscale\" tnscalemode=\"scaletofit\" description=\"Line1&lt;br&gt;Line2&lt;br&gt;Line3\">\n"
    "      <panzoompoint x=\"140\" y=\"105\" alpha=\"100\" scale=\"150\" pausetime=\"1\" movetime=\"3\""
    " text=\"&lt;i&gt;x&lt;/i&gt; &amp; y&#13;&#10;z\" link=\"http://a.example/?a=1&amp;b=2\" target=\"\"/>\n"
    "      <panzoompoint x=\"200\" y=\"150\" alpha=\"50\" scale=\"100\" pausetime=\"2\" movetime=\"4\"/>\n"
    "    </slide>\n"
    "    <slide type=\"swf\" src=\"images/intro.swf\" tnsrc=\"images/tn_intro.jpg\" effect=\"noeffect\" duration=\"10\""
    " link=\"_level0.clickTAG\" target=\"_blank\"/>\n"
    "    <slide effect=\"rolltop\" duration=\"5\" effectspeed=\"1\" link=\"\" target=\"\"/>\n"
    "    <slide type=\"flv\" src=\"images/show.flv\" previewsrc=\"images/pv_show.jpg\" tnsrc=\"images/tn_show.jpg\""
    " effect=\"panzoom\" name=\"O'Brien\"/>\n"
    "  </album>\n"
    "  <album name=\"Empty\"/>\n"
    "</gallery>\n";

TEST_F(GalleryXmlTest, GalleryModeWritesTheIndentedFile)
{
    // Gallery mode returns an empty string, and the file is compared byte for byte, so indentation
    // and newlines count.
    EXPECT_EQ(GenerateGalleryXML(snapshot, sink), QString());
    EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('\n').toStdString();
    EXPECT_EQ(readXml(), QByteArray(expectedGalleryFile));
}

TEST_F(GalleryXmlTest, SlideshowModeReturnsOneLineWithBareNames)
{
    snapshot.PublishOptions.Kind = 1;
    snapshot.PublishOptions.FullUrlEnabled = true;  // no effect without a folder part
    snapshot.PublishOptions.FullUrl = QStringLiteral("http://s.example/");
    const QString text = GenerateGalleryXML(snapshot, sink);
    EXPECT_TRUE(sink.errors.isEmpty());
    EXPECT_FALSE(QFile::exists(xmlPath()));

    QString expected = QString::fromUtf8(expectedGalleryFile);
    // Four-space indents are removed before two-space ones; in the other order, "    <" would lose
    // only two spaces and keep the rest.
    expected.replace("\n", "").replace("    <", "<").replace("  <", "<").replace("images/", "");
    // Slideshow mode writes the export names plain, without percent-encoding.
    expected.replace("plage%20%C3%A9t%C3%A9", "plage été");  // export names, not addresses
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(text.startsWith("<gallery><album name=\"Tom"));
    EXPECT_TRUE(text.contains("<slide type=\"img\" src=\"plage été.jpg\" tnsrc=\"tn_plage été.jpg\""));
}

TEST_F(GalleryXmlTest, PathPrefixByMode)
{
    // src is FullUrl when enabled, then Subfolder, then '/', then the encoded file name: with an
    // empty Subfolder the '/' still comes, which doubles the slash after a URL ending in '/', and
    // an enabled but empty URL adds nothing.
    const struct {
        bool fullUrl;
        const char* url;
        const char* subfolder;
        const char* src;
        const char* file = "/x/b.jpg";
    } cases[] = {
        {false, "http://s.example/", "images", "images/b.jpg"},
        {true, "http://s.example/g/", "images", "http://s.example/g/images/b.jpg"},
        {false, "http://s.example/", "", "/b.jpg"},
        {true, "http://s.example/", "", "http://s.example//b.jpg"},
        {true, "", "pics", "pics/b.jpg"},
        // Addresses are URLs: the folder and file names percent-encoded, a typed prefix as it stands.
        {false, "", "my pics", "my%20pics/a%20%231%3F.jpg", "/x/a #1?.jpg"},
        {true, "http://s.example/a%20b/", "fotos/\u00FC", "http://s.example/a%20b/fotos/%C3%BC/%E6%97%A5.jpg",
         "/x/\u65E5.jpg"},
    };
    for (const auto& c : cases) {
        TSlide slide;
        slide.File = QString::fromUtf8(c.file);
        TAlbum album;
        album.Slides = {slide};
        snapshot.Albums = {album};
        snapshot.PublishOptions.FullUrlEnabled = c.fullUrl;
        snapshot.PublishOptions.FullUrl = QString::fromLatin1(c.url);
        snapshot.PublishOptions.Subfolder = QString::fromUtf8(c.subfolder);
        GenerateGalleryXML(snapshot, sink);
        // The src must be bounded by a quote and a space; the sink collects over all cases and is
        // checked once after the loop.
        EXPECT_TRUE(readXml().contains(QByteArray(" src=\"") + c.src + "\" ")) << c.src;
    }
    EXPECT_TRUE(sink.errors.isEmpty());
}

TEST_F(GalleryXmlTest, ReplacesAnOldFileOnlyWithACompleteOne)
{
    QFile old(xmlPath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    // A control character cannot appear in XML, so the run reports one error starting "Error: "
    // and naming the description, and the old file still holds "old".
    snapshot.Albums[0].Slides[0].LongDescription = QStringLiteral("bad \x01 char");
    EXPECT_EQ(GenerateGalleryXML(snapshot, sink), QString());
    ASSERT_EQ(sink.errors.size(), 1);
    EXPECT_TRUE(sink.errors[0].startsWith("Error: ")) << sink.errors[0].toStdString();
    EXPECT_TRUE(sink.errors[0].contains("description")) << sink.errors[0].toStdString();
    EXPECT_EQ(readXml(), "old");

    snapshot.Albums[0].Slides[0].LongDescription.clear();
    // After the bad character is cleared the run replaces the file; the error count stays 1
    // because the sink is never emptied.
    GenerateGalleryXML(snapshot, sink);
    EXPECT_EQ(sink.errors.size(), 1);
    EXPECT_EQ(readXml(), QByteArray(expectedGalleryFile));
}

TEST_F(GalleryXmlTest, UnwritableFolderIsReportedAndGivesNothing)
{
    QFile blocker(dir.path() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The output folder lies under a plain file and cannot be created; the error names the full
    // target path.
    snapshot.PublishOptions.OutputFolder = dir.path() + "/blocker/";
    EXPECT_EQ(GenerateGalleryXML(snapshot, sink), QString());
    ASSERT_EQ(sink.errors.size(), 1);
    EXPECT_TRUE(sink.errors[0].startsWith("Error: Cannot write " + dir.path() + "/blocker/show.xml"))
        << sink.errors[0].toStdString();
}

TEST_F(GalleryXmlTest, SlideshowFailureGivesAnEmptyText)
{
    snapshot.PublishOptions.Kind = 1;
    // A lone high surrogate cannot be encoded, so slideshow mode gives empty text rather than part
    // of the XML.
    snapshot.Albums[0].Slides[1].PanZoom.Points[0].Text = QString(QChar(0xD800)) + "x";  // unpaired surrogate
    EXPECT_EQ(GenerateGalleryXML(snapshot, sink), QString());
    ASSERT_EQ(sink.errors.size(), 1);
    EXPECT_TRUE(sink.errors[0].startsWith("Error: ")) << sink.errors[0].toStdString();
}

// The points' picture space goes with a pan-and-zoom slide whenever a style cannot work it out alone:
// another zoom than 100, and for the picture at its own size that size, read from the file.
TEST(GalleryXmlPanZoomSpace, ZoomAndOwnSizeAreWrittenWhenNeeded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.path() + "/wide.png";
    EnsureVipsStarted();
    // vips must be started before the picture is made; a 64×32 three-band black picture is saved
    // so its size can be read back.
    SavePicture(vips::VImage::black(64, 32, vips::VImage::option()->set("bands", 3)), picture);
    struct TCase {
        const char* name;
        int zoom;
        QString file;
        const char* expected;  // the slide's attributes after effect="panzoom"
    };
    // Zoom 100 adds nothing, another zoom writes imagezoom, -1 also writes the width and height
    // read from the file, and an unreadable file gives imagezoom alone.
    const TCase cases[] = {
        {"usual zoom", 100, picture, "/>"},
        {"other zoom", 150, picture, " imagezoom=\"150\"/>"},
        {"own size", -1, picture, " imagezoom=\"-1\" imagewidth=\"64\" imageheight=\"32\"/>"},
        {"own size, picture unreadable", -1, dir.path() + "/missing.png", " imagezoom=\"-1\"/>"},
    };
    for (const TCase& c : cases) {
        TProjectSnapshot snapshot;
        snapshot.PublishOptions.Kind = 1;
        TAlbum album;
        TSlide slide;
        slide.File = c.file;
        slide.Effect = 0;
        slide.PanZoom.ImageZoom = c.zoom;
        album.Slides.push_back(slide);
        snapshot.Albums.push_back(album);
        TCollectingSink sink;
        const QString text = GenerateGalleryXML(snapshot, sink);
        EXPECT_TRUE(text.contains(QStringLiteral("effect=\"panzoom\"") + QLatin1String(c.expected))) << c.name << ": "
                                                                                                    << qPrintable(text);
    }
}

TEST(MovieParamXml, DefaultsAndEverySwitch)
{
    TCollectingSink sink;
    TMovieOptions options;
    // With loop and link switched off, loop is -1 and no link or target attribute appears;
    // booleans are written as "False" and "True".
    EXPECT_EQ(GenerateMovieParamXML(options, sink),
              "<movie width=\"400\" height=\"300\" fps=\"24\" videopreview=\"False\" pauseonmouseover=\"False\" loop=\"-1\"/>");

    options.Width = 640;
    options.Height = 480;
    options.FrameRate = 30;
    options.VideoGalleryWithPreview = true;
    options.PauseOnMouseOver = true;
    options.LoopEnabled = true;
    options.LoopCount = 5;
    options.MovieLinkEnabled = true;
    // The URL's ampersand and quotes must come out escaped inside the attribute.
    options.MovieLinkURL = QStringLiteral("http://a.example/?x=1&y=\"2\"");
    options.MovieLinkTarget = QStringLiteral("_top");
    EXPECT_EQ(GenerateMovieParamXML(options, sink),
              "<movie width=\"640\" height=\"480\" fps=\"30\" videopreview=\"True\" pauseonmouseover=\"True\" loop=\"5\""
              " link=\"http://a.example/?x=1&amp;y=&quot;2&quot;\" target=\"_top\"/>");

    // Turning the switches off brings back loop -1 and drops link and target, although the URL is
    // still set.
    options.LoopEnabled = false;
    options.MovieLinkEnabled = false;
    EXPECT_EQ(GenerateMovieParamXML(options, sink),
              "<movie width=\"640\" height=\"480\" fps=\"30\" videopreview=\"True\" pauseonmouseover=\"True\" loop=\"-1\"/>");
    EXPECT_TRUE(sink.errors.isEmpty());
}

} // namespace

// The publish run: the published movie's frames and depths, the media embedded in slideshow mode, the
// files of gallery mode, the music scripts, the style fonts, progress, results and failed runs.
#include "movie/flash_font.h"
#include "base/paths.h"
#include "publish/gallery_xml.h"
#include "publish/music_file.h"
#include "publish/publish_run.h"
#include "publish/style_movie.h"

#include "swf/action_push.h"
#include "swf/asset_tags.h"
#include "swf/font_tags.h"
#include "swf/place_tags.h"
#include "swf/sound_tags.h"
#include "swf/sprite_tags.h"
#include "swf/swf_reader.h"

#include "prepare_test_util.h"
#include "publish_template_movies.h"
#include "param_test_util.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using preparetest::qs;

// Records every progress call as one line, in call order. A counter call with empty text is
// written as "(counter hidden)", and the integer passed to Progress is ignored.
class TProgressWindowLog : public TProgressSink {
public:
    void Start() override { lines << QStringLiteral("start"); }
    void Progress(const QString& text, int) override { lines << text; }
    void Counter(const QString& text) override { lines << (text.isEmpty() ? QStringLiteral("(counter hidden)") : text); }
    void Finish() override { lines << QStringLiteral("finish"); }
    QStringList lines;
};

// A picture with a transparent half, as PNG.
void writeTransparentPng(const QString& path, int width, int height)
{
    // vips must be started before any image is made.
    EnsureVipsStarted();
    vips::VImage rgb = vips::VImage::black(width, height, vips::VImage::option()->set("bands", 3)) + 200;
    // An all-zero alpha band with an opaque (255) block of half the width inserted at the origin.
    // The left half is opaque and the right half is fully transparent.
    vips::VImage alpha = vips::VImage::black(width, height).insert(
        vips::VImage::black(width / 2, height) + 255, 0, 0);
    // The four bands are cast to 8-bit values and marked as sRGB, so the picture is saved as an
    // RGBA image.
    vips::VImage picture = rgb.bandjoin(alpha).cast(VIPS_FORMAT_UCHAR).copy(
        vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    SavePicture(picture, path);
}

// A summary of one main-timeline tag: "place D [name]", "remove D", "script", "frame"; definitions are
// left out.
std::optional<std::string> timelineEntry(const TSWFTagInfo& info)
{
    const TSWFObject* object = info.SWFObject();
    switch (info.TagID) {
    case tagPlaceObject2:
    case tagPlaceObject3: {
        const auto& place = static_cast<const TSWFPlaceObject2&>(*object);
        // The instance name is appended only when the place tag sets one, for example "place 1
        // movieBgColorMC" but plain "place 2".
        return "place " + std::to_string(place.Depth) + (place.Name().empty() ? "" : " " + place.Name());
    }
    case tagRemoveObject2: return "remove " + std::to_string(static_cast<const TSWFRemoveObject2&>(*object).Depth);
    case tagDoAction: return std::string("script");
    case tagShowFrame: return std::string("frame");
    default: return std::nullopt;
    }
}

// The published movie read back with every tag decoded.
class TPublished {
public:
    // When the header is not valid the body is not read, and every list the class gives is empty.
    // Tests therefore check Reader().Valid() before relying on the lists.
    explicit TPublished(const QString& file) : reader_(QFile::encodeName(file).toStdString())
    {
        if (reader_.Valid())
            reader_.ReadBody(true, true);
    }

    TSWFStreamReader& Reader() { return reader_; }

    // Only top-level tags appear here. Tags inside sprites are in their SubTags and are not
    // listed.
    std::vector<std::string> Timeline() const
    {
        std::vector<std::string> entries;
        for (const auto& info : reader_.TagList())
            if (auto entry = timelineEntry(*info))
                entries.push_back(*entry);
        return entries;
    }

    // Export name -> code of the tag that defines the exported character.
    std::map<std::string, int> Exports() const
    {
        // The first pass maps character IDs to their defining tag code. The second pass looks each
        // export up in that map, so the order of definitions and exports in the file does not
        // matter. An export whose ID no sprite, font or sound defines gets -1.
        std::map<int, int> codes;
        for (const auto& info : reader_.TagList())
            if (const int id = definedId(*info); id > 0)
                codes[id] = info->TagID;
        std::map<std::string, int> exports;
        for (const auto& info : reader_.TagList())
            if (info->TagID == tagExportAssets)
                for (const auto& asset : static_cast<const TSWFExportAssets&>(*info->SWFObject()).Assets)
                    exports[asset.Name] = codes.count(asset.ID) ? codes[asset.ID] : -1;
        return exports;
    }

    // How many tags of the code the movie holds at its top level.
    int Count(int code) const
    {
        // Counts top-level tags only, so tags inside sprites are not included.
        return static_cast<int>(std::count_if(reader_.TagList().begin(), reader_.TagList().end(),
                                              [&](const auto& info) { return info->TagID == code; }));
    }

    // The pushed values and constant pools of the script injected into the style's sprite: the sprite
    // script that starts by naming globalMovieParamXML.
    std::vector<std::string> SpriteScriptStrings() const
    {
        // Returns the strings of the first sprite script whose first string is
        // "globalMovieParamXML", or an empty list if no sprite has such a script.
        for (const auto& info : reader_.TagList()) {
            if (info->TagID != tagDefineSprite)
                continue;
            for (const auto& sub : info->SubTags) {
                if (sub->TagID != tagDoAction)
                    continue;
                std::vector<std::string> found = strings(static_cast<const TSWFDoAction&>(*sub->SWFObject()));
                if (!found.empty() && found[0] == "globalMovieParamXML")
                    return found;
            }
        }
        return {};
    }

    // The same for the main timeline's scripts, all of them.
    std::vector<std::string> MainScriptStrings() const
    {
        std::vector<std::string> all;
        // The strings of all main-timeline scripts are joined in tag order, so a test can compare
        // the start of the first script.
        for (const auto& info : reader_.TagList())
            if (info->TagID == tagDoAction) {
                std::vector<std::string> more = strings(static_cast<const TSWFDoAction&>(*info->SWFObject()));
                all.insert(all.end(), more.begin(), more.end());
            }
        return all;
    }

private:
    // Only sprites, fonts and sounds are mapped. Other tags give 0 and are skipped by Exports.
    static int definedId(const TSWFTagInfo& info)
    {
        switch (info.TagID) {
        case tagDefineSprite: return static_cast<const TSWFDefineSprite&>(*info.SWFObject()).SpriteID;
        case tagDefineFont2: return static_cast<const TSWFDefineFont2&>(*info.SWFObject()).FontID;
        case tagDefineSound: return static_cast<const TSWFDefineSound&>(*info.SWFObject()).SoundID;
        default: return 0;
        }
    }

    // Walks each push and constant pool in order. Pool entries are added as they are. A pushed
    // constant reference becomes "c" and its index, for example "c0". Strings, booleans and
    // integers are added as text, and values of other types, such as floating numbers, are left
    // out.
    static std::vector<std::string> strings(const TSWFDoAction& script)
    {
        std::vector<std::string> found;
        const TSWFActionList& actions = script.Actions();
        for (std::size_t i = 0; i < actions.Count(); ++i) {
            if (const auto* push = dynamic_cast<const TSWFActionPush*>(actions[i])) {
                for (std::size_t v = 0; v < push->ValueCount(); ++v) {
                    const std::uint8_t type = push->ValueType(v);
                    if (type == ptConstant8 || type == ptConstant16)
                        found.push_back("c" + std::to_string(std::get<std::int64_t>(push->Value(v))));
                    else if (const auto* text = std::get_if<std::string>(&push->Value(v)))
                        found.push_back(*text);
                    else if (const auto* flag = std::get_if<bool>(&push->Value(v)))
                        found.push_back(*flag ? "true" : "false");
                    else if (const auto* number = std::get_if<std::int64_t>(&push->Value(v)))
                        found.push_back(std::to_string(*number));
                }
            } else if (const auto* pool = dynamic_cast<const TSWFActionConstantPool*>(actions[i])) {
                found.insert(found.end(), pool->ConstantPool.begin(), pool->ConstantPool.end());
            }
        }
        return found;
    }

    TSWFStreamReader reader_;
};

class PublishRun : public ::testing::Test {
protected:
    // SetUp resets every option and parameter set, so a test can call it again between cases, as
    // the failed-run test does, without losing the output folder's files.
    void SetUp() override
    {
        style_ = TParamsDefine{};
        preloader_ = TParamsDefine{};
        snapshot().MovieOptions = TMovieOptions{};
        snapshot().Albums.clear();
        snapshot().PublishOptions.Kind = 0;
        // The web player has tests of its own below; the rest publish the movie, page, XML and media alone.
        snapshot().PublishOptions.WebPlayer = false;
        QDir().mkpath(fixture_.Program() + "style");
        QDir().mkpath(fixture_.Program() + "preloader");
        QDir().mkpath(Work() + "temp");
        // Both templates have a single frame with a tracing script, written fresh each time SetUp
        // runs.
        std::vector<std::unique_ptr<TSWFDoAction>> frames;
        frames.push_back(TracingScript("style"));
        WriteTemplateMovie((fixture_.Program() + "style/Test").toStdString(), std::move(frames));
        frames.clear();
        frames.push_back(TracingScript("preloader"));
        WriteTemplateMovie((fixture_.Program() + "preloader/Bar").toStdString(), std::move(frames));

        style_.Name = QStringLiteral("Test");
        preloader_.Name = QStringLiteral("Bar");
        // The preloader gets one colour parameter, so the preloader has a value to inject.
        preloader_.Params = {TypedParam("Bg.BgColor", "color", "0x336699")};
        TMovieOptions& movie = snapshot().MovieOptions;
        movie.StyleName = QStringLiteral("Test");
        movie.Style = &style_;
        movie.PreloaderName = QStringLiteral("Bar");
        movie.Preloader = &preloader_;

        context_.ProgramFolder = fixture_.Program();
        context_.WorkFolder = Work();
        context_.Progress = &progress_;
        // The result is stored only when the run reaches the point of showing it. Tests check
        // shown_ to tell whether a run got that far.
        context_.ShowResult = [this](const TResultItems& result) { shown_ = result; };
    }

    QString Work() const { return qs(fixture_.root.File("work")) + '/'; }
    QString Output() const { return fixture_.Output(); }
    QString Temp() const { return Work() + "temp/"; }
    TProjectSnapshot& snapshot() { return fixture_.snapshot; }

    void addAlbum(const QStringList& files)
    {
        TAlbum album;
        for (const QString& file : files) {
            TSlide slide;
            slide.File = file;
            album.Slides.push_back(slide);
        }
        snapshot().Albums.push_back(album);
    }

    TResultItems publish(TPublishMode mode = TPublishMode::Publish) { return PublishMovie(snapshot(), mode, context_); }

    preparetest::TPrepareFixture fixture_;
    TParamsDefine style_;
    TParamsDefine preloader_;
    TCollectingSink errors_;
    TProgressWindowLog progress_;
    // errors_ is declared before context_ and so is built first. The context is bound to it from
    // construction on.
    TPublishContext context_{errors_};
    std::optional<TResultItems> shown_;
};

TEST_F(PublishRun, FramesAndDepthsFollowThePreloaderAndMusic)
{
    const QString music = fixture_.Inputs() + "music.wav";
    preparetest::MakeSilentWav(music);
    struct TCase {
        const char* label;
        bool preloader;
        bool music;
        std::vector<std::string> timeline;
        int frames;
    };
    // Without a preloader, the background clip sits at depth 1 and the style at depth 2 over two
    // frames. The internal preloader takes frame 1 at depths 1 and 2, removes them in frame 2, and
    // moves the background and style to depths 3 and 4 over three frames. Embedded music adds a
    // script to the first frame.
    const TCase cases[] = {
        {"neither", false, false, {"place 1 movieBgColorMC", "frame", "place 2", "script", "frame"}, 2},
        {"internal preloader", true, false,
         {"place 1", "place 2", "frame", "remove 1", "remove 2", "place 3 movieBgColorMC", "frame", "place 4", "script",
          "frame"},
         3},
        {"embedded music", false, true,
         {"place 1 movieBgColorMC", "script", "frame", "place 2", "script", "frame"}, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        TMovieOptions& movie = snapshot().MovieOptions;
        movie.PreloaderEnabled = c.preloader;
        movie.SoundEnabled = c.music;
        movie.SoundFile = music;
        publish();
        TPublished published(Output() + "slide.swf");
        ASSERT_TRUE(published.Reader().Valid());
        // The published movie is compressed ("CWS"), unlike the uncompressed preloader copy.
        EXPECT_EQ(published.Reader().Signature(), "CWS");
        EXPECT_EQ(published.Reader().Version(), 8);
        // 8000 by 6000 twips is 400 by 300 pixels at 20 twips per pixel, the size used when the
        // options set none.
        EXPECT_EQ(published.Reader().MovieRectTwips(), (TRect{0, 0, 8000, 6000}));
        EXPECT_EQ(published.Reader().FramesCount(), c.frames);
        EXPECT_EQ(published.Timeline(), c.timeline);
        // No SetBackgroundColor tag is written; the background is drawn by the movieBgColorMC
        // clip.
        EXPECT_EQ(published.Count(tagSetBackgroundColor), 0);
        EXPECT_EQ(published.Exports().count("moviesound"), c.music ? 1u : 0u);
    }
    EXPECT_TRUE(errors_.errors.isEmpty()) << errors_.errors.join('\n').toStdString();
}

TEST_F(PublishRun, VersionFollowsTheVersionIndex)
{
    // VersionIndex 0, 1 and 2 give SWF versions 6, 7 and 8.
    for (const auto& [index, version] : std::vector<std::pair<int, int>>{{0, 6}, {1, 7}, {2, 8}}) {
        snapshot().MovieOptions.VersionIndex = index;
        publish();
        TPublished published(Output() + "slide.swf");
        EXPECT_EQ(published.Reader().Version(), version) << index;
    }
}

TEST_F(PublishRun, GalleryModeWritesMediaToTheSubfolderAndEmbedsNone)
{
    preparetest::MakePicture(fixture_.Inputs() + "beach.jpg", 800, 600);
    addAlbum({fixture_.Inputs() + "beach.jpg"});
    const TResultItems result = publish();

    // Kind 0 is gallery mode. The page, movie and XML are listed by name, and the media go to the
    // "images" subfolder as the photo and its "tn_" thumbnail.
    EXPECT_EQ(result.Files, (QStringList{"slide.html", "slide.swf", "slide.xml"}));
    EXPECT_EQ(result.Subfolder, "images");
    EXPECT_EQ(result.SubfolderFiles, (QStringList{"beach.jpg", "tn_beach.jpg"}));
    EXPECT_EQ(result.HtmlFile, "slide.html");
    EXPECT_FALSE(result.HtmlCode.isEmpty());
    for (const QString& name : result.Files)
        EXPECT_TRUE(QFileInfo::exists(Output() + name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Output() + "images/beach.jpg"));

    TPublished published(Output() + "slide.swf");
    EXPECT_TRUE(published.Exports().empty());
    const std::vector<std::string> injected = published.SpriteScriptStrings();
    // The injected script pushes names and values in pairs. Index 0 is "globalMovieParamXML",
    // index 2 is "ParamsValue" and index 4 is "globalInnerXML" with the value "false". The values
    // at indices 1 and 3 are not checked here.
    ASSERT_GE(injected.size(), 6u);
    EXPECT_EQ(injected[0], "globalMovieParamXML");
    EXPECT_EQ(injected[2], "ParamsValue");
    EXPECT_EQ(std::vector<std::string>(injected.begin() + 4, injected.begin() + 6),
              (std::vector<std::string>{"globalInnerXML", "false"}));
    // In gallery mode the gallery text is published as slide.xml and is not pushed into the style.
    EXPECT_EQ(std::count(injected.begin(), injected.end(), "globalXMLListString"), 0);
    ASSERT_TRUE(shown_.has_value());
    EXPECT_EQ(shown_->Files, result.Files);
}

TEST_F(PublishRun, GalleryModeWithoutProcessingWritesOnlyWhatTheChoiceAsks)
{
    preparetest::MakePicture(fixture_.Inputs() + "beach.jpg", 80, 60);
    addAlbum({fixture_.Inputs() + "beach.jpg"});
    snapshot().PublishOptions.NotProcessImages = true;
    for (const bool onlyFlash : {false, true}) {
        snapshot().PublishOptions.OnlyFlashFile = onlyFlash;
        snapshot().PublishOptions.OnlyFlashAndXml = !onlyFlash;
        // The XML is removed before each round, so its presence shows what this round wrote.
        QFile::remove(Output() + "slide.xml");
        const TResultItems result = publish();
        EXPECT_TRUE(result.SubfolderFiles.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(Output() + "images"));
        EXPECT_EQ(QFileInfo::exists(Output() + "slide.xml"), !onlyFlash);
        EXPECT_EQ(result.Files.contains("slide.xml"), !onlyFlash);
    }
}

// A thousand slides give a gallery text of about 200 KB, more than one push record holds: it reaches the
// style joined from pieces, and the movie is written.
TEST_F(PublishRun, ThousandSlidesReachTheStyleAsOneGalleryTextJoinedFromPieces)
{
    const QString first = fixture_.Inputs() + "photo_0000.jpg";
    preparetest::MakePicture(first, 8, 6);
    QStringList files;
    for (int i = 0; i < 1000; ++i) {
        // The names are zero-padded to four digits, photo_0000 to photo_0999. Only the first file
        // is drawn; the other 999 are copies of it.
        const QString file = fixture_.Inputs() + QStringLiteral("photo_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        if (i > 0) {
            ASSERT_TRUE(QFile::copy(first, file));
        }
        files << file;
    }
    addAlbum(files);
    snapshot().PublishOptions.Kind = 1;
    snapshot().MovieOptions.Width = 16;
    snapshot().MovieOptions.Height = 12;

    publish();
    ASSERT_TRUE(errors_.errors.isEmpty()) << errors_.errors.join('\n').toStdString();
    TPublished published(Output() + "slide.swf");
    ASSERT_TRUE(published.Reader().Valid());
    const std::vector<std::string> injected = published.SpriteScriptStrings();
    // Everything after the "globalXMLListString" name, up to the end of the strings, is taken as
    // the pieces of the text.
    const auto name = std::find(injected.begin(), injected.end(), "globalXMLListString");
    ASSERT_NE(name, injected.end());
    std::string joined;
    for (auto piece = name + 1; piece != injected.end(); ++piece)
        joined += *piece;
    EXPECT_GT(injected.end() - name - 1, 1) << "the text fits one record: the case no longer tests the pieces";
    TCollectingSink xmlErrors;
    EXPECT_EQ(joined, GenerateGalleryXML(snapshot(), xmlErrors).toStdString());
    std::size_t slides = 0;
    // Each search starts one character after the last match, so every "<slide " is counted once.
    for (std::size_t at = joined.find("<slide "); at != std::string::npos; at = joined.find("<slide ", at + 1))
        ++slides;
    EXPECT_EQ(slides, 1000u);
    EXPECT_EQ(published.Exports().count("photo_0999.jpg"), 1u);
}

// Slides whose files share a base name, and one file used twice: each slide writes files of its own, and the
// XML, the result list and the export names follow the names given.
TEST_F(PublishRun, SlidesSharingANameGetFilesOfTheirOwn)
{
    const QString in = fixture_.Inputs();
    QDir().mkpath(in + "other");
    preparetest::MakePicture(in + "pic.png", 64, 48);
    preparetest::MakePicture(in + "pic.jpg", 48, 64);
    preparetest::MakePicture(in + "other/pic.jpg", 32, 32);
    const QStringList files{in + "pic.png", in + "pic.jpg", in + "other/pic.jpg", in + "pic.png"};
    // One counter runs over the shared base name, whatever the extension or folder. The first
    // slide keeps "pic.png", the next ones get _2, _3 and _4 by position, and the repeated pic.png
    // becomes "pic_4.png".
    const QStringList names{"pic.png", "pic_2.jpg", "pic_3.jpg", "pic_4.png"};
    // With resize mode 0 the pictures are copied unchanged, which is why each published file must
    // have the same size as its source.
    snapshot().PublishOptions.ImageResizeMode = 0;

    addAlbum(files);
    const TResultItems gallery = publish();
    QStringList listed;
    for (const QString& name : names)
        listed << name << "tn_" + name.left(name.size() - 4) + ".jpg";
    EXPECT_EQ(gallery.SubfolderFiles, listed);
    const QString xml = QString::fromUtf8(preparetest::ReadAll(Output() + "slide.xml"));
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(xml.contains("src=\"images/" + names[i] + "\"")) << names[i].toStdString();
        EXPECT_EQ(preparetest::SizeOf(Output() + "images/" + names[i]), preparetest::SizeOf(files[i]))
            << names[i].toStdString();
    }

    // The same slides are published again as a slideshow. The embedded clips must be exported
    // under the same names the gallery used.
    snapshot().PublishOptions.Kind = 1;
    publish();
    TPublished published(Output() + "slide.swf");
    for (const QString& name : names) {
        EXPECT_EQ(published.Exports().count(name.toStdString()), 1u) << name.toStdString();
        EXPECT_EQ(published.Exports().count("tn_" + name.left(name.size() - 4).toStdString() + ".jpg"), 1u);
    }
    EXPECT_TRUE(errors_.errors.isEmpty()) << errors_.errors.join('\n').toStdString();
}

TEST_F(PublishRun, SlideshowEmbedsEveryMediumUnderItsGalleryName)
{
    const QString in = fixture_.Inputs();
    preparetest::MakePicture(in + "album.jpg", 300, 200);
    writeTransparentPng(in + "glass.png", 64, 48);
    preparetest::MakePicture(in + "beach.jpg", 640, 480);
    {
        std::vector<std::unique_ptr<TSWFDoAction>> frames;
        frames.push_back(TracingScript("clip"));
        WriteTemplateMovie((in + "clip.swf").toStdString(), std::move(frames));
    }
    QStringList files{in + "beach.jpg", in + "glass.png", in + "clip.swf", in + "notes.txt"};
    // A video slide is added only when ffmpeg is available. The expected exports and the video
    // stream count depend on this flag.
    const bool withVideo = !preparetest::Ffmpeg().empty();
    if (withVideo) {
        ASSERT_TRUE(preparetest::MakeClip(in + "walk.flv", "160x120", 0.4));
        files << in + "walk.flv";
    }
    addAlbum(files);
    // The album picture gets a thumbnail of its own, "tn_album.jpg", but is not embedded at full
    // size.
    snapshot().Albums[0].ImageFile = in + "album.jpg";
    snapshot().PublishOptions.Kind = 1;

    const TResultItems result = publish();
    EXPECT_EQ(result.Files, (QStringList{"slide.html", "slide.swf"}));
    EXPECT_TRUE(result.Subfolder.isEmpty());
    EXPECT_TRUE(result.SubfolderFiles.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Output() + "images"));
    EXPECT_FALSE(QFileInfo::exists(Output() + "slide.xml"));
    EXPECT_TRUE(QDir(Temp()).isEmpty()) << "the temp folder is emptied and made again";
    EXPECT_TRUE(QFileInfo(Temp()).isDir());

    TPublished published(Output() + "slide.swf");
    // Every export names a sprite; the unknown notes.txt gets nothing, not even a thumbnail.
    std::vector<std::string> expected = {"beach.jpg",   "clip.swf",     "glass.png",   "tn_album.jpg",
                                         "tn_beach.jpg", "tn_clip.jpg", "tn_glass.jpg"};
    if (withVideo)
        expected.insert(expected.end(), {"pv_walk.jpg", "tn_walk.jpg", "walk.flv"});
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> names;
    for (const auto& [name, code] : published.Exports()) {
        names.push_back(name);
        EXPECT_EQ(code, tagDefineSprite) << name;
    }
    EXPECT_EQ(names, expected);
    // The transparent picture alone keeps an alpha plane.
    EXPECT_EQ(published.Count(tagDefineBitsJPEG3), 1);
    // Exactly one video stream is expected when the video slide is present.
    EXPECT_EQ(published.Count(tagDefineVideoStream), withVideo ? 1 : 0);

    const std::vector<std::string> injected = published.SpriteScriptStrings();
    ASSERT_GE(injected.size(), 8u);
    // In slideshow mode "globalInnerXML" is true, and it is followed by "globalXMLListString" and
    // then the gallery text, which names the embedded photo.
    EXPECT_EQ(std::vector<std::string>(injected.begin() + 4, injected.begin() + 7),
              (std::vector<std::string>{"globalInnerXML", "true", "globalXMLListString"}));
    EXPECT_NE(injected[7].find("beach.jpg"), std::string::npos);
    EXPECT_TRUE(errors_.errors.isEmpty()) << errors_.errors.join('\n').toStdString();

    // Progress counts files over the whole list, including notes.txt, and clip.swf is the third
    // file.
    EXPECT_TRUE(progress_.lines.contains(QStringLiteral("File: 3/%1,   Album: 1/1").arg(files.size())));
    EXPECT_TRUE(progress_.lines.contains(QStringLiteral("Adding clip.swf")));
}

TEST_F(PublishRun, MusicScriptsCountTheLoopsAndNameTheirSound)
{
    const QString music = fixture_.Inputs() + "theme.wav";
    preparetest::MakeSilentWav(music);
    TMovieOptions& movie = snapshot().MovieOptions;
    movie.SoundEnabled = true;
    movie.SoundFile = music;
    struct TCase {
        bool external;
        bool loop;
        int count;
        std::vector<std::string> strings;
    };
    const TCase cases[] = {
        // The pool, then a new Sound (c0, 0.0, c1) and loadSound(file, true) or attachSound("moviesound").
        {true, false, 5,
         {"g_soundloopcount", "-1", "moviesound", "Sound", "slide_music.wav", "loadSound", "start", "onSoundComplete",
          "g_soundloopcount", "c0", "c1", "true", "c2", "2", "c0", "c3"}},
        {false, true, 1,
         {"g_soundloopcount", "1", "moviesound", "Sound", "attachSound", "start", "onSoundComplete", "g_soundloopcount",
          "c0", "c1", "c0", "1", "c0", "c2"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.external ? "external" : "embedded");
        // Each case sets all three music options, so the second case does not inherit anything
        // from the first.
        movie.SoundExternal = c.external;
        movie.SoundLoopEnabled = c.loop;
        movie.SoundLoopCount = c.count;
        const TResultItems result = publish();
        TPublished published(Output() + "slide.swf");
        const std::vector<std::string> strings = published.MainScriptStrings();
        ASSERT_GE(strings.size(), c.strings.size());
        EXPECT_EQ(std::vector<std::string>(strings.begin(), strings.begin() + static_cast<long>(c.strings.size())),
                  c.strings);
        EXPECT_EQ(published.Exports().count("moviesound"), c.external ? 0u : 1u);
        EXPECT_EQ(QFileInfo::exists(Output() + "slide_music.wav"), c.external);
        // An external music file is listed first, ahead of the page.
        EXPECT_EQ(result.Files.first(), c.external ? "slide_music.wav" : "slide.html");
        // Embedded music leaves its converted "music.wav" in the work folder; external music does
        // not.
        EXPECT_EQ(QFileInfo::exists(Work() + "music.wav"), !c.external);
        // Both files are removed so the next case's existence checks reflect only that case.
        QFile::remove(Output() + "slide_music.wav");
        QFile::remove(Work() + "music.wav");
    }
}

TEST_F(PublishRun, StyleFontsTakeTheirSizeParameterOrEight)
{
    // Both "FONT" and "font" are taken as font parameters, while the colour is not, which gives
    // two fonts.
    style_.Params = {TypedParam("Title.Font", "FONT", "DejaVu Sans"), TypedParam("Title.Size", "integer", "20"),
                     TypedParam("Body.Font", "font", "DejaVu Sans"), TypedParam("Color", "color", "0xFFFFFF")};
    // The size parameter is found without regard to case, so "title.size" finds "Title.Size" with
    // the value 20. "Missing.Size" finds nothing and falls back to 8.
    style_.Params[0].FontSize = QStringLiteral("title.size");
    style_.Params[0].EmbedChars = QStringLiteral("ABC");
    style_.Params[2].FontSize = QStringLiteral("Missing.Size");
    style_.Params[2].EmbedChars = QStringLiteral("xyz");
    TFlashMovie movie(0, 0, 400, 300, 24, true);
    AddStyleFonts(movie, style_);
    ASSERT_EQ(movie.Fonts().Count(), 2u);
    // Sizes are in twips: 20 points times 20 is 400.
    EXPECT_EQ(movie.Fonts()[0]->Size(), 20u * 20);
    EXPECT_EQ(movie.Fonts()[1]->Size(), 8u * 20);

    publish();
    TPublished published(Output() + "slide.swf");
    const std::map<std::string, int> exports = published.Exports();
    // Each font is exported under its parameter's name, as a DefineFont2.
    EXPECT_EQ(exports.at("Title.Font"), tagDefineFont2);
    EXPECT_EQ(exports.at("Body.Font"), tagDefineFont2);
}

TEST_F(PublishRun, FailedRunLeavesTheLastMovieAndNoResult)
{
    publish();
    const QByteArray before = [&] {
        QFile file(Output() + "slide.swf");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(before.isEmpty());
    shown_.reset();

    struct TCase {
        const char* label;
        std::function<void()> spoil;
    };
    // Each case spoils one thing: a size that is not a number, a colour that cannot be parsed, a
    // style template that does not exist, or a slideshow preview that has no prepared thumbnail.
    const TCase cases[] = {
        {"malformed font size", [&] {
             style_.Params = {TypedParam("Title.Font", "font", "DejaVu Sans"), TypedParam("Title.Size", "integer", "big")};
             style_.Params[0].FontSize = QStringLiteral("Title.Size");
         }},
        {"malformed preloader colour", [&] {
             snapshot().MovieOptions.PreloaderEnabled = true;
             preloader_.Params = {TypedParam("bg.bgcolor", "color", "0xZZ")};
         }},
        {"missing style template", [&] { snapshot().MovieOptions.StyleName = QStringLiteral("Gone"); }},
        {"missing prepared thumbnail in the style preview", [&] {
             preparetest::MakePicture(fixture_.Inputs() + "beach.jpg", 80, 60);
             addAlbum({fixture_.Inputs() + "beach.jpg"});
             snapshot().PublishOptions.Kind = 1;
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        c.spoil();
        // Only the case whose label mentions "preview" runs in style preview mode.
        const bool preview = std::string(c.label).find("preview") != std::string::npos;
        EXPECT_ANY_THROW(publish(preview ? TPublishMode::StylePreview : TPublishMode::Publish));
        QFile file(Output() + "slide.swf");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The movie from the good run must be byte for byte unchanged, and no result may be shown.
        EXPECT_EQ(file.readAll(), before);
        EXPECT_FALSE(shown_.has_value());
        // Every "start" the run sent must be matched by a "finish", even when the run throws.
        EXPECT_EQ(progress_.lines.count(QStringLiteral("start")), progress_.lines.count(QStringLiteral("finish")));
        // Resets the options before the next case, so each case fails for its own reason only.
        SetUp();
    }
    // Nothing half-written is left beside the movie.
    EXPECT_EQ(QDir(Output()).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression(QStringLiteral("^\\."))),
              QStringList());
}

TEST_F(PublishRun, ProgressAndResultFollowTheRunFlags)
{
    snapshot().MovieOptions.PreloaderEnabled = true;
    snapshot().MovieOptions.PreloaderExternal = true;
    // Only the key "Creating" is translated; every other key is returned unchanged.
    context_.Text = [](const QString& key) { return key == "Creating" ? QStringLiteral("Erstelle") : key; };

    const TResultItems result = publish();
    // An external preloader hides the counter. Progress names the preloader, the slide movie and
    // then the movie file.
    EXPECT_EQ(progress_.lines, (QStringList{"start", "Erstelle Preloader", "(counter hidden)",
                                            "Erstelle Slide Flash Movie", "Erstelle slide.swf", "finish"}));
    // With an external preloader, its movie and page are listed too, and its page is the one given
    // as the HTML file.
    EXPECT_EQ(result.Files, (QStringList{"preloader.html", "preloader.swf", "slide.html", "slide.swf", "slide.xml"}));
    EXPECT_EQ(result.HtmlFile, "preloader.html");
    EXPECT_TRUE(result.HtmlCode.contains("preloader.swf?swffile=slide.swf"));
    ASSERT_TRUE(shown_.has_value());

    struct TCase {
        TPublishMode mode;
        bool progressShown;
    };
    // A style preview shows no progress and an effect preview does; neither shows a result.
    for (const TCase c : {TCase{TPublishMode::StylePreview, false}, TCase{TPublishMode::EffectPreview, true}}) {
        progress_.lines.clear();
        shown_.reset();
        publish(c.mode);
        EXPECT_EQ(!progress_.lines.isEmpty(), c.progressShown);
        EXPECT_FALSE(shown_.has_value());
    }
}

// The program's web player: a stand-in for its files, with a source map that must not be published.
void writeWebPlayerFiles(const QString& programFolder, const QByteArray& script)
{
    // Writes the player's files under engine/ruffle in the program folder: the script, a core
    // file, a 300000-byte wasm file and a source map.
    const QString folder = programFolder + "engine/ruffle/";
    QDir().mkpath(folder);
    for (const auto& [name, bytes] : {std::pair<const char*, QByteArray>{"ruffle.js", script},
                                      {"core.ruffle.1.js", "core"},
                                      {"abc.wasm", QByteArray(300000, 'w')},
                                      {"ruffle.js.map", "map"}}) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
}

QDateTime modified(const QString& file)
{
    return QFileInfo(file).fileTime(QFileDevice::FileModificationTime);
}

void setModified(const QString& file, const QDateTime& time)
{
    QFile handle(file);
    ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
    // Opening the file for reading and writing does not change its contents, so only the time is
    // set.
    ASSERT_TRUE(handle.setFileTime(time, QFileDevice::FileModificationTime));
}

TEST_F(PublishRun, TheWebPlayerIsCopiedBesideThePageOnlyWhereItChanged)
{
    writeWebPlayerFiles(fixture_.Program(), "player 1");
    snapshot().PublishOptions.WebPlayer = true;
    const TResultItems first = publish();
    EXPECT_TRUE(errors_.errors.isEmpty()) << errors_.errors.join('\n').toStdString();
    EXPECT_EQ(first.PlayerFolder, "ruffle");
    EXPECT_EQ(first.PlayerFiles, (QStringList{"abc.wasm", "core.ruffle.1.js", "ruffle.js"}));
    EXPECT_EQ(QDir(Output() + "ruffle").entryList(QDir::Files | QDir::Hidden), first.PlayerFiles)
        << "no source maps and nothing half-written";
    // The page code first loads the player script from the "ruffle" subfolder, then the object
    // tag, separated by CRLF.
    EXPECT_TRUE(first.HtmlCode.startsWith("<script src=\"ruffle/ruffle.js\"></script>\r\n<object "));
    QFile page(Output() + "slide.html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("<script src=\"ruffle/ruffle.js\"></script>"));

    // Unchanged files are left alone; a changed one is replaced.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    // All copies are dated three days back. A file that keeps that date afterwards was not written
    // again.
    for (const QString& name : first.PlayerFiles) setModified(Output() + "ruffle/" + name, old);
    writeWebPlayerFiles(fixture_.Program(), "player 2");
    publish();
    EXPECT_EQ(modified(Output() + "ruffle/abc.wasm"), old);
    EXPECT_EQ(modified(Output() + "ruffle/core.ruffle.1.js"), old);
    QFile script(Output() + "ruffle/ruffle.js");
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    EXPECT_EQ(script.readAll(), "player 2");

    // Switched off: nothing is copied and the code is the embedding code alone.
    snapshot().PublishOptions.WebPlayer = false;
    // The files copied earlier stay in the output folder; only the result lists and the code
    // change.
    const TResultItems off = publish();
    EXPECT_TRUE(off.PlayerFolder.isEmpty());
    EXPECT_TRUE(off.PlayerFiles.isEmpty());
    EXPECT_TRUE(off.HtmlCode.startsWith("<object "));
}

TEST_F(PublishRun, AMissingWebPlayerIsReportedAndTheRestIsPublished)
{
    snapshot().PublishOptions.WebPlayer = true;
    const TResultItems result = publish();
    // The missing player gives exactly one error, and the page, movie and XML are still published.
    ASSERT_EQ(errors_.errors.size(), 1);
    EXPECT_TRUE(errors_.errors[0].startsWith("Error: The web player is missing: ")) << errors_.errors[0].toStdString();
    EXPECT_TRUE(result.PlayerFiles.isEmpty());
    EXPECT_EQ(result.Files, (QStringList{"slide.html", "slide.swf", "slide.xml"}));
    EXPECT_TRUE(QFileInfo::exists(Output() + "slide.swf"));
}

} // namespace

namespace {

// A JPEG cut off in the middle of its picture data.
void writeTruncatedJpeg(const QString& path)
{
    preparetest::MakePicture(path, 200, 150);
    QByteArray bytes = preparetest::ReadAll(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Keeps the first half of the encoded bytes, which leaves the picture data cut off.
    file.write(bytes.left(bytes.size() / 2));
}

void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// The kinds of unusable slide a careful user meets; each one's file is made by make.
struct TBadSlide {
    const char* what;
    const char* name;
    std::function<void(const QString&)> make;
    const char* reason;  // part of the message
};

} // namespace

// Each unusable slide gives one "Error: " message naming the user's file and saying what is wrong; the
// other slides are published, and the gallery leaves the bad ones out.
TEST_F(PublishRun, UnusableSlidesAreReportedOneEachAndLeftOut)
{
    const QString in = fixture_.Inputs();
    std::vector<TBadSlide> bad = {
        {"text named .jpg", "notes.jpg", [](const QString& p) { writeText(p, "just some text\n"); }, "Cannot read picture"},
        {"empty picture", "zero.jpg", [](const QString& p) { writeText(p, ""); }, "the file is empty"},
        {"truncated JPEG", "cut.jpg", writeTruncatedJpeg, "Cannot read picture"},
        {"text named .swf", "movie.swf", [](const QString& p) { writeText(p, "not a movie"); }, "is not a Flash movie"},
        {"damaged compressed SWF", "broken.swf",
         [](const QString& p) { writeText(p, QByteArray("CWS\x08\x40\x00\x00\x00", 8) + QByteArray(64, '\x55')); },
         "cannot be read as a Flash movie"},
    };
    // The video case is added only with ffmpeg, so the number of expected messages follows
    // bad.size().
    if (!preparetest::Ffmpeg().empty())
        bad.push_back({"unreadable video", "clip.avi", [](const QString& p) { writeText(p, QByteArray(4096, 'x')); },
                       "The converter could not convert"});
    preparetest::MakePicture(in + "good.jpg", 80, 60);
    QStringList files{in + "good.jpg"};
    for (const TBadSlide& slide : bad) {
        slide.make(in + slide.name);
        files << in + slide.name;
    }
    addAlbum(files);
    snapshot().PublishOptions.ImageResizeMode = 0;

    // The same slides are published as a gallery and as a slideshow, and each round must report
    // every bad slide again.
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind == 0 ? "gallery" : "slideshow");
        snapshot().PublishOptions.Kind = kind;
        errors_.errors.clear();
        const TResultItems result = publish();
        // Exactly one message per bad slide, in the order of the slides.
        ASSERT_EQ(errors_.errors.size(), static_cast<qsizetype>(bad.size())) << errors_.errors.join('\n').toStdString();
        for (std::size_t i = 0; i < bad.size(); ++i) {
            const QString& message = errors_.errors[static_cast<qsizetype>(i)];
            SCOPED_TRACE(bad[i].what);
            EXPECT_TRUE(message.startsWith(QStringLiteral("Error: "))) << message.toStdString();
            EXPECT_TRUE(message.contains(in + bad[i].name)) << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromUtf8(bad[i].reason))) << message.toStdString();
            EXPECT_TRUE(message.endsWith(QStringLiteral("the slide is left out"))) << message.toStdString();
            // The message names the user's file, not its copy in the temp folder.
            EXPECT_FALSE(message.contains(Temp())) << message.toStdString();
        }
        // The gallery text comes from slide.xml in gallery mode. In slideshow mode it is the last
        // string of the injected sprite script, which here is short enough to be one piece.
        const QString gallery = kind == 0 ? QString::fromUtf8(preparetest::ReadAll(Output() + "slide.xml"))
                                          : QString::fromStdString([&] {
                                                const auto strings = TPublished(Output() + "slide.swf").SpriteScriptStrings();
                                                return strings.empty() ? std::string() : strings.back();
                                            }());
        // Only the good slide is left in the gallery.
        EXPECT_EQ(gallery.count(QStringLiteral("<slide ")), 1) << gallery.toStdString();
        EXPECT_TRUE(gallery.contains(QStringLiteral("good.jpg")));
        if (kind == 0)
            EXPECT_EQ(result.SubfolderFiles, (QStringList{"good.jpg", "tn_good.jpg"}));
        else
            EXPECT_EQ(TPublished(Output() + "slide.swf").Exports().count("good.jpg"), 1u);
    }
}

// A music file that is no sound: one message naming it, and the movie is published without music.
TEST_F(PublishRun, UnusableMusicIsReportedAndTheMovieHasNone)
{
    const QString in = fixture_.Inputs();
    preparetest::MakePicture(in + "good.jpg", 80, 60);
    addAlbum({in + "good.jpg"});
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"fake.mp3", QByteArray(2000, 'x'), "holds no sound"},
        {"empty.mp3", QByteArray(), "holds no sound"},
        {"text.wav", QByteArray("not a wave file at all"), "cannot be read"},
    };
    for (const auto& c : cases) {
        // Each bad file is tried both embedded and external; both must give one message and a
        // movie without music.
        for (const bool external : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (external ? " external" : " embedded"));
            writeText(in + c.name, c.bytes);
            TMovieOptions& movie = snapshot().MovieOptions;
            movie.SoundEnabled = true;
            movie.SoundExternal = external;
            movie.SoundFile = in + c.name;
            errors_.errors.clear();
            const TResultItems result = publish();
            ASSERT_EQ(errors_.errors.size(), 1) << errors_.errors.join('\n').toStdString();
            const QString& message = errors_.errors[0];
            EXPECT_TRUE(message.startsWith(QStringLiteral("Error: The music file \"") + in + c.name)) << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
            EXPECT_TRUE(message.endsWith(QStringLiteral("the movie is published without music"))) << message.toStdString();
            // The message does not name the work folder's copy.
            EXPECT_FALSE(message.contains(Work())) << message.toStdString();
            EXPECT_EQ(TPublished(Output() + "slide.swf").Exports().count("moviesound"), 0u);
            EXPECT_EQ(result.Files, (QStringList{"slide.html", "slide.swf", "slide.xml"}));
        }
    }
}

TEST_F(PublishRun, AProjectWithoutSlidesIsRefused)
{
    TAlbum empty;
    // Two albums that are both empty still count as a project without slides.
    snapshot().Albums = {empty, empty};
    try {
        CheckProjectHasSlides(snapshot());
        FAIL() << "a project without slides was accepted";
    } catch (const EPublishRefusedError& error) {
        EXPECT_STREQ(error.what(), "The project has no slides to publish: add pictures, Flash movies or videos to an "
                                   "album first");
    }
    // The file is never created, because the check only counts slides.
    addAlbum({fixture_.Inputs() + "any.jpg"});
    EXPECT_NO_THROW(CheckProjectHasSlides(snapshot()));
}

// An output folder that cannot be written is found before any media work.
TEST_F(PublishRun, AnOutputFolderThatCannotBeWrittenIsFoundFirst)
{
    preparetest::MakePicture(fixture_.Inputs() + "good.jpg", 80, 60);
    addAlbum({fixture_.Inputs() + "good.jpg"});
    // A file sits where the output folder's parent should be, so the folder cannot be created.
    writeText(fixture_.root.File("blocker").c_str(), "a file where a folder should be");
    snapshot().PublishOptions.OutputFolder = qs(fixture_.root.File("blocker")) + "/out/";
    try {
        publish();
        FAIL() << "the run went on";
    } catch (const EPublishRefusedError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QStringLiteral("Cannot create the output folder \"") +
                                                              snapshot().PublishOptions.OutputFolder))
            << error.what();
    }
    // No progress line names the photo, which shows the folder was checked before any media work
    // began.
    EXPECT_FALSE(progress_.lines.join('\n').contains(QStringLiteral("good.jpg"))) << progress_.lines.join('\n').toStdString();
    EXPECT_FALSE(shown_.has_value());
}

// Music at a rate SWF sound cannot state (48 kHz) is resampled to 44.1 kHz through the converter, embedded
// or external; before, it was written with the 5.5 kHz code and played far too slowly.
TEST_F(PublishRun, MusicAtARateTheMovieCannotStateIsResampled)
{
    if (preparetest::Ffmpeg().empty())
        GTEST_SKIP() << "ffmpeg is not on PATH";
    const QString in = fixture_.Inputs();
    preparetest::MakePicture(in + "good.jpg", 80, 60);
    addAlbum({in + "good.jpg"});
    // Two seconds of a 48000 Hz sine, written once as WAV and once as MP3.
    for (const char* name : {"song.wav", "song.mp3"}) {
        ASSERT_EQ(testcommon::RunProgram(preparetest::Ffmpeg(), {"-y", "-f", "lavfi", "-i",
                                                                 "sine=frequency=440:sample_rate=48000:duration=2",
                                                                 (in + name).toStdString()}),
                  0);
        for (const bool external : {false, true}) {
            SCOPED_TRACE(std::string(name) + (external ? " external" : " embedded"));
            TMovieOptions& movie = snapshot().MovieOptions;
            movie.SoundEnabled = true;
            movie.SoundExternal = external;
            movie.SoundFile = in + name;
            errors_.errors.clear();
            publish();
            EXPECT_TRUE(errors_.errors.isEmpty()) << errors_.errors.join('\n').toStdString();
            if (external) {
                // The external copy keeps the source's extension and must now report 44100 Hz.
                const QString copy = Output() + "slide_music" + fileExtension(in + name);
                EXPECT_EQ(CheckMusicFile(copy), 44100);
            } else {
                TPublished published(Output() + "slide.swf");
                int sounds = 0;
                for (const auto& info : published.Reader().TagList()) {
                    if (info->TagID != tagDefineSound)
                        continue;
                    ++sounds;
                    const auto& sound = static_cast<const TSWFDefineSound&>(*info->SWFObject());
                    // Embedded sound must carry rate code 3.
                    EXPECT_EQ(sound.SoundRate, 3) << "the 44 kHz code";
                    // About 88200 samples, with a tolerance of 2304 samples.
                    EXPECT_NEAR(static_cast<double>(sound.SoundSampleCount), 2 * 44100.0, 2 * 1152.0);
                }
                EXPECT_EQ(sounds, 1);
            }
        }
    }
}

namespace {

// What a run gave out: its messages, errors, lists and the files that carry the order of the slides.
struct TRunRecord {
    QStringList Progress;
    QStringList Errors;
    QStringList Files;
    QStringList SubfolderFiles;
    QByteArray Xml;
    QByteArray Movie;
    // The defaulted comparison compares every field: the messages, errors, both lists, the XML and
    // the movie bytes.
    bool operator==(const TRunRecord&) const = default;
};

} // namespace

// Photos prepared side by side finish in any order; the run still reports, lists and embeds them in slide
// order, and a damaged photo among them is reported in its place and left out. A large photo leads each
// album so that the small ones behind it finish first. A Flash movie among them, made on the run's thread,
// keeps the name the run gave it.
TEST_F(PublishRun, PhotosPreparedSideBySideComeOutInSlideOrder)
{
    const QString in = fixture_.Inputs();
    preparetest::MakePicture(in + "large.jpg", 1600, 1200);
    preparetest::MakePicture(in + "wide.png", 900, 300);
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"})
        preparetest::MakePicture(in + name, 40, 30);
    writeTruncatedJpeg(in + "cut.jpg");
    std::vector<std::unique_ptr<TSWFDoAction>> frames;
    frames.push_back(TracingScript("clip"));
    WriteTemplateMovie((in + "wide.swf").toStdString(), std::move(frames));
    addAlbum({in + "large.jpg", in + "a.jpg", in + "cut.jpg", in + "b.jpg", in + "wide.png"});
    // The second album uses wide.png and large.jpg again, so their repeats get "_2" names. The
    // Flash movie in between takes the next number, "wide_3.swf".
    addAlbum({in + "wide.png", in + "c.jpg", in + "wide.swf", in + "d.jpg", in + "large.jpg", in + "e.jpg"});

    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind == 0 ? "gallery" : "slideshow");
        snapshot().PublishOptions.Kind = kind;
        std::optional<TRunRecord> oneByOne;
        // The run with one worker comes first and its record is kept. The run with four workers
        // must give an identical record.
        for (const int workers : {1, 4}) {
            SCOPED_TRACE(std::to_string(workers) + " workers");
            progress_.lines.clear();
            errors_.errors.clear();
            // With four workers the small photos behind large.jpg can finish before it, so the
            // order checked below comes from the run and not from the finishing order.
            context_.PictureWorkers = workers;
            const TResultItems result = publish();
            const TRunRecord record{progress_.lines, errors_.errors, result.Files, result.SubfolderFiles,
                                    preparetest::ReadAll(Output() + "slide.xml"),
                                    preparetest::ReadAll(Output() + "slide.swf")};
            ASSERT_EQ(record.Errors.size(), 1) << record.Errors.join('\n').toStdString();
            EXPECT_TRUE(record.Errors[0].contains(in + "cut.jpg")) << record.Errors[0].toStdString();
            if (kind == 0)
                EXPECT_EQ(record.SubfolderFiles,
                          (QStringList{"large.jpg", "tn_large.jpg", "a.jpg", "tn_a.jpg", "b.jpg", "tn_b.jpg", "wide.png",
                                       "tn_wide.jpg", "wide_2.png", "tn_wide_2.jpg", "c.jpg", "tn_c.jpg", "wide_3.swf",
                                       "tn_wide_3.jpg", "d.jpg", "tn_d.jpg", "large_2.jpg", "tn_large_2.jpg", "e.jpg", "tn_e.jpg"}));
            if (!oneByOne) {
                oneByOne = record;
                continue;
            }
            EXPECT_EQ(record.Progress, oneByOne->Progress);
            EXPECT_EQ(record.Errors.join('\n').toStdString(), oneByOne->Errors.join('\n').toStdString());
            // Any difference in the lists, the XML or the movie bytes means the order of the
            // slides depended on which photo finished first.
            EXPECT_TRUE(record == *oneByOne) << "the lists, the XML or the movie differ";
        }
    }
}

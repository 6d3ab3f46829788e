/*
 * Builds the two preview runs as ordinary publish snapshots: the style preview fills the project's
 * style with fixed sample albums from the program folder, and the effect preview copies one
 * project slide into a lone album under a freshly read "Simple" style. Both take their size,
 * background and resize choices from the project through previewPublishOptions and
 * previewMovieOptions. The Run functions hand a snapshot to PublishMovie and return the written
 * movie's path only when that file exists.
 */
#include "publish/preview_snapshots.h"

#include "base/colors.h"
#include "project/placeholder_address.h"
#include "publish/publish_run.h"
#include "styles/catalogue.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The style preview numbers its slides with one running counter that indexes kSampleSlideNames, so
// kSampleAlbums times kSamplesPerAlbum must stay at most the eight names there.
constexpr int kSampleAlbums = 2;
constexpr int kSamplesPerAlbum = 4;
constexpr int kSWF8 = 2;

const char* const kSampleSlideNames[] = {"Opera House", "Bondi Beach", "Harbor", "Beach",
                                         "Autumn Tree", "Hill",        "Flower", "Snow Mountain"};

QString fontText(const QString& inner)
{
    return QStringLiteral("<font size=\"12\" face=\"Arial\" color=\"#FFFFFF\">") + inner + QStringLiteral("</font>");
}

QString boldFontText(const QString& inner)
{
    return fontText(QStringLiteral("<b>") + inner + QStringLiteral("</b>"));
}

// Relies on workFolder ending in "/", as the context's folders do: "/w/" gives "/w/preview/".
QString previewFolder(const QString& workFolder)
{
    return workFolder + QStringLiteral("preview/");
}

// NotResize maps to 0 and ResizeTo to 2. ResizeToMovie, like any value the switch does not list,
// falls through to 1.
int resizeMode(TResizeChoice choice)
{
    switch (choice) {
    case TResizeChoice::NotResize: return 0;
    case TResizeChoice::ResizeTo: return 2;
    case TResizeChoice::ResizeToMovie: break;
    }
    return 1;
}

// What both previews share: gallery mode into the preview folder, "images" as subfolder, no full URL,
// the resize dialog's choices.
TPublishOptions previewPublishOptions(const TProject& project, const QString& workFolder, const QString& name)
{
    TPublishOptions options;
    options.OutputFolder = previewFolder(workFolder);
    QDir().mkpath(options.OutputFolder);
    options.OutputName = name;
    options.Kind = 0;
    options.Subfolder = QStringLiteral("images");
    options.FullUrlEnabled = false;
    options.NotResizeImages = false;
    options.NotResizeVideos = false;
    options.NotProcessImages = false;
    options.OnlyFlashFile = false;
    options.OnlyFlashAndXml = true;
    // The previews play in the program's own player; only the style preview's Preview button opens a page,
    // and asks for the web player then.
    options.WebPlayer = false;
    const TResizeChoices& resize = project.resize;
    options.ImageResizeMode = resizeMode(resize.Image);
    options.ImageResizeWidth = resize.ImageWidth;
    options.ImageResizeHeight = resize.ImageHeight;
    options.VideoResizeMode = resizeMode(resize.Video);
    options.VideoResizeWidth = resize.VideoWidth;
    options.VideoResizeHeight = resize.VideoHeight;
    return options;
}

// Movie options both previews take from the main window; sound, preloader, link and loop stay off.
TMovieOptions previewMovieOptions(const TMovieOptions& typed)
{
    TMovieOptions options;
    options.Width = typed.Width;
    options.Height = typed.Height;
    options.VersionIndex = kSWF8;
    options.SoundEnabled = false;
    options.PreloaderEnabled = false;
    options.MovieLinkEnabled = false;
    options.LoopEnabled = false;
    options.LoopCount = 1;
    // Any background mode other than 1 collapses to 0: a typed mode 2 becomes 0, and
    // PreviewBackgroundColor then answers "FFFFFF".
    options.BackgroundMode = typed.BackgroundMode == 1 ? 1 : 0;
    options.BackgroundColor = typed.BackgroundColor;
    options.VideoGalleryWithPreview = typed.VideoGalleryWithPreview;
    options.PauseOnMouseOver = typed.PauseOnMouseOver;
    return options;
}

// album and slide pick the picture file, and sample picks the name. They differ in the
// single-album layout, where album 1 slide 0 is sample 4.
TSlide sampleSlide(const QString& programFolder, int album, int slide, int sample)
{
    TSlide s;
    s.File = SamplePicture(programFolder, album, slide);
    s.ShortDescription = SampleSlideName(sample);
    s.LongDescription = SampleSlideDescription();
    s.Effect = 2;
    s.Duration = 4;
    s.EffectSpeed = 3;
    s.PreviewMode = 0;
    s.ImageScaleEnabled = false;
    s.ImageScaleMode = 1;
    s.PreviewScaleEnabled = false;
    s.PreviewScaleMode = 1;
    s.Flv.Preset = 0;
    s.Flv.FrameRate = 25;
    return s;
}

// SampleAlbumText's plain Title becomes the album's Name, its bold Name the short description and
// its Description the long one. The cover is the album's slide-0 picture.
TAlbum sampleAlbum(const QString& programFolder, int album)
{
    const TSampleAlbumText text = SampleAlbumText(album);
    TAlbum a;
    a.Name = text.Title;
    a.ShortDescription = text.Name;
    a.LongDescription = text.Description;
    a.ImageFile = SamplePicture(programFolder, album, 0);
    a.ImageScaleEnabled = false;
    a.ImageScaleMode = 1;
    return a;
}

// Returns an empty text both for a missing path and for a folder, so the callers have nothing to
// play when the run wrote no movie.
QString existingMovie(const QString& path)
{
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

TSampleAlbumText SampleAlbumText(int album)
{
    if (album == 1)
        return {QStringLiteral("Hill"), boldFontText(QStringLiteral("Hill")), fontText(QStringLiteral("Hill View"))};
    return {QStringLiteral("Scenery"), boldFontText(QStringLiteral("Scenery")), fontText(QStringLiteral("Scenic View"))};
}

QString SampleSlideName(int slide)
{
    // No bounds check: slide must be 0..7, which the style preview's counter keeps.
    return boldFontText(QString::fromLatin1(kSampleSlideNames[slide]));
}

QString SampleSlideDescription()
{
    // Every word that names a kind of formatting is shown in it.
    return fontText(QStringLiteral("This is HTML formatted text which can support font <font size=\"16\">size</font>, "
                                   "<font color=\"#FFCC00\">color</font>, <font face=\"Times New Roman\">face</font> "
                                   "and <a href=\"") +
                    QString::fromLatin1(kPlaceholderSiteAddress) +
                    QStringLiteral("\" target=\"_blank\"><u>hyperlinks</u></a>."));
}

// With programFolder "/p/", album 1 and slide 2 this gives "/p/images/album1_image2.jpg". The
// folder needs its trailing "/".
QString SamplePicture(const QString& programFolder, int album, int slide)
{
    return programFolder + QStringLiteral("images/album%1_image%2.jpg").arg(album).arg(slide);
}

bool ShowsAlbumsApart(const QString& styleName)
{
    // Styles that show albums as albums: tabs (Filmstrip), covers (Albums, Gallery), title cards (Cinema).
    for (const char* name : {"Gallery", "Filmstrip", "Albums", "Cinema"}) {
        // Compared whole and case-insensitively: "cinema" matches, "Cinema2" does not.
        if (styleName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

TProjectSnapshot MakeStylePreviewSnapshot(const TProject& project, const QString& programFolder,
                                          const QString& workFolder)
{
    TProjectSnapshot snapshot;
    TMovieOptions& movie = snapshot.MovieOptions;
    movie = previewMovieOptions(project.movie);
    movie.FrameRate = 24;
    movie.JpegQualityEnabled = true;
    movie.JpegQuality = 85;
    movie.PreloaderName = project.movie.PreloaderName;
    movie.Preloader = project.movie.Preloader;
    // Style points at the project's own style parameters, so the project must outlive any run on
    // this snapshot.
    movie.StyleName = project.movie.StyleName;
    movie.Style = project.movie.Style;

    const bool twoAlbums = ShowsAlbumsApart(project.movie.StyleName);
    int sample = 0;
    // With two albums, album 0 holds album0_image0..3 named samples 0..3, and album 1 holds
    // album1_image0..3 named 4..7. Otherwise one album under album 0's texts holds all eight in
    // the same order.
    if (twoAlbums) {
        for (int a = 0; a < kSampleAlbums; ++a) {
            TAlbum album = sampleAlbum(programFolder, a);
            for (int s = 0; s < kSamplesPerAlbum; ++s)
                album.Slides.push_back(sampleSlide(programFolder, a, s, sample++));
            snapshot.Albums.push_back(std::move(album));
        }
    } else {
        TAlbum album = sampleAlbum(programFolder, 0);
        for (int a = 0; a < kSampleAlbums; ++a)
            for (int s = 0; s < kSamplesPerAlbum; ++s)
                album.Slides.push_back(sampleSlide(programFolder, a, s, sample++));
        snapshot.Albums.push_back(std::move(album));
    }

    // The output name "preview" is why RunStylePreview looks for "preview.swf" in the same folder.
    snapshot.PublishOptions = previewPublishOptions(project, workFolder, QStringLiteral("preview"));
    return snapshot;
}

std::optional<TEffectPreviewSnapshot> MakeEffectPreviewSnapshot(const TProject& project, const TSlideListItem& item,
                                                                const QString& programFolder,
                                                                const QString& workFolder)
{
    // An item outside the project's albums yields nothing rather than an out-of-range access.
    if (item.AlbumIndex < 0 || item.AlbumIndex >= project.albumCount())
        return std::nullopt;
    const TAlbum& source = project.album(item.AlbumIndex);
    // An album item previews its first slide; an album without slides then fails the check below
    // and yields nothing.
    const int slideIndex = item.Kind == TSlideListItem::KindSlide ? item.SlideIndex : 0;
    if (slideIndex < 0 || slideIndex >= source.SlideCount())
        return std::nullopt;

    TEffectPreviewSnapshot preview;
    // The style set read here is owned by the returned struct and movie.Style points at the heap
    // object. The pointer therefore survives moves of the optional, but not the struct's
    // destruction.
    preview.SimpleStyle = ResetStyle(programFolder, QStringLiteral("Simple"));

    TMovieOptions& movie = preview.Snapshot.MovieOptions;
    movie = previewMovieOptions(project.movie);
    // Unlike the style preview, the frame rate follows the project and JPEG quality is off.
    movie.FrameRate = project.movie.FrameRate;
    movie.JpegQualityEnabled = false;
    movie.JpegQuality = 75;
    movie.StyleName = QStringLiteral("Simple");
    movie.Style = preview.SimpleStyle.get();

    TAlbum album;
    album.Name = QStringLiteral("Album");
    album.ShortDescription = QStringLiteral("Album");
    album.LongDescription = QStringLiteral("Album");
    // A copy of the record as the slide panel left it, pan-and-zoom points included.
    TSlide slide = source.Slides[static_cast<size_t>(slideIndex)];
    // The copied slide's own preview settings are reset to the values the sample slides use.
    slide.PreviewMode = 0;
    slide.PreviewScaleEnabled = false;
    slide.PreviewScaleMode = 1;
    album.Slides.push_back(std::move(slide));
    preview.Snapshot.Albums.push_back(std::move(album));

    preview.Snapshot.PublishOptions = previewPublishOptions(project, workFolder, QStringLiteral("imageview"));
    return preview;
}

QString RunStylePreview(const TProject& project, const TPublishContext& context, bool webPlayer)
{
    TProjectSnapshot snapshot = MakeStylePreviewSnapshot(project, context.ProgramFolder, context.WorkFolder);
    // Set after the snapshot is built, since previewPublishOptions always turns the web player
    // off.
    snapshot.PublishOptions.WebPlayer = webPlayer;
    PublishMovie(snapshot, TPublishMode::StylePreview, context);
    return existingMovie(snapshot.PublishOptions.OutputFolder + QStringLiteral("preview.swf"));
}

QString RunEffectPreview(const TProject& project, const TSlideListItem& item, const TPublishContext& context)
{
    const std::optional<TEffectPreviewSnapshot> preview =
        MakeEffectPreviewSnapshot(project, item, context.ProgramFolder, context.WorkFolder);
    // No snapshot means no run: nothing is published and the caller gets an empty text.
    if (!preview)
        return QString();
    PublishMovie(preview->Snapshot, TPublishMode::EffectPreview, context);
    return existingMovie(preview->Snapshot.PublishOptions.OutputFolder + QStringLiteral("imageview.swf"));
}

QString PreviewBackgroundColor(const TMovieOptions& options)
{
    // Mode 1 is the solid background, written by ColorToHtmlHex as "RRGGBB"; every other mode
    // answers white, "FFFFFF".
    return options.BackgroundMode == 1 ? ColorToHtmlHex(options.BackgroundColor) : QStringLiteral("FFFFFF");
}

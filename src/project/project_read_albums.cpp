// The "file" section of a project file: the albums, their slides and the slides' pan-and-zoom points.
#include "project/project_read_sections.h"

#include "project/defaults.h"
#include "project/pan_zoom_edit.h"
#include "project/project_paths.h"

#include <QFileInfo>

#include <utility>

namespace {

// Each of these ten attributes is required: a missing or unconvertible one throws
// EProjectFileError, which ends the whole albums read with the albums and slides gathered so far.
// The values are kept as stored, with no bounds applied.
TPanZoomPoint readPoint(const TXmlElement& element)
{
    TPanZoomPoint point;
    point.X = ReadInt(element, "iX");
    point.Y = ReadInt(element, "iY");
    point.Alpha = ReadInt(element, "iAlpha");
    point.Scale = ReadInt(element, "iScale");
    point.PauseTime = ReadInt(element, "iPause");
    point.MoveTime = ReadInt(element, "iSpeed");
    point.Text = ReadText(element, "StrText");
    point.LinkEnabled = ReadBool(element, "bLink");
    point.Link = ReadText(element, "StrLink");
    point.Target = ReadText(element, "StrTarget");
    return point;
}

// The slide's values; file is its resolved path.
TSlide readSlide(const TXmlElement& element, const QString& file, const TProjectReadContext& context)
{
    TSlide slide;
    slide.File = file;
    slide.ShortDescription = ReadText(element, "StrDescription");
    slide.LongDescription = ReadText(element, "StrLongDescription");
    slide.Effect = ReadInt(element, "iEffect");
    slide.Duration = ReadInt(element, "iDuration");
    slide.EffectSpeed = ReadInt(element, "iEffectSpeed");
    // The stored count is read only so that a missing or malformed one still throws. Its value is
    // discarded, because the points are counted from the point elements below.
    ReadInt(element, "PanZoomPoints.iCount");
    slide.PanZoom.ImageZoom = BoundedPanZoomZoom(ReadInt(element, "PanZoomPoints.iImgZoom"));
    slide.PreviewMode = ReadInt(element, "iPreviewImage");
    // Preview images resolve against the program folder only, unlike the slide file, which uses
    // the context's base folder. The empty base folder passed here makes ResolvePath fall back to
    // programFolder.
    slide.PreviewFile = ResolvePath(ReadText(element, "StrPreviewImage"), QString(), context.ProgramFolder);
    slide.PreviewScaleMode = ReadInt(element, "iPreviewStretch");
    slide.ImageScaleMode = ReadInt(element, "iImageStretch");
    slide.PreviewScaleEnabled = ReadBool(element, "bPreviewStretch");
    slide.ImageScaleEnabled = ReadBool(element, "bImageStretch");
    slide.Flv.Preset = ReadInt(element, "FLVOption.iPreset");
    slide.Flv.FrameRate = ReadInt(element, "FLVOption.iFrameRate");
    slide.Flv.VideoBitrateIndex = ReadInt(element, "FLVOption.iVideoBitrate");
    slide.Flv.SampleRateIndex = ReadInt(element, "FLVOption.iAudioSampleRate");
    slide.Flv.AudioBitrateIndex = ReadInt(element, "FLVOption.iAudioBitRate");
    slide.Flv.ChannelsIndex = ReadInt(element, "FLVOption.iAudioChannels");
    slide.Flv.Reencode = ReadBool(element, "FLVOption.bReencodeFLV");
    slide.LinkEnabled = ReadBool(element, "bWebLink");
    slide.LinkTarget = ReadText(element, "StrTarget");
    slide.LinkType = ReadInt(element, "iWebLinkType");
    slide.LinkURL = ReadText(element, "StrURLAddress");
    // The path is the point elements as they stand, whatever count the slide claims; a path needs at least
    // one point, so a slide without any gets the default path.
    for (const auto& child : element.Children) {
        if (IsElement(*child, "point")) slide.PanZoom.Points.push_back(readPoint(*child));
    }
    // DefaultPanZoomPath replaces the whole pan-zoom value, so the zoom read from the file is
    // saved first and put back. The default path uses whatever movie size the project holds at
    // this point.
    if (slide.PanZoom.Points.empty()) {
        const int zoom = slide.PanZoom.ImageZoom;
        slide.PanZoom = DefaultPanZoomPath(context.Project.movie.Width, context.Project.movie.Height);
        slide.PanZoom.ImageZoom = zoom;
    }
    return slide;
}

// Reads only the album's own attributes; readAlbums adds its slides. Like a slide's preview, the
// album image resolves against the program folder alone.
TAlbum readAlbumFields(const TXmlElement& element, const TProjectReadContext& context)
{
    TAlbum album;
    album.Name = ReadText(element, "StrName");
    album.ShortDescription = ReadText(element, "StrShortDescription");
    album.LongDescription = ReadText(element, "StrLongDescription");
    album.ImageFile = ResolvePath(ReadText(element, "StrPreviewImage"), QString(), context.ProgramFolder);
    album.ImageScaleEnabled = ReadBool(element, "bPreviewStretch");
    album.ImageScaleMode = ReadInt(element, "iPreviewStretch");
    return album;
}

// An album is appended before its slides are read, so a throw inside a slide leaves that album in
// albums with the slides read so far. Child elements with other names are skipped at both levels.
void readAlbums(const TXmlElement& section, std::vector<TAlbum>& albums, const TProjectReadContext& context)
{
    for (const auto& albumElement : section.Children) {
        if (!IsElement(*albumElement, "album")) continue;
        albums.push_back(readAlbumFields(*albumElement, context));
        for (const auto& slideElement : albumElement->Children) {
            if (!IsElement(*slideElement, "file")) continue;
            const QString file = ResolvePath(ReadText(*slideElement, "StrFile"), context.BaseFolder,
                                             context.ProgramFolder);
            // A slide whose resolved path is not an existing regular file is dropped without a
            // notice. This happens before any of its other attributes are read, so their errors
            // never surface.
            if (!QFileInfo(file).isFile()) continue;
            albums.back().Slides.push_back(readSlide(*slideElement, file, context));
        }
    }
}

} // namespace

// Replaces the project's albums with those of the section; a section with no child nodes empties
// them.
void ReadAlbumsSection(const TXmlElement& section, TProjectReadContext& context)
{
    std::vector<TAlbum> albums;
    if (!section.HasChildNodes()) {
        context.Project.replaceAlbums({});
        return;
    }
    // What was read before a failure stays in the project, as it would in the slide list.
    try {
        readAlbums(section, albums, context);
    } catch (...) {
        // The partial list is installed before the exception goes on to the caller.
        context.Project.replaceAlbums(std::move(albums));
        throw;
    }
    context.Project.replaceAlbums(std::move(albums));
}

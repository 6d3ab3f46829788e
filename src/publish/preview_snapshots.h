// The two previews: the style preview (the chosen style filled with fixed sample albums) and the effect
// preview (the selected slide alone in the style "Simple"), each an ordinary publish run on a snapshot
// made up for it, written into the work folder's "preview/" folder.
#pragma once

#include "project/project.h"
#include "project/slide_records.h"
#include "project/snapshot.h"
#include "publish/publish_context.h"
#include "styles/param_defs.h"

#include <QString>

#include <memory>
#include <optional>

// The sample texts of the style preview. Names and descriptions are HTML for the movie's text fields.
struct TSampleAlbumText {
    QString Title;
    QString Name;
    QString Description;
};
TSampleAlbumText SampleAlbumText(int album);    // 0 "Scenery", 1 "Hill"
QString SampleSlideName(int slide);             // 0..7: "Opera House" ... "Snow Mountain", bold
QString SampleSlideDescription();               // the same demonstration text for every slide

// The sample picture of album i, slide j: programFolder + "images/album<i>_image<j>.jpg".
QString SamplePicture(const QString& programFolder, int album, int slide);

// Whether the style preview fills the style with two sample albums of four slides (the styles whose look
// is made of albums: "Gallery", "Filmstrip", "Albums", "Cinema", in any case) instead of one of eight.
bool ShowsAlbumsApart(const QString& styleName);

// The style preview: the project's movie size, background and style, frame rate 24, SWF 8, JPEG quality
// 85, no sound, preloader, link or loop; the sample albums as ShowsAlbumsApart says. Output workFolder + "preview/" + "preview", gallery mode, subfolder
// "images"; the output folder is created when missing.
TProjectSnapshot MakeStylePreviewSnapshot(const TProject& project, const QString& programFolder,
                                          const QString& workFolder);

// The effect preview's snapshot and the freshly read "Simple" style set it points at.
struct TEffectPreviewSnapshot {
    TProjectSnapshot Snapshot;
    std::unique_ptr<TParamsDefine> SimpleStyle;  // Snapshot.MovieOptions.Style
};

// The effect preview of the item's slide (an album item: its first slide), alone in one plain album, in
// the style "Simple" read again from programFolder with its declared defaults. Output workFolder +
// "preview/" + "imageview", gallery mode, Flash and XML only. Nothing for an album without slides.
// Throws EStyleFileError when the style "Simple" cannot be read.
std::optional<TEffectPreviewSnapshot> MakeEffectPreviewSnapshot(const TProject& project, const TSlideListItem& item,
                                                                const QString& programFolder,
                                                                const QString& workFolder);

// The runs: the style preview as a preview (no progress, no media), the effect preview with progress but
// no result window. Each returns the movie to play, or an empty text when there is none (no slide to
// preview, or the run wrote no movie). Errors of the run propagate.
// With webPlayer the preview's page carries the web player beside it, so that a browser plays it.
QString RunStylePreview(const TProject& project, const TPublishContext& context, bool webPlayer = false);
QString RunEffectPreview(const TProject& project, const TSlideListItem& item, const TPublishContext& context);

// The player's background for a preview: the solid background colour as "RRGGBB", "FFFFFF" for a
// transparent one.
QString PreviewBackgroundColor(const TMovieOptions& options);

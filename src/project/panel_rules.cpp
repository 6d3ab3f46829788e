/*
 * Works out, from the values a panel currently holds, which controls of the slide, album, options
 * and publish panels are visible or enabled. Each function reads only its argument and returns a
 * plain struct of flags, so the same input always gives the same result.
 */
#include "project/panel_rules.h"

#include "project/slide_edits.h"

TSlideKindVisibility SlideKindVisibility(TFileKind kind)
{
    // SWF and unknown kinds break out to the return below, which hides both groups.
    switch (kind) {
    case fkImage: return {false, true};
    case fkFLV:
    case fkVideo: return {true, false};
    case fkSWF:
    case fkUnknown: break;
    }
    return {false, false};
}

TSlidePanelEnabling SlidePanelEnabling(const TSlide& panel)
{
    // A predefined effect enables its list and speed. Pan and zoom enables only its button and
    // disables the duration. Any other choice enables the duration alone of these four.
    const TEffectChoice choice = EffectChoiceOf(panel.Effect);
    TSlidePanelEnabling result;
    result.EffectList = choice == TEffectChoice::Predefined;
    result.Duration = choice != TEffectChoice::PanZoom;
    result.EffectSpeed = choice == TEffectChoice::Predefined;
    result.PanZoomButton = choice == TEffectChoice::PanZoom;
    result.ImageStretchList = panel.ImageScaleEnabled;
    result.PreviewStretchList = panel.PreviewScaleEnabled;
    // Only PreviewMode 1 enables the preview field and its Browse button.
    result.PreviewFile = panel.PreviewMode == 1;
    result.LinkTargetAndType = panel.LinkEnabled;
    // With link type 1 the target and type radios stay enabled but the address is disabled.
    result.LinkAddress = panel.LinkEnabled && panel.LinkType != 1;
    return result;
}

bool AlbumStretchListEnabled(const TAlbum& panel)
{
    return panel.ImageScaleEnabled;
}

TOptionsPanelEnabling OptionsPanelEnabling(const TMovieOptions& movie)
{
    TOptionsPanelEnabling result;
    result.Sound = movie.SoundEnabled;
    result.Preloader = movie.PreloaderEnabled;
    result.LoopCount = movie.LoopEnabled;
    result.MovieLink = movie.MovieLinkEnabled;
    // Only BackgroundMode 1 enables the solid colour control.
    result.SolidColor = movie.BackgroundMode == 1;
    result.JpegQuality = movie.JpegQualityEnabled;
    return result;
}

TPublishPanelEnabling PublishPanelEnabling(const TPublishInput& publish)
{
    // In slideshow mode all three flags are false, whatever the not-process and URL boxes hold.
    const bool gallery = !publish.Slideshow;
    TPublishPanelEnabling result;
    result.GalleryOptions = gallery;
    result.OnlyFilesChoice = gallery && publish.NotProcessImages;
    result.FullUrl = gallery && publish.FullUrlEnabled;
    return result;
}

// Which controls of the album, slide, options and publish panels are shown or enabled, worked out from
// the values the panels hold. The windows apply these after every fill and every click of a switch.
#pragma once

#include "base/file_kind.h"
#include "project/option_records.h"
#include "project/project.h"
#include "project/slide_records.h"

#include <array>

// The entries of the slide and movie link target lists (free text is allowed besides them).
inline constexpr std::array<const char*, 4> LinkTargetTable{{"_blank", "_top", "_parent", "_self"}};

// The SWF version list; VersionIndex is a row of it.
inline constexpr std::array<const char*, 3> SwfVersionTable{{"6", "7", "8"}};

// What the slide panel shows for a file kind.
struct TSlideKindVisibility {
    bool FlvGroup = false;  // the "FLV Video Encoding Options" group
    bool PanZoom = false;   // the pan-and-zoom radio and its button

    bool operator==(const TSlideKindVisibility&) const = default;
};

// Images: pan and zoom, no FLV options; SWF: neither; FLV and other videos: FLV options only. A file of
// unknown kind shows neither.
TSlideKindVisibility SlideKindVisibility(TFileKind kind);

// Enabled controls of the slide panel; the panel's values are given as a slide (Effect from the radios).
struct TSlidePanelEnabling {
    bool EffectList = false;
    bool Duration = false;        // label and field
    bool EffectSpeed = false;     // label and field
    bool PanZoomButton = false;
    bool ImageStretchList = false;
    bool PreviewStretchList = false;
    bool PreviewFile = false;     // field and its Browse button
    bool LinkTargetAndType = false;  // target label and list, both link-type radios
    bool LinkAddress = false;

    bool operator==(const TSlidePanelEnabling&) const = default;
};

TSlidePanelEnabling SlidePanelEnabling(const TSlide& panel);

// The album panel's one rule: the stretch list follows its box.
bool AlbumStretchListEnabled(const TAlbum& panel);

// Enabled controls of the options panel.
struct TOptionsPanelEnabling {
    bool Sound = false;       // file, Browse, loop box, loop count, external box: follow the music box
    bool Preloader = false;   // preloader list, colour labels and buttons, external box
    bool LoopCount = false;
    bool MovieLink = false;   // address, target label and list
    bool SolidColor = false;
    bool JpegQuality = false;

    bool operator==(const TOptionsPanelEnabling&) const = default;
};

TOptionsPanelEnabling OptionsPanelEnabling(const TMovieOptions& movie);

// Enabled controls of the publish panel.
struct TPublishPanelEnabling {
    bool GalleryOptions = false;  // subfolder, the two hidden resize boxes, not-process box, URL prefix box
    bool OnlyFilesChoice = false; // the two radios choosing which files to generate
    bool FullUrl = false;         // the URL prefix field

    bool operator==(const TPublishPanelEnabling&) const = default;
};

TPublishPanelEnabling PublishPanelEnabling(const TPublishInput& publish);

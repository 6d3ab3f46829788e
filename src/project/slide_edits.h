// What the album and slide panels do to the project: one edited field stored into every selected slide,
// the album edit, the FLV presets and the two "apply to all" operations. No widgets: a panel describes
// its current state as a TSlide / TAlbum and names the control that changed.
#pragma once

#include "project/project.h"
#include "project/slide_records.h"

#include <vector>

// The field group one slide-panel control writes. Controls that share a group (the three effect radios
// and the effect list, both preview radios and the preview file, a stretch box and its list) write all
// of the group's fields together.
enum class TSlideField {
    ShortDescription,
    LongDescription,
    Effect,           // Effect from the radios and the effect list
    Duration,
    EffectSpeed,
    Preview,          // PreviewMode and PreviewFile
    PreviewScale,     // PreviewScaleEnabled and PreviewScaleMode
    ImageScale,       // ImageScaleEnabled and ImageScaleMode
    FlvSampleRate,
    FlvAudioBitrate,
    FlvChannels,
    FlvVideoBitrate,
    FlvFrameRate,
    FlvPreset,        // Flv.Preset and the four indexes the preset selects
    FlvReencode,
    LinkEnabled,
    LinkTarget,
    LinkType,
    LinkURL,
};

// The three effect radios of the slide panel.
enum class TEffectChoice { NoEffect, Predefined, PanZoom };

// -1 for no effect, 0 for pan and zoom, the effect list's index + 1 for the predefined choice.
int EffectFromChoice(TEffectChoice choice, int effectListIndex);

// The radio a stored Effect ticks: < 0 no effect, 0 pan and zoom, > 0 predefined.
TEffectChoice EffectChoiceOf(int effect);

// The effect list entry to show for effect: Effect - 1 for a predefined effect; otherwise the list keeps
// currentIndex, or shows its first entry when it has none (currentIndex < 0).
int EffectListIndexFor(int effect, int currentIndex);

// The slide the panel shows for a selection: the one selected last; nullptr when the selection does
// not start with a slide.
const TSlideListItem* ShownSlide(const std::vector<TSlideListItem>& selection);

// The album the panel shows and edits: the first selected node when it is an album; nullptr otherwise.
const TSlideListItem* ShownAlbum(const std::vector<TSlideListItem>& selection);

// Copies the fields of field from panel into every selected slide, in selection order. Does nothing when
// the first selected node is not a slide. Returns the slides written.
std::vector<TSlideListItem> StoreSlideEdit(TProject& project, const std::vector<TSlideListItem>& selection,
                                           TSlideField field, const TSlide& panel);

// Sets the preset and the video bitrate, sample rate, audio bitrate and channels rows it selects.
// A preset outside the table leaves the option unchanged.
void ApplyFLVPreset(TFLVOption& option, int preset);

// Copies the six album fields of panel into the shown album (the first selected node when it is an
// album). Returns that album's index, or -1 when nothing was written.
int StoreAlbumEdit(TProject& project, const std::vector<TSlideListItem>& selection, const TAlbum& panel);

// Copies the effect of the source (the first selected node, when it is a slide) to every other slide of
// every album. A predefined effect or no effect gives every slide, whatever its kind, the source's
// Effect, Duration and EffectSpeed; pan and zoom changes image slides only: Effect 0 and their own copy
// of the source's path. Returns the slides changed.
std::vector<TSlideListItem> ApplyEffectToAll(TProject& project, const std::vector<TSlideListItem>& selection);

// Copies the whole FLV option of the source (the first selected node, when it is an FLV or other video
// slide) into every FLV and video slide of every album. Returns the slides changed; none for any other
// source.
std::vector<TSlideListItem> ApplyFLVOptionsToAll(TProject& project, const std::vector<TSlideListItem>& selection);

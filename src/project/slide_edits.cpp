/*
 * Applies edits from the slide and album panels to the project, and copies one slide's effect or
 * video options to the others. A selection is a vector of TSlideListItem rows holding a kind, an
 * album index and a slide index. slideAt turns a row into a slide, or null for album rows and
 * out-of-range indices, so stale rows are skipped. Edit functions return the rows or the album
 * index they changed. The stored effect number is -1 or below for none, 0 for pan-and-zoom, and n
 * above 0 for entry n-1 of the effect list.
 */
#include "project/slide_edits.h"
#include "project/slide_list_ops.h"

#include "base/file_kind.h"
#include "project/defaults.h"
#include "project/option_tables.h"

namespace {

bool isSlide(const TSlideListItem& item)
{
    return item.Kind == TSlideListItem::KindSlide;
}

bool isVideoKind(TFileKind kind)
{
    return kind == fkFLV || kind == fkVideo;
}

// Copies only what one panel control sets; paired values such as preview mode and file move
// together. FlvPreset also copies the four indices, because ApplyFLVPreset changes them along with
// the preset.
void copyField(TSlide& slide, TSlideField field, const TSlide& panel)
{
    switch (field) {
    case TSlideField::ShortDescription: slide.ShortDescription = panel.ShortDescription; break;
    case TSlideField::LongDescription: slide.LongDescription = panel.LongDescription; break;
    case TSlideField::Effect: slide.Effect = panel.Effect; break;
    case TSlideField::Duration: slide.Duration = panel.Duration; break;
    case TSlideField::EffectSpeed: slide.EffectSpeed = panel.EffectSpeed; break;
    case TSlideField::Preview:
        slide.PreviewMode = panel.PreviewMode;
        slide.PreviewFile = panel.PreviewFile;
        break;
    case TSlideField::PreviewScale:
        slide.PreviewScaleEnabled = panel.PreviewScaleEnabled;
        slide.PreviewScaleMode = panel.PreviewScaleMode;
        break;
    case TSlideField::ImageScale:
        slide.ImageScaleEnabled = panel.ImageScaleEnabled;
        slide.ImageScaleMode = panel.ImageScaleMode;
        break;
    case TSlideField::FlvSampleRate: slide.Flv.SampleRateIndex = panel.Flv.SampleRateIndex; break;
    case TSlideField::FlvAudioBitrate: slide.Flv.AudioBitrateIndex = panel.Flv.AudioBitrateIndex; break;
    case TSlideField::FlvChannels: slide.Flv.ChannelsIndex = panel.Flv.ChannelsIndex; break;
    case TSlideField::FlvVideoBitrate: slide.Flv.VideoBitrateIndex = panel.Flv.VideoBitrateIndex; break;
    case TSlideField::FlvFrameRate: slide.Flv.FrameRate = panel.Flv.FrameRate; break;
    case TSlideField::FlvPreset:
        slide.Flv.Preset = panel.Flv.Preset;
        slide.Flv.VideoBitrateIndex = panel.Flv.VideoBitrateIndex;
        slide.Flv.SampleRateIndex = panel.Flv.SampleRateIndex;
        slide.Flv.AudioBitrateIndex = panel.Flv.AudioBitrateIndex;
        slide.Flv.ChannelsIndex = panel.Flv.ChannelsIndex;
        break;
    case TSlideField::FlvReencode: slide.Flv.Reencode = panel.Flv.Reencode; break;
    case TSlideField::LinkEnabled: slide.LinkEnabled = panel.LinkEnabled; break;
    case TSlideField::LinkTarget: slide.LinkTarget = panel.LinkTarget; break;
    case TSlideField::LinkType: slide.LinkType = panel.LinkType; break;
    case TSlideField::LinkURL: slide.LinkURL = panel.LinkURL; break;
    }
}

TSlide* slideAt(TProject& project, const TSlideListItem& item)
{
    // Album rows, and album or slide indices out of range, give null.
    if (!isSlide(item) || item.AlbumIndex < 0 || item.AlbumIndex >= project.albumCount()) return nullptr;
    std::vector<TSlide>& slides = project.album(item.AlbumIndex).Slides;
    if (item.SlideIndex < 0 || item.SlideIndex >= static_cast<int>(slides.size())) return nullptr;
    return &slides[static_cast<size_t>(item.SlideIndex)];
}

// Calls visit(slide, item) for every slide of every album except the one at source.
template <typename Visit>
void forEveryOtherSlide(TProject& project, const TSlideListItem& source, Visit visit)
{
    for (int a = 0; a < project.albumCount(); ++a) {
        std::vector<TSlide>& slides = project.album(a).Slides;
        for (int s = 0; s < static_cast<int>(slides.size()); ++s) {
            const TSlideListItem item{TSlideListItem::KindSlide, a, s};
            // Rows are compared whole, so only the slide at exactly source's album and slide
            // indices is skipped.
            if (item == source) continue;
            visit(slides[static_cast<size_t>(s)], item);
        }
    }
}

} // namespace

int EffectFromChoice(TEffectChoice choice, int effectListIndex)
{
    switch (choice) {
    case TEffectChoice::NoEffect: return -1;
    case TEffectChoice::PanZoom: return 0;
    case TEffectChoice::Predefined: break;
    }
    // List entry 3 is stored as effect 4.
    return effectListIndex + 1;
}

TEffectChoice EffectChoiceOf(int effect)
{
    if (effect < 0) return TEffectChoice::NoEffect;
    if (effect == 0) return TEffectChoice::PanZoom;
    return TEffectChoice::Predefined;
}

int EffectListIndexFor(int effect, int currentIndex)
{
    // Effect 4 gives list index 3. For none or pan-and-zoom, the list keeps its current index, or
    // 0 when nothing is chosen (-1).
    if (effect > 0) return effect - 1;
    return currentIndex < 0 ? 0 : currentIndex;
}

const TSlideListItem* ShownSlide(const std::vector<TSlideListItem>& selection)
{
    // When the first row is a slide, the last row is the one the panel shows.
    if (selection.empty() || !isSlide(selection.front())) return nullptr;
    return &selection.back();
}

const TSlideListItem* ShownAlbum(const std::vector<TSlideListItem>& selection)
{
    // The album panel follows the first row when that row is an album.
    if (selection.empty() || selection.front().Kind != TSlideListItem::KindAlbum) return nullptr;
    return &selection.front();
}

std::vector<TSlideListItem> StoreSlideEdit(TProject& project, const std::vector<TSlideListItem>& selection,
                                           TSlideField field, const TSlide& panel)
{
    std::vector<TSlideListItem> written;
    // A selection whose first row is not a slide writes nothing, even if later rows are slides.
    if (selection.empty() || !isSlide(selection.front())) return written;
    for (const TSlideListItem& item : selection) {
        TSlide* slide = slideAt(project, item);
        if (slide == nullptr) continue;  // a stale row: the list changed under the selection
        copyField(*slide, field, panel);
        written.push_back(item);
    }
    return written;
}

void ApplyFLVPreset(TFLVOption& option, int preset)
{
    // An out-of-range preset leaves every option unchanged, Preset included.
    if (preset < 0 || preset >= static_cast<int>(FLVPresetTable.size())) return;
    const TFLVPresetRow& row = FLVPresetTable[static_cast<size_t>(preset)];
    option.Preset = preset;
    option.VideoBitrateIndex = row.VideoBitrateIndex;
    option.SampleRateIndex = row.SampleRateIndex;
    option.AudioBitrateIndex = row.AudioBitrateIndex;
    option.ChannelsIndex = row.ChannelsIndex;
}

int StoreAlbumEdit(TProject& project, const std::vector<TSlideListItem>& selection, const TAlbum& panel)
{
    const TSlideListItem* shown = ShownAlbum(selection);
    // -1 means no album was written.
    if (shown == nullptr || shown->AlbumIndex < 0 || shown->AlbumIndex >= project.albumCount()) return -1;
    TAlbum& album = project.album(shown->AlbumIndex);
    album.Name = panel.Name;
    album.ShortDescription = panel.ShortDescription;
    album.LongDescription = panel.LongDescription;
    album.ImageFile = panel.ImageFile;
    album.ImageScaleEnabled = panel.ImageScaleEnabled;
    album.ImageScaleMode = panel.ImageScaleMode;
    return shown->AlbumIndex;
}

std::vector<TSlideListItem> ApplyEffectToAll(TProject& project, const std::vector<TSlideListItem>& selection)
{
    std::vector<TSlideListItem> changed;
    if (selection.empty()) return changed;
    // The first selected slide in list order, whatever order the user clicked them in.
    const TSlideListItem source = InListOrder(selection).front();
    const TSlide* found = slideAt(project, source);
    if (found == nullptr) return changed;
    // A copy: the loop below writes into the same albums the source lives in.
    const TSlide from = *found;
    forEveryOtherSlide(project, source, [&](TSlide& slide, const TSlideListItem& item) {
        // Any effect other than pan-and-zoom goes to every other slide, whatever its file kind,
        // with its duration and speed. Pan-and-zoom goes only to image slides, as effect 0 plus a
        // copy of the path; other kinds are left out of the result.
        if (from.Effect != 0) {
            slide.Effect = from.Effect;
            slide.Duration = from.Duration;
            slide.EffectSpeed = from.EffectSpeed;
        } else {
            if (ClassifyFile(slide.File) != fkImage) return;
            slide.Effect = 0;
            CopyPanZoomPath(from.PanZoom, slide.PanZoom);
        }
        changed.push_back(item);
    });
    return changed;
}

std::vector<TSlideListItem> ApplyFLVOptionsToAll(TProject& project, const std::vector<TSlideListItem>& selection)
{
    std::vector<TSlideListItem> changed;
    if (selection.empty()) return changed;
    // The first selected slide in list order, whatever order the user clicked them in.
    const TSlideListItem source = InListOrder(selection).front();
    const TSlide* found = slideAt(project, source);
    // The source must itself be a video or FLV slide; otherwise nothing changes.
    if (found == nullptr || !isVideoKind(ClassifyFile(found->File))) return changed;
    const TFLVOption from = found->Flv;
    forEveryOtherSlide(project, source, [&](TSlide& slide, const TSlideListItem& item) {
        if (!isVideoKind(ClassifyFile(slide.File))) return;
        // The whole option set is copied, Preset and Reencode included.
        slide.Flv = from;
        changed.push_back(item);
    });
    return changed;
}

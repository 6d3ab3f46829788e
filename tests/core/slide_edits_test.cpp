// Storing panel edits into the selected slides and albums, the FLV presets and the two apply-to-all
// operations.
#include "project/defaults.h"
#include "project/slide_edits.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Selection items are {kind, album index, slide index}, and album items use -1 as the slide index.
constexpr int kSlide = TSlideListItem::KindSlide;
constexpr int kAlbum = TSlideListItem::KindAlbum;

// Album 0: photo a.jpg, movie b.swf, video c.flv; album 1: photo d.png, video e.mp4.
TProject makeProject()
{
    // appendSlide(0, ...) comes before any appendAlbum, so it relies on a new project already
    // holding album 0. Later tests expect that album's name to be "Album".
    TProject project(QStringLiteral("/tmp/work"));
    project.appendSlide(0, NewSlide(QStringLiteral("/p/a.jpg"), 400, 300));
    project.appendSlide(0, NewSlide(QStringLiteral("/p/b.swf"), 400, 300));
    project.appendSlide(0, NewSlide(QStringLiteral("/p/c.flv"), 400, 300));
    project.appendAlbum(NewAlbum());
    project.appendSlide(1, NewSlide(QStringLiteral("/p/d.png"), 400, 300));
    project.appendSlide(1, NewSlide(QStringLiteral("/p/e.mp4"), 400, 300));
    return project;
}

const TSlide& slide(const TProject& project, int album, int index)
{
    // at() makes a bad index throw rather than read past the end of the slide list.
    return project.album(album).Slides.at(static_cast<size_t>(index));
}

TEST(EffectChoice, RadiosGiveEffectAndBack)
{
    // Effects are encoded as -1 for none, 0 for pan/zoom, and list entry n + 1 for a predefined
    // effect, so entry 7 gives 8.
    EXPECT_EQ(EffectFromChoice(TEffectChoice::NoEffect, 5), -1);
    EXPECT_EQ(EffectFromChoice(TEffectChoice::PanZoom, 5), 0);
    EXPECT_EQ(EffectFromChoice(TEffectChoice::Predefined, 7), 8);  // "Heart"
    // Going back, any effect of 1 or more counts as predefined; 11 is one example.
    EXPECT_EQ(EffectChoiceOf(-1), TEffectChoice::NoEffect);
    EXPECT_EQ(EffectChoiceOf(0), TEffectChoice::PanZoom);
    EXPECT_EQ(EffectChoiceOf(11), TEffectChoice::Predefined);
    // Without a predefined effect the list keeps its entry, or shows its first one.
    EXPECT_EQ(EffectListIndexFor(3, 9), 2);
    EXPECT_EQ(EffectListIndexFor(-1, 9), 9);
    EXPECT_EQ(EffectListIndexFor(0, -1), 0);
}

// One edited field: what the panel holds, and how to read the field back from a slide.
struct FieldCase {
    const char* name;
    TSlideField field;
    std::function<void(TSlide&)> setPanel;
    std::function<bool(const TSlide& edited, const TSlide& before)> written;
};

class StoreSlideEditTable : public ::testing::TestWithParam<FieldCase> {};

// Three selected slides all get the edited field; everything else of theirs stays, and the unselected
// slides stay as they were.
TEST_P(StoreSlideEditTable, WritesOnlyThatFieldIntoEverySelectedSlide)
{
    const FieldCase& c = GetParam();
    TProject project = makeProject();
    const TProject before = project;
    // The selection is out of order on purpose, and all three items are in album 0.
    const std::vector<TSlideListItem> selection{{kSlide, 0, 2}, {kSlide, 0, 0}, {kSlide, 0, 1}};

    // The panel is a fresh slide with its own file and defaults. Any of its values that leaked
    // into the slides beyond the edited field would break the equality in written().
    TSlide panel = NewSlide(QStringLiteral("/p/panel.jpg"), 400, 300);
    c.setPanel(panel);
    const std::vector<TSlideListItem> written = StoreSlideEdit(project, selection, c.field, panel);

    // The items written are returned in selection order.
    EXPECT_EQ(written, selection);
    for (const TSlideListItem& item : selection) {
        const TSlide& edited = slide(project, 0, item.SlideIndex);
        const TSlide& old = slide(before, 0, item.SlideIndex);
        EXPECT_TRUE(c.written(edited, old)) << "slide " << item.SlideIndex;
    }
    EXPECT_EQ(project.album(1), before.album(1));
}

// Each check copies the old slide and changes only the fields that control owns. Any other
// difference, such as a leaked Duration or File, makes the equality fail.
const FieldCase kFieldCases[] = {
    {"ShortDescription", TSlideField::ShortDescription, [](TSlide& p) { p.ShortDescription = "T"; },
     [](const TSlide& e, const TSlide& b) {
         TSlide x = b;
         x.ShortDescription = "T";
         return e == x;
     }},
    {"LongDescription", TSlideField::LongDescription, [](TSlide& p) { p.LongDescription = "L"; },
     [](const TSlide& e, const TSlide& b) {
         TSlide x = b;
         x.LongDescription = "L";
         return e == x;
     }},
    {"EffectHeart", TSlideField::Effect,
     [](TSlide& p) {
         // Predefined entry 7 is stored as effect 8. The Duration of 99 must not reach the slides.
         p.Effect = EffectFromChoice(TEffectChoice::Predefined, 7);
         p.Duration = 99;  // other panel values are not the effect field's
     },
     [](const TSlide& e, const TSlide& b) {
         TSlide x = b;
         x.Effect = 8;
         return e == x;
     }},
    {"Duration", TSlideField::Duration,
     [](TSlide& p) {
         p.Duration = 17;
         // The Effect of -1 must not be written along with Duration.
         p.Effect = -1;
     },
     [](const TSlide& e, const TSlide& b) {
         TSlide x = b;
         x.Duration = 17;
         return e == x;
     }},
    {"EffectSpeed", TSlideField::EffectSpeed, [](TSlide& p) { p.EffectSpeed = 42; },
     [](const TSlide& e, const TSlide& b) {
         TSlide x = b;
         x.EffectSpeed = 42;
         return e == x;
     }},
    {"Preview", TSlideField::Preview,
     [](TSlide& p) {
         // The Preview control owns two values, the mode and the file, and they are written
         // together.
         p.PreviewMode = 1;
         p.PreviewFile = "/p/pv.jpg";
     },
     [](const TSlide& e, const TSlide& b) {
         TSlide x = b;
         x.PreviewMode = 1;
         x.PreviewFile = "/p/pv.jpg";
         return e == x;
     }},
    {"PreviewScale", TSlideField::PreviewScale,
     [](TSlide& p) {
         p.PreviewScaleEnabled = true;
         p.PreviewScaleMode = 0;
     },
     [](const TSlide& e, const TSlide& b) {
         TSlide x = b;
         x.PreviewScaleEnabled = true;
         x.PreviewScaleMode = 0;
         return e == x;
     }},
    {"ImageScale", TSlideField::ImageScale,
     [](TSlide& p) {
         p.ImageScaleEnabled = true;
         p.ImageScaleMode = 0;
     },
     [](const TSlide& e, const TSlide& b) {
         TSlide x = b;
         x.ImageScaleEnabled = true;
         x.ImageScaleMode = 0;
         return e == x;
     }},
    {"FlvSampleRate", TSlideField::FlvSampleRate,
     [](TSlide& p) {
         // The ChannelsIndex set here must not be written; the sample-rate control owns only
         // SampleRateIndex.
         p.Flv.SampleRateIndex = 2;
         p.Flv.ChannelsIndex = 1;
     },
     [](const TSlide& e, const TSlide& b) {
         TSlide x = b;
         x.Flv.SampleRateIndex = 2;
         return e == x;
     }},
    {"FlvAudioBitrate", TSlideField::FlvAudioBitrate, [](TSlide& p) { p.Flv.AudioBitrateIndex = 17; },
     [](const TSlide& e, const TSlide& b) {
         TSlide x = b;
         x.Flv.AudioBitrateIndex = 17;
         return e == x;
     }},
    {"FlvChannels", TSlideField::FlvChannels, [](TSlide& p) { p.Flv.ChannelsIndex = 1; },
     [](const TSlide& e, const TSlide& b) {
         TSlide x = b;
         x.Flv.ChannelsIndex = 1;
         return e == x;
     }},
    {"FlvVideoBitrate", TSlideField::FlvVideoBitrate, [](TSlide& p) { p.Flv.VideoBitrateIndex = 3; },
     [](const TSlide& e, const TSlide& b) {
         TSlide x = b;
         x.Flv.VideoBitrateIndex = 3;
         return e == x;
     }},
    {"FlvFrameRate", TSlideField::FlvFrameRate, [](TSlide& p) { p.Flv.FrameRate = 12; },
     [](const TSlide& e, const TSlide& b) {
         TSlide x = b;
         x.Flv.FrameRate = 12;
         return e == x;
     }},
    {"FlvPresetVeryHigh", TSlideField::FlvPreset,
     [](TSlide& p) {
         // Preset 4 sets four indexes, to 3, 2, 11 and 1, the same values as the last row of the
         // preset table below. The FrameRate of 5 is not part of the preset field.
         ApplyFLVPreset(p.Flv, 4);
         p.Flv.FrameRate = 5;
     },
     [](const TSlide& e, const TSlide& b) {
         TSlide x = b;
         x.Flv.Preset = 4;
         x.Flv.VideoBitrateIndex = 3;
         x.Flv.SampleRateIndex = 2;
         x.Flv.AudioBitrateIndex = 11;
         x.Flv.ChannelsIndex = 1;
         return e == x;
     }},
    {"FlvReencode", TSlideField::FlvReencode, [](TSlide& p) { p.Flv.Reencode = true; },
     [](const TSlide& e, const TSlide& b) {
         TSlide x = b;
         x.Flv.Reencode = true;
         return e == x;
     }},
    {"LinkEnabled", TSlideField::LinkEnabled,
     [](TSlide& p) {
         // LinkEnabled is written without the URL that the panel also holds.
         p.LinkEnabled = true;
         p.LinkURL = "http://other";
     },
     [](const TSlide& e, const TSlide& b) {
         TSlide x = b;
         x.LinkEnabled = true;
         return e == x;
     }},
    {"LinkTarget", TSlideField::LinkTarget, [](TSlide& p) { p.LinkTarget = "myframe"; },
     [](const TSlide& e, const TSlide& b) {
         TSlide x = b;
         x.LinkTarget = "myframe";
         return e == x;
     }},
    {"LinkType", TSlideField::LinkType, [](TSlide& p) { p.LinkType = 1; },
     [](const TSlide& e, const TSlide& b) {
         TSlide x = b;
         x.LinkType = 1;
         return e == x;
     }},
    {"LinkURL", TSlideField::LinkURL, [](TSlide& p) { p.LinkURL = "http://x.test/a"; },
     [](const TSlide& e, const TSlide& b) {
         TSlide x = b;
         x.LinkURL = "http://x.test/a";
         return e == x;
     }},
};

// Each case's name becomes its test name, so names must stay plain identifiers without spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(EveryControl, StoreSlideEditTable, ::testing::ValuesIn(kFieldCases),
                         [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

TEST(StoreSlideEdit, IgnoredWhenTheSelectionStartsWithAnAlbumOrIsEmpty)
{
    TProject project = makeProject();
    const TProject before = project;
    TSlide panel;
    panel.Duration = 77;
    // A selection that starts with an album, or an empty selection, writes nothing and returns an
    // empty list.
    EXPECT_TRUE(StoreSlideEdit(project, {{kAlbum, 0, -1}}, TSlideField::Duration, panel).empty());
    EXPECT_TRUE(StoreSlideEdit(project, {}, TSlideField::Duration, panel).empty());
    EXPECT_EQ(project.albums(), before.albums());
}

TEST(StoreSlideEdit, SkipsRowsThatNoLongerExist)
{
    TProject project = makeProject();
    TSlide panel;
    panel.Duration = 77;
    // Slide 9 of album 1 and album 5 do not exist and are skipped. Only {1, 1} is written and
    // returned.
    const auto written = StoreSlideEdit(project, {{kSlide, 1, 1}, {kSlide, 1, 9}, {kSlide, 5, 0}},
                                        TSlideField::Duration, panel);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(slide(project, 1, 1).Duration, 77);
}

TEST(ShownItems, SlidePanelShowsTheLastSelectedAlbumPanelTheFirst)
{
    // The slide panel shows the last slide item, {0, 0}, while the album panel below shows the
    // first album item.
    const std::vector<TSlideListItem> slides{{kSlide, 0, 2}, {kSlide, 0, 0}};
    ASSERT_NE(ShownSlide(slides), nullptr);
    EXPECT_EQ(*ShownSlide(slides), (TSlideListItem{kSlide, 0, 0}));
    // Each lookup only considers items of its own kind, so a list of slides has no shown album.
    EXPECT_EQ(ShownAlbum(slides), nullptr);

    const std::vector<TSlideListItem> albums{{kAlbum, 1, -1}, {kAlbum, 0, -1}};
    ASSERT_NE(ShownAlbum(albums), nullptr);
    EXPECT_EQ(ShownAlbum(albums)->AlbumIndex, 1);
    EXPECT_EQ(ShownSlide(albums), nullptr);
    EXPECT_EQ(ShownSlide({}), nullptr);
}

TEST(FLVPreset, EveryRowSelectsItsFourIndexesAndKeepsTheRest)
{
    struct Row {
        int preset, video, sample, audio, channels;
    };
    // Each row reads: preset, then video bitrate, sample rate, audio bitrate and channels indexes.
    const Row rows[] = {{0, 1, 1, 2, 0}, {1, 0, 1, 1, 0}, {2, 1, 1, 2, 0}, {3, 2, 1, 7, 0}, {4, 3, 2, 11, 1}};
    for (const Row& row : rows) {
        TFLVOption option;
        // FrameRate and Reencode are outside the preset and must survive. The VideoBitrateIndex of
        // 9 must be overwritten.
        option.FrameRate = 7;
        option.Reencode = true;
        option.VideoBitrateIndex = 9;
        ApplyFLVPreset(option, row.preset);
        EXPECT_EQ(option.Preset, row.preset);
        EXPECT_EQ(option.VideoBitrateIndex, row.video) << row.preset;
        EXPECT_EQ(option.SampleRateIndex, row.sample) << row.preset;
        EXPECT_EQ(option.AudioBitrateIndex, row.audio) << row.preset;
        EXPECT_EQ(option.ChannelsIndex, row.channels) << row.preset;
        EXPECT_EQ(option.FrameRate, 7);
        EXPECT_TRUE(option.Reencode);
    }
    TFLVOption untouched;
    // Preset 5 has no row, so the option stays equal to a default one, including Preset itself.
    ApplyFLVPreset(untouched, 5);
    EXPECT_EQ(untouched, TFLVOption{});
}

TEST(StoreAlbumEdit, WritesTheSixFieldsOfTheFirstSelectedAlbumOnly)
{
    TProject project = makeProject();
    TAlbum panel;
    panel.Name = "Holiday";
    panel.ShortDescription = "S";
    panel.LongDescription = "L";
    panel.ImageFile = "/p/cover.jpg";
    panel.ImageScaleEnabled = true;
    panel.ImageScaleMode = 0;
    // The panel's extra slide is ignored, and album 1 keeps its two slides.
    panel.Slides.push_back(TSlide{});  // the panel's slides are not an album field

    // Only the first selected album, index 1, is written, and its index is returned. Album 0 keeps
    // its name.
    EXPECT_EQ(StoreAlbumEdit(project, {{kAlbum, 1, -1}, {kAlbum, 0, -1}}, panel), 1);
    const TAlbum& edited = project.album(1);
    EXPECT_EQ(edited.Name, "Holiday");
    EXPECT_EQ(edited.ShortDescription, "S");
    EXPECT_EQ(edited.LongDescription, "L");
    EXPECT_EQ(edited.ImageFile, "/p/cover.jpg");
    EXPECT_TRUE(edited.ImageScaleEnabled);
    EXPECT_EQ(edited.ImageScaleMode, 0);
    EXPECT_EQ(edited.SlideCount(), 2);
    EXPECT_EQ(project.album(0).Name, "Album");

    // A selection that starts with a slide returns -1 and changes nothing.
    EXPECT_EQ(StoreAlbumEdit(project, {{kSlide, 0, 0}}, panel), -1);
    EXPECT_EQ(project.album(0).Name, "Album");
}

TEST(ApplyEffectToAll, PredefinedEffectGoesToEverySlideOfEveryKind)
{
    TProject project = makeProject();
    // The source is a.jpg, and it is edited in place through this reference.
    TSlide& source = project.album(0).Slides[0];
    source.Effect = 2;
    source.Duration = 5;
    source.EffectSpeed = 3;
    // The SWF slide's EffectSpeed of 9 and its saved PanZoom show that a predefined effect
    // overwrites effect, duration and speed but leaves the path alone.
    project.album(0).Slides[1].EffectSpeed = 9;
    const TPanZoomPath swfPath = project.album(0).Slides[1].PanZoom;

    const auto changed = ApplyEffectToAll(project, {{kSlide, 0, 0}});
    // All five slides except the source change, which gives 4.
    EXPECT_EQ(changed.size(), 4u);
    for (int a = 0; a < project.albumCount(); ++a) {
        for (const TSlide& s : project.album(a).Slides) {
            EXPECT_EQ(s.Effect, 2) << s.File.toStdString();
            EXPECT_EQ(s.Duration, 5) << s.File.toStdString();
            EXPECT_EQ(s.EffectSpeed, 3) << s.File.toStdString();
        }
    }
    EXPECT_EQ(project.album(0).Slides[1].PanZoom, swfPath);
}

TEST(ApplyEffectToAll, NoEffectIsCopiedLikeAPredefinedOne)
{
    TProject project = makeProject();
    // e.mp4 becomes the source with no effect and a duration of 12, and both values are copied.
    project.album(1).Slides[1].Effect = -1;
    project.album(1).Slides[1].Duration = 12;
    ApplyEffectToAll(project, {{kSlide, 1, 1}});
    EXPECT_EQ(slide(project, 0, 0).Effect, -1);
    EXPECT_EQ(slide(project, 0, 0).Duration, 12);
}

TEST(ApplyEffectToAll, PanZoomChangesImageSlidesOnlyEachWithItsOwnPath)
{
    TProject project = makeProject();
    TSlide& source = project.album(0).Slides[0];
    // Effect 0 is pan/zoom. The first point's text is changed and a point is appended, so only a
    // full copy of the path will compare equal.
    source.Effect = 0;
    source.Duration = 30;
    source.PanZoom.Points[0].Text = "first";
    source.PanZoom.Points.push_back(source.PanZoom.Points[1]);
    const TProject before = project;

    const auto changed = ApplyEffectToAll(project, {{kSlide, 0, 0}});
    // Only d.png, the other image, changes. The SWF, FLV and MP4 slides are skipped.
    ASSERT_EQ(changed, (std::vector<TSlideListItem>{{kSlide, 1, 0}}));
    TSlide& photo = project.album(1).Slides[0];
    EXPECT_EQ(photo.Effect, 0);
    EXPECT_EQ(photo.PanZoom, source.PanZoom);
    // Pan/zoom copies the path and effect only; the photo keeps its own Duration and EffectSpeed.
    EXPECT_EQ(photo.Duration, before.album(1).Slides[0].Duration);
    EXPECT_EQ(photo.EffectSpeed, before.album(1).Slides[0].EffectSpeed);
    // An independent copy: editing one path leaves the source alone.
    photo.PanZoom.Points[0].Text = "changed";
    EXPECT_EQ(source.PanZoom.Points[0].Text, "first");
    for (int s : {1, 2}) EXPECT_EQ(slide(project, 0, s), slide(before, 0, s));
    EXPECT_EQ(slide(project, 1, 1), slide(before, 1, 1));
}

// The source is the first selected slide in list order, not the one the user clicked first.
TEST(ApplyToAll, CopiesFromTheFirstSelectedSlideInListOrder)
{
    TProject project = makeProject();
    // Selection order is {1, 1} then {0, 0}, but list order puts album 0 first. The source is
    // therefore a.jpg, and its effect 2 reaches e.mp4.
    project.album(0).Slides[0].Effect = 2;
    project.album(1).Slides[1].Effect = 7;
    ApplyEffectToAll(project, {{kSlide, 1, 1}, {kSlide, 0, 0}});
    EXPECT_EQ(slide(project, 1, 1).Effect, 2);

    // In list order c.flv at {0, 2} comes before e.mp4 at {1, 1}, so its FrameRate of 15 is
    // copied.
    project.album(0).Slides[2].Flv.FrameRate = 15;  // the first video in the list
    project.album(1).Slides[1].Flv.FrameRate = 3;
    ApplyFLVOptionsToAll(project, {{kSlide, 1, 1}, {kSlide, 0, 2}});
    EXPECT_EQ(slide(project, 1, 1).Flv.FrameRate, 15);
}

TEST(ApplyEffectToAll, NeedsASlideFirstInTheSelection)
{
    TProject project = makeProject();
    const TProject before = project;
    // A selection that starts with an album, or an empty selection, returns nothing and leaves
    // every album unchanged.
    EXPECT_TRUE(ApplyEffectToAll(project, {{kAlbum, 0, -1}}).empty());
    EXPECT_TRUE(ApplyEffectToAll(project, {}).empty());
    EXPECT_EQ(project.albums(), before.albums());
}

TEST(ApplyFLVOptionsToAll, CopiesAllSevenFieldsIntoEveryVideoSlide)
{
    TProject project = makeProject();
    // Every one of the seven fields is set, so any field left out of the copy would break the
    // equality below.
    TFLVOption custom;
    custom.Preset = 3;
    custom.FrameRate = 15;
    custom.VideoBitrateIndex = 2;
    custom.SampleRateIndex = 0;
    custom.AudioBitrateIndex = 7;
    custom.ChannelsIndex = 1;
    custom.Reencode = true;
    project.album(1).Slides[1].Flv = custom;  // e.mp4
    const TProject before = project;

    const auto changed = ApplyFLVOptionsToAll(project, {{kSlide, 1, 1}});
    // Only c.flv, the other video, changes. The source is not listed, and the image and SWF slides
    // stay as they were.
    EXPECT_EQ(changed, (std::vector<TSlideListItem>{{kSlide, 0, 2}}));
    EXPECT_EQ(slide(project, 0, 2).Flv, custom);
    for (auto [a, s] : {std::pair{0, 0}, {0, 1}, {1, 0}}) EXPECT_EQ(slide(project, a, s), slide(before, a, s));
}

TEST(ApplyFLVOptionsToAll, DoesNothingFromAnImageOrSwfSlide)
{
    // The source is a.jpg (0) or b.swf (1). Neither is a video, so nothing is copied.
    for (int source : {0, 1}) {
        TProject project = makeProject();
        project.album(0).Slides[static_cast<size_t>(source)].Flv.FrameRate = 3;
        const TProject before = project;
        EXPECT_TRUE(ApplyFLVOptionsToAll(project, {{kSlide, 0, source}}).empty());
        EXPECT_EQ(project.albums(), before.albums());
    }
}

} // namespace

// Which panel controls are shown and enabled, by file kind and by the panels' switches.
#include "project/panel_rules.h"
#include "project/slide_edits.h"

#include <gtest/gtest.h>

namespace {

// Classification goes by extension, with case ignored (a.JPG); Flash movies and unknown files get
// neither group.
TEST(SlideKindVisibility, FlvGroupForVideosPanZoomForImages)
{
    struct Case {
        const char* file;
        bool flv;
        bool panZoom;
    };
    const Case cases[] = {
        {"a.JPG", false, true}, {"b.png", false, true}, {"c.swf", false, false},
        {"d.flv", true, false}, {"e.avi", true, false}, {"f.3gp", true, false},
        {"g.txt", false, false},
    };
    for (const Case& c : cases) {
        const TSlideKindVisibility v = SlideKindVisibility(ClassifyFile(QString::fromLatin1(c.file)));
        EXPECT_EQ(v.FlvGroup, c.flv) << c.file;
        EXPECT_EQ(v.PanZoom, c.panZoom) << c.file;
    }
}

TEST(SlidePanelEnabling, EffectControlsFollowTheRadios)
{
    struct Case {
        TEffectChoice choice;
        bool list, duration, speed, panZoom;
    };
    // No effect leaves only the duration enabled; a predefined effect enables the list, duration
    // and speed; pan and zoom turns all three off and enables only its button.
    const Case cases[] = {
        {TEffectChoice::NoEffect, false, true, false, false},
        {TEffectChoice::Predefined, true, true, true, false},
        {TEffectChoice::PanZoom, false, false, false, true},
    };
    for (const Case& c : cases) {
        TSlide panel;
        // Each choice gets the same second argument, so only the radio decides the effect.
        panel.Effect = EffectFromChoice(c.choice, 4);
        const TSlidePanelEnabling e = SlidePanelEnabling(panel);
        EXPECT_EQ(e.EffectList, c.list) << panel.Effect;
        EXPECT_EQ(e.Duration, c.duration) << panel.Effect;
        EXPECT_EQ(e.EffectSpeed, c.speed) << panel.Effect;
        EXPECT_EQ(e.PanZoomButton, c.panZoom) << panel.Effect;
    }
}

TEST(SlidePanelEnabling, StretchPreviewAndLinkControlsFollowTheirSwitches)
{
    TSlide panel;
    // A default panel has every switch off, so every dependent control is disabled.
    TSlidePanelEnabling e = SlidePanelEnabling(panel);
    EXPECT_FALSE(e.ImageStretchList || e.PreviewStretchList || e.PreviewFile || e.LinkTargetAndType ||
                 e.LinkAddress);

    panel.ImageScaleEnabled = true;
    // Preview mode 1 enables the preview file but not its stretch list, which needs
    // PreviewScaleEnabled as well.
    panel.PreviewMode = 1;
    panel.LinkEnabled = true;
    e = SlidePanelEnabling(panel);
    EXPECT_TRUE(e.ImageStretchList);
    EXPECT_FALSE(e.PreviewStretchList);
    EXPECT_TRUE(e.PreviewFile);
    EXPECT_TRUE(e.LinkTargetAndType);
    EXPECT_TRUE(e.LinkAddress);

    panel.LinkType = 1;  // clickTAG: no address of its own
    panel.PreviewScaleEnabled = true;
    e = SlidePanelEnabling(panel);
    EXPECT_TRUE(e.LinkTargetAndType);
    EXPECT_FALSE(e.LinkAddress);
    EXPECT_TRUE(e.PreviewStretchList);

    // With the link off, both link controls are disabled whatever the link type.
    panel.LinkEnabled = false;
    panel.LinkType = 0;
    e = SlidePanelEnabling(panel);
    EXPECT_FALSE(e.LinkTargetAndType || e.LinkAddress);
}

TEST(OptionsPanelEnabling, EachGroupFollowsItsOwnSwitch)
{
    // Default options turn on no group.
    const TOptionsPanelEnabling none = OptionsPanelEnabling(TMovieOptions{});
    EXPECT_EQ(none, TOptionsPanelEnabling{});

    struct Case {
        void (*set)(TMovieOptions&);
        // Pointer to the one flag that the setter above should turn on.
        bool TOptionsPanelEnabling::*flag;
    };
    const Case cases[] = {
        {[](TMovieOptions& m) { m.SoundEnabled = true; }, &TOptionsPanelEnabling::Sound},
        {[](TMovieOptions& m) { m.PreloaderEnabled = true; }, &TOptionsPanelEnabling::Preloader},
        {[](TMovieOptions& m) { m.LoopEnabled = true; }, &TOptionsPanelEnabling::LoopCount},
        {[](TMovieOptions& m) { m.MovieLinkEnabled = true; }, &TOptionsPanelEnabling::MovieLink},
        {[](TMovieOptions& m) { m.BackgroundMode = 1; }, &TOptionsPanelEnabling::SolidColor},
        {[](TMovieOptions& m) { m.JpegQualityEnabled = true; }, &TOptionsPanelEnabling::JpegQuality},
    };
    for (const Case& c : cases) {
        TMovieOptions movie;
        c.set(movie);
        TOptionsPanelEnabling expected;
        // Only this flag is expected true, so each switch is shown to affect its own group and no
        // other.
        expected.*c.flag = true;
        EXPECT_EQ(OptionsPanelEnabling(movie), expected);
    }
    // The sound loop count follows the music box, not the sound loop box.
    TMovieOptions loopOnly;
    loopOnly.SoundLoopEnabled = true;
    EXPECT_FALSE(OptionsPanelEnabling(loopOnly).Sound);
}

TEST(PublishPanelEnabling, GalleryOnlyControlsAndTheNotProcessRadios)
{
    struct Case {
        bool slideshow, notProcess, fullUrl;
        TPublishPanelEnabling expected;
    };
    // A slideshow disables all three controls. Otherwise the first is on, the second follows
    // NotProcessImages and the third follows FullUrlEnabled.
    const Case cases[] = {
        {false, false, false, {true, false, false}},
        {false, true, false, {true, true, false}},
        {false, false, true, {true, false, true}},
        {false, true, true, {true, true, true}},
        {true, true, true, {false, false, false}},
        {true, false, false, {false, false, false}},
    };
    for (const Case& c : cases) {
        TPublishInput input;
        input.Slideshow = c.slideshow;
        input.NotProcessImages = c.notProcess;
        input.FullUrlEnabled = c.fullUrl;
        EXPECT_EQ(PublishPanelEnabling(input), c.expected)
            << c.slideshow << c.notProcess << c.fullUrl;
    }
}

TEST(AlbumPanelEnabling, StretchListFollowsItsBox)
{
    TAlbum album;
    // A default album has the stretch switch off.
    EXPECT_FALSE(AlbumStretchListEnabled(album));
    album.ImageScaleEnabled = true;
    EXPECT_TRUE(AlbumStretchListEnabled(album));
}

} // namespace

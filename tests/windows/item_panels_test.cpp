// The album and slide panels: filling never writes, every edit reaches all selected slides, the
// controls shown and enabled follow the slide's kind and the panel's switches.
#include "editing/item_panels.h"
#include "project/defaults.h"
#include "windows/qt_app.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// Short names for the two item kinds used in selections.
constexpr int kSlide = TSlideListItem::KindSlide;
constexpr int kAlbum = TSlideListItem::KindAlbum;

// Fixture with a project of two albums and item panels on that project. Questions from the panels
// are recorded and answered with answer_, and the image chooser always returns "/p/chosen.png".
class ItemPanelsTest : public ::testing::Test {
protected:
    ItemPanelsTest()
        : project_(QStringLiteral("/tmp/work"))
    {
        windowstest::App();
        // Album 0: a.jpg, b.swf, c.flv, d.jpg; album 1: e.avi.
        for (const char* file : {"/p/a.jpg", "/p/b.swf", "/p/c.flv", "/p/d.jpg"})
            project_.appendSlide(0, NewSlide(QString::fromLatin1(file), 400, 300));
        project_.appendAlbum(NewAlbum());
        project_.appendSlide(1, NewSlide(QStringLiteral("/p/e.avi"), 400, 300));
        // panels_ is declared after project_, so it is destroyed first.
        panels_ = std::make_unique<TItemPanels>(project_);
        // Every question text is kept in questions_, and answer_ decides it, so a test can refuse
        // or accept.
        panels_->askQuestion = [this](const QString& text) {
            questions_ << text;
            return answer_;
        };
        panels_->chooseImageFile = [](const QString&) { return QStringLiteral("/p/chosen.png"); };
    }

    // Finds a widget by object name at any depth below the panels; a missing name is reported as a
    // test failure.
    template <typename Widget>
    Widget* child(const char* name)
    {
        auto* widget = panels_->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Records every itemEdited signal as (album, slide).
    std::vector<std::pair<int, int>>& recordEdits()
    {
        // The connection is made only when asked, so edits made while the test prepares are not
        // recorded. The returned reference points at the member, so it keeps showing edits
        // recorded later.
        QObject::connect(panels_.get(), &TItemPanels::itemEdited,
                         [this](int album, int slide) { edits_.emplace_back(album, slide); });
        return edits_;
    }

    // at() throws on an index out of range instead of reading past the slides.
    const TSlide& slide(int album, int index) const { return project_.album(album).Slides.at(size_t(index)); }

    TProject project_;
    std::unique_ptr<TItemPanels> panels_;
    QStringList questions_;
    // Yes unless a test sets another answer.
    TAnswer answer_ = TAnswer::Yes;
    std::vector<std::pair<int, int>> edits_;
};

TEST_F(ItemPanelsTest, ChangingTheDurationEditsEverySelectedSlideAndNothingElse)
{
    // d.jpg gets "No effect" so the test can see that editing the duration leaves the effect
    // alone.
    project_.album(0).Slides[3].Effect = -1;
    const TProject before = project_;
    panels_->showItems({{kSlide, 0, 0}, {kSlide, 0, 3}});
    ASSERT_TRUE(panels_->showsSlidePanel());
    const auto& edited = recordEdits();

    // Setting the value emits the field's change signal, which is what the panels react to.
    child<QSpinBox>("EditDuration")->setValue(9);

    EXPECT_EQ(slide(0, 0).Duration, 9);
    EXPECT_EQ(slide(0, 3).Duration, 9);
    EXPECT_EQ(slide(0, 0).Effect, before.album(0).Slides[0].Effect);
    EXPECT_EQ(slide(0, 3).Effect, -1);  // the panel showed d.jpg's "No effect" but the effect was not edited
    EXPECT_EQ(slide(0, 1), before.album(0).Slides[1]);
    // Edits arrive in selection order, one for each selected slide.
    EXPECT_EQ(edited, (std::vector<std::pair<int, int>>{{0, 0}, {0, 3}}));
}

TEST_F(ItemPanelsTest, FillingDoesNotWriteEvenWhenAFieldClampsItsValue)
{
    TSlide& odd = project_.album(0).Slides[2];
    // A stored value outside a field's range: the field clamps what it shows, and that clamped
    // value must not be written back.
    odd.Duration = 500;  // outside the field's 0..100
    odd.Flv.FrameRate = 60;
    odd.Effect = 8;
    odd.Flv.Preset = 4;  // the preset list must not push its rows over the stored ones
    odd.Flv.AudioBitrateIndex = 0;
    const TProject before = project_;
    const auto& edited = recordEdits();

    // The sequence covers a selection of two, a SWF slide, the album panel and a return to the odd
    // slide, and none of these may write or report an edit.
    panels_->showItems({{kSlide, 0, 0}, {kSlide, 0, 2}});
    panels_->showItems({{kSlide, 0, 1}});
    panels_->showItems({{kAlbum, 1, -1}});
    panels_->showItems({{kSlide, 0, 2}});

    EXPECT_EQ(project_.albums(), before.albums());
    EXPECT_TRUE(edited.empty());
    EXPECT_EQ(child<QComboBox>("CmbFLVBitrate")->currentIndex(), 0);
    // The effect list shows stored effect n at row n - 1, so effect 8 is row 7.
    EXPECT_EQ(child<QComboBox>("CmbEffect")->currentIndex(), 7);
}

TEST_F(ItemPanelsTest, TheSlideSelectedLastIsShown)
{
    project_.album(0).Slides[3].ShortDescription = "last";
    panels_->showItems({{kSlide, 0, 0}, {kSlide, 0, 3}});
    EXPECT_EQ(child<QLineEdit>("EditShortDescription")->text(), "last");
}

// The slide's kind decides whether the FLV group and the pan and zoom controls are shown.
TEST_F(ItemPanelsTest, VisibilityFollowsTheSlidesKind)
{
    struct Case {
        TSlideListItem item;
        bool flv, panZoom;
    };
    const Case cases[] = {
        {{kSlide, 0, 0}, false, true},   // image
        {{kSlide, 0, 1}, false, false},  // SWF
        {{kSlide, 0, 2}, true, false},   // FLV
        {{kSlide, 1, 0}, true, false},   // other video
    };
    for (const Case& c : cases) {
        panels_->showItems({c.item});
        // isHidden is used because the panels are never shown as a window, and isVisible would be
        // false for every child.
        EXPECT_EQ(!child<QGroupBox>("GrpFLV")->isHidden(), c.flv) << c.item.SlideIndex;
        EXPECT_EQ(!child<QRadioButton>("RdoEffectPanZoom")->isHidden(), c.panZoom) << c.item.SlideIndex;
        EXPECT_EQ(!child<QPushButton>("BtnPanZoom")->isHidden(), c.panZoom) << c.item.SlideIndex;
    }
}

TEST_F(ItemPanelsTest, PredefinedRadioStoresTheListEntryOnEverySelectedSlide)
{
    project_.album(0).Slides[0].Effect = -1;
    project_.album(0).Slides[3].Effect = 0;
    // Selected as d.jpg then a.jpg, so a.jpg, selected last, is shown with its "No effect" radio
    // checked.
    panels_->showItems({{kSlide, 0, 3}, {kSlide, 0, 0}});  // a.jpg shown: "No effect"
    // While "No effect" is chosen, picking a row in the list stores nothing.
    child<QComboBox>("CmbEffect")->setCurrentIndex(7);      // "Heart", disabled but kept
    EXPECT_EQ(slide(0, 0).Effect, -1);
    EXPECT_FALSE(child<QComboBox>("CmbEffect")->isEnabled());

    // Clicking the radio stores the list's row plus one, 7 + 1 = 8, on both selected slides.
    child<QRadioButton>("RdoEffectPredefined")->click();
    EXPECT_EQ(slide(0, 0).Effect, 8);
    EXPECT_EQ(slide(0, 3).Effect, 8);
    EXPECT_TRUE(child<QComboBox>("CmbEffect")->isEnabled());
    EXPECT_TRUE(child<QSpinBox>("EditEffectSpeed")->isEnabled());

    // Pan and zoom is stored as effect 0 and disables the duration field.
    child<QRadioButton>("RdoEffectPanZoom")->click();
    EXPECT_EQ(slide(0, 0).Effect, 0);
    EXPECT_FALSE(child<QSpinBox>("EditDuration")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("BtnPanZoom")->isEnabled());
}

TEST_F(ItemPanelsTest, PresetSetsTheFourListsAndStoresThemOnEverySelectedVideo)
{
    panels_->showItems({{kSlide, 0, 2}, {kSlide, 1, 0}});
    // One preset sets the video bitrate, sample rate, audio bitrate and channel lists together.
    child<QComboBox>("CmbFLVPreset")->setCurrentIndex(4);  // "Very High Quality"
    for (const TSlide* s : {&slide(0, 2), &slide(1, 0)}) {
        EXPECT_EQ(s->Flv.Preset, 4);
        EXPECT_EQ(s->Flv.VideoBitrateIndex, 3);
        EXPECT_EQ(s->Flv.SampleRateIndex, 2);
        EXPECT_EQ(s->Flv.AudioBitrateIndex, 11);
        EXPECT_EQ(s->Flv.ChannelsIndex, 1);
    }
    EXPECT_EQ(child<QComboBox>("CmbFLVVideoBitrate")->currentIndex(), 3);
    EXPECT_EQ(child<QComboBox>("CmbFLVChannels")->currentIndex(), 1);
}

TEST_F(ItemPanelsTest, LinkAndPreviewControlsAreEnabledByTheirSwitches)
{
    panels_->showItems({{kSlide, 0, 0}});
    auto* address = child<QLineEdit>("EditURLOnClick");
    auto* target = child<QComboBox>("CmbURLTargetOnClick");
    EXPECT_FALSE(address->isEnabled());
    EXPECT_FALSE(target->isEnabled());
    child<QCheckBox>("ChkURLOnClick")->click();
    EXPECT_TRUE(slide(0, 0).LinkEnabled);
    EXPECT_TRUE(address->isEnabled());
    EXPECT_TRUE(target->isEnabled());
    // The clickTAG link type is stored as 1 and needs no address, so the address field is disabled
    // again.
    child<QRadioButton>("RdoClickTAGOnClick")->click();
    EXPECT_EQ(slide(0, 0).LinkType, 1);
    EXPECT_FALSE(address->isEnabled());
    // Typing into the editable target list stores the text at once.
    target->setEditText(QStringLiteral("_top"));
    EXPECT_EQ(slide(0, 0).LinkTarget, "_top");

    auto* browse = child<QPushButton>("BtnBrowsePreview");
    EXPECT_FALSE(browse->isEnabled());
    child<QRadioButton>("RdoSpecifyPreview")->click();
    EXPECT_TRUE(browse->isEnabled());
    browse->click();
    EXPECT_EQ(slide(0, 0).PreviewMode, 1);
    EXPECT_EQ(slide(0, 0).PreviewFile, "/p/chosen.png");
}

TEST_F(ItemPanelsTest, ApplyEffectToAllAsksAndGoesOnOnlyWithYes)
{
    TSlide& source = project_.album(0).Slides[0];
    source.Effect = 2;
    source.Duration = 5;
    source.EffectSpeed = 3;
    project_.album(1).Slides[0].Duration = 11;
    panels_->showItems({{kSlide, 0, 0}});

    // No and Cancel both leave the other album untouched.
    for (TAnswer refuse : {TAnswer::No, TAnswer::Cancel}) {
        answer_ = refuse;
        child<QPushButton>("BtnApplyEffectToAll")->click();
        EXPECT_EQ(slide(1, 0).Duration, 11);
    }
    answer_ = TAnswer::Yes;
    // Edits are recorded only from here, so only the accepted run is counted.
    const auto& edited = recordEdits();
    child<QPushButton>("BtnApplyEffectToAll")->click();
    // Two refusals and one Yes make three questions.
    EXPECT_EQ(questions_.size(), 3);
    EXPECT_EQ(slide(1, 0).Duration, 5);
    EXPECT_EQ(slide(0, 1).Effect, 2);  // the SWF slide too
    EXPECT_EQ(edited.size(), 4u);
}

// The options edited on the video in album 1 are copied to the FLV slide, while the picture keeps
// default options.
TEST_F(ItemPanelsTest, ApplyFLVOptionsToAllFromAVideoSlide)
{
    panels_->showItems({{kSlide, 1, 0}});
    child<QSpinBox>("EditFLVFramerate")->setValue(12);
    child<QCheckBox>("ChkReencodeFLV")->click();
    child<QPushButton>("BtnApplyFLVOptionsToAll")->click();
    EXPECT_EQ(slide(0, 2).Flv, slide(1, 0).Flv);
    EXPECT_EQ(slide(0, 2).Flv.FrameRate, 12);
    EXPECT_EQ(slide(0, 0).Flv, TFLVOption{});
}

TEST_F(ItemPanelsTest, EditingTheAlbumNameStoresItAtOnce)
{
    // The album panel shows the name "Album" that NewAlbum gives.
    panels_->showItems({{kAlbum, 1, -1}});
    ASSERT_TRUE(panels_->showsAlbumPanel());
    EXPECT_EQ(child<QLineEdit>("EditAlbumName")->text(), "Album");
    const auto& edited = recordEdits();

    child<QLineEdit>("EditAlbumName")->setText(QStringLiteral("Holiday"));
    EXPECT_EQ(project_.album(1).Name, "Holiday");
    EXPECT_EQ(project_.album(0).Name, "Album");
    EXPECT_EQ(edited, (std::vector<std::pair<int, int>>{{1, -1}}));

    auto* stretchList = child<QComboBox>("CmbAlbumPreviewStretch");
    EXPECT_FALSE(stretchList->isEnabled());
    child<QCheckBox>("ChkAlbumPreviewStretch")->click();
    EXPECT_TRUE(stretchList->isEnabled());
    EXPECT_TRUE(project_.album(1).ImageScaleEnabled);
    child<QPushButton>("BtnAlbumBrowsePreview")->click();
    EXPECT_EQ(project_.album(1).ImageFile, "/p/chosen.png");
}

TEST_F(ItemPanelsTest, EmptySelectionShowsNeitherPanelAndStoresNothing)
{
    panels_->showItems({{kSlide, 0, 0}});
    // Reloading after showItems leaves no panel shown.
    panels_->reloadFromProject();
    EXPECT_FALSE(panels_->showsSlidePanel());
    EXPECT_FALSE(panels_->showsAlbumPanel());
    const TProject before = project_;
    // With no selection a field edit has no slide to reach, so the project stays unchanged.
    child<QSpinBox>("EditDuration")->setValue(42);
    EXPECT_EQ(project_.albums(), before.albums());
}

TEST_F(ItemPanelsTest, LanguageSwitchChangesCaptions)
{
    // The label's caption gets a colon after the translated "Speed".
    panels_->applyLanguage(TLanguage::fromBytes("[INTERFACE]\nNo effect=Kein Effekt\nSpeed=Tempo\n"));
    EXPECT_EQ(child<QRadioButton>("RdoNoEffect")->text(), "Kein Effekt");
    EXPECT_EQ(child<QLabel>("LblEffectSpeed")->text(), "Tempo:");
}

} // namespace

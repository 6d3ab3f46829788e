// The options panel: movie options written into the project, the switches enabling their fields, the
// sound browse and the colour button through their seams, the style box slot.
#include "app/options_panel.h"
#include "windows/qt_app.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// Tests the options panel by finding its child widgets by object name, driving them, and checking
// the TProject it was given. The checks cover each switch enabling its fields and edits landing in
// project_.movie. They also cover reloadFromProject clamping out-of-range values and writing them
// back, and the preloader signal. File and colour choices go through replaceable function members
// instead of dialogs, and setStyleBox swaps the widget in the style slot. project_ is declared
// before panel_, so the project is built first and destroyed after the panel.
class OptionsPanelTest : public ::testing::Test {
protected:
    OptionsPanelTest()
        : project_(QStringLiteral("/tmp/work"))
    {
        windowstest::App();
        panel_ = std::make_unique<TOptionsPanel>(project_);
    }

    template <typename Widget>
    Widget* child(const char* name)
    {
        auto* widget = panel_->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    TProject project_;
    std::unique_ptr<TOptionsPanel> panel_;
};

TEST_F(OptionsPanelTest, EachSwitchEnablesItsFields)
{
    struct Case {
        const char* box;
        std::vector<const char*> fields;
    };
    const Case cases[] = {
        {"ChkSound", {"EditSoundFile", "BtnBrowseSound", "ChkSoundLoop", "EditSoundLoopCount", "ChkSoundExternal"}},
        {"ChkPreloader", {"ChkPLExternal"}},
        {"ChkLoop", {"EditLoopCount"}},
        {"ChkMovieLink", {"EditMovieLink", "LblMovieLinkTarget", "CmbMovieLinkTarget"}},
        {"ChkJpegQuality", {"EditJpegQuality"}},
    };
    for (const Case& c : cases) {
        // Each field starts disabled and must be enabled by one click on its box.
        for (const char* field : c.fields) EXPECT_FALSE(child<QWidget>(field)->isEnabled()) << field;
        child<QCheckBox>(c.box)->click();
        for (const char* field : c.fields) EXPECT_TRUE(child<QWidget>(field)->isEnabled()) << field;
    }
    EXPECT_FALSE(child<QPushButton>("BtnSolidColor")->isEnabled());
    child<QRadioButton>("RdoSolidColor")->click();
    EXPECT_TRUE(child<QPushButton>("BtnSolidColor")->isEnabled());
    // Choosing the solid colour option also records background mode 1.
    EXPECT_EQ(project_.movie.BackgroundMode, 1);
}

TEST_F(OptionsPanelTest, SoundLoopCountFollowsTheMusicBoxNotTheLoopBox)
{
    child<QCheckBox>("ChkSound")->click();
    // The loop count spin box is enabled by the music box alone, even while the loop box stays
    // unchecked.
    EXPECT_FALSE(child<QCheckBox>("ChkSoundLoop")->isChecked());
    EXPECT_TRUE(child<QSpinBox>("EditSoundLoopCount")->isEnabled());
}

TEST_F(OptionsPanelTest, EditsReachTheProjectAndReloadClampsToTheFieldRanges)
{
    child<QSpinBox>("EditWidth")->setValue(640);
    child<QComboBox>("CmbVersion")->setCurrentIndex(0);
    child<QComboBox>("CmbMovieLinkTarget")->setEditText(QStringLiteral("_parent"));
    EXPECT_EQ(project_.movie.Width, 640);
    EXPECT_EQ(project_.movie.VersionIndex, 0);
    EXPECT_EQ(project_.movie.MovieLinkTarget, "_parent");

    project_.movie.Height = 20000;
    project_.movie.LoopCount = 0;
    project_.movie.PreloaderEnabled = true;
    std::vector<bool> preloader;
    QObject::connect(panel_.get(), &TOptionsPanel::preloaderSwitched, [&](bool on) { preloader.push_back(on); });
    panel_->reloadFromProject();
    // A height of 20000 is clamped to the field's 10000 and written back to the project. A loop
    // count of 0 is raised to 1, and width is left as typed.
    EXPECT_EQ(child<QSpinBox>("EditHeight")->value(), 10000);
    EXPECT_EQ(project_.movie.Height, 10000);
    EXPECT_EQ(project_.movie.LoopCount, 1);
    EXPECT_EQ(project_.movie.Width, 640);
    // Reloading reports the preloader state exactly once.
    EXPECT_EQ(preloader, std::vector<bool>{true});
    EXPECT_TRUE(child<QCheckBox>("ChkPLExternal")->isEnabled());
}

TEST_F(OptionsPanelTest, SoundBrowseAndColourGoThroughTheirSeams)
{
    panel_->chooseSoundFile = [](const QString&) { return QStringLiteral("/m/song.mp3"); };
    // These members stand where dialogs would open, so clicks return fixed answers.
    panel_->chooseColor = [](TColor) -> std::optional<TColor> { return TColor{0x0000FF}; };
    child<QCheckBox>("ChkSound")->click();
    child<QPushButton>("BtnBrowseSound")->click();
    EXPECT_EQ(project_.movie.SoundFile, "/m/song.mp3");
    EXPECT_EQ(child<QLineEdit>("EditSoundFile")->text(), "/m/song.mp3");

    child<QRadioButton>("RdoSolidColor")->click();
    child<QPushButton>("BtnSolidColor")->click();
    EXPECT_EQ(project_.movie.BackgroundColor, 0x0000FFu);

    // An empty answer is treated as cancelling and keeps the file chosen before.
    panel_->chooseSoundFile = [](const QString&) { return QString(); };  // cancelled
    child<QPushButton>("BtnBrowseSound")->click();
    EXPECT_EQ(project_.movie.SoundFile, "/m/song.mp3");
}

TEST_F(OptionsPanelTest, StyleBoxTakesItsPlaceAndAReplacedOneGoes)
{
    QPointer<QLabel> first = new QLabel(QStringLiteral("style box"));
    panel_->setStyleBox(first);
    EXPECT_EQ(first->parentWidget(), child<QWidget>("StyleSlot"));
    auto* second = new QLabel(QStringLiteral("another"));
    panel_->setStyleBox(second);
    // The replaced box is deleted through deferred deletion, so posted deletes must be flushed
    // before the QPointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(second->parentWidget(), child<QWidget>("StyleSlot"));
}

} // namespace

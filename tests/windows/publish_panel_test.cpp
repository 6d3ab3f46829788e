// The publish panel: fields written into the project, the gallery-only options, the two file choices
// under the not-process box, the folder browse and the Publish button.
#include "publish/ui/publish_panel.h"
#include "windows/qt_app.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Each test gets a project rooted at /tmp/work and a panel bound to it, so it can read back the
// project fields the panel writes.
class PublishPanelTest : public ::testing::Test {
protected:
    PublishPanelTest()
        : project_(QStringLiteral("/tmp/work"))
    {
        // The application is made in the body before the panel, which is why the panel is a
        // pointer created here rather than a member built in the initialiser list.
        windowstest::App();
        panel_ = std::make_unique<TPublishPanel>(project_);
    }

    template <typename Widget>
    Widget* child(const char* name)
    {
        auto* widget = panel_->findChild<Widget*>(QString::fromLatin1(name));
        // EXPECT_NE is used because gtest's ASSERT macros only work in functions returning void;
        // streaming the name makes the failure say which widget was not found.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    TProject project_;
    std::unique_ptr<TPublishPanel> panel_;
};

TEST_F(PublishPanelTest, ShowsTheProjectsPublishInput)
{
    // Both defaults come from the project folder: the output folder is the project path plus
    // "output/", and the output name is "slide.swf".
    EXPECT_EQ(child<QLineEdit>("EditOutputFolder")->text(), "/tmp/work/output/");
    EXPECT_EQ(child<QLineEdit>("EditOutputName")->text(), "slide.swf");
    EXPECT_TRUE(child<QRadioButton>("RdoGallery")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("RdoOnlyFlashXMLFile")->isChecked());
    // These two boxes are hidden, not merely disabled, in the default layout.
    EXPECT_TRUE(child<QCheckBox>("ChkNotResize")->isHidden());
    EXPECT_TRUE(child<QCheckBox>("ChkNotResizeVideo")->isHidden());
}

TEST_F(PublishPanelTest, TheWebPlayerBoxIsOnByDefaultInBothModesAndFollowsTheProject)
{
    auto* box = child<QCheckBox>("ChkWebPlayer");
    EXPECT_EQ(box->text(), "Play in today's browsers (Ruffle)");
    EXPECT_TRUE(box->isChecked());
    // The click writes straight into project_.publish, with no separate apply step.
    box->click();
    EXPECT_FALSE(project_.publish.WebPlayer);
    child<QRadioButton>("RdoSlideshow")->click();
    EXPECT_TRUE(box->isEnabled()) << "the page of either mode needs it";
    project_.publish.WebPlayer = true;
    // reloadFromProject copies the project's values back into the widgets, which is how a change
    // made outside the panel reaches the screen.
    panel_->reloadFromProject();
    EXPECT_TRUE(box->isChecked());
}

TEST_F(PublishPanelTest, NotProcessBoxEnablesTheTwoFileChoices)
{
    auto* xml = child<QRadioButton>("RdoOnlyFlashXMLFile");
    auto* swf = child<QRadioButton>("RdoOnlyFlashFile");
    // Both file choices start disabled because NotProcessImages is off by default.
    EXPECT_FALSE(xml->isEnabled());
    EXPECT_FALSE(swf->isEnabled());
    child<QCheckBox>("ChkNotProcessImage")->click();
    EXPECT_TRUE(project_.publish.NotProcessImages);
    EXPECT_TRUE(xml->isEnabled());
    EXPECT_TRUE(swf->isEnabled());
    // Choosing the SWF radio sets OnlyFlashFile and clears OnlyFlashAndXml, so the two flags
    // behave as one exclusive choice.
    swf->click();
    EXPECT_TRUE(project_.publish.OnlyFlashFile);
    EXPECT_FALSE(project_.publish.OnlyFlashAndXml);
}

TEST_F(PublishPanelTest, GalleryOnlyFieldsAreDisabledInSlideshowMode)
{
    // Both boxes that enable other widgets are ticked first, so every gallery-only widget starts
    // enabled and the mode switch alone decides the later checks.
    child<QCheckBox>("ChkNotProcessImage")->click();
    child<QCheckBox>("ChkFullUrl")->click();
    const char* galleryOnly[] = {"EditSubfolder", "ChkFullUrl", "EditFullUrl", "ChkNotProcessImage", "ChkNotResize",
                                 "ChkNotResizeVideo", "RdoOnlyFlashXMLFile", "RdoOnlyFlashFile"};
    for (const char* name : galleryOnly) EXPECT_TRUE(child<QWidget>(name)->isEnabled()) << name;

    // Slideshow mode disables all of them, and switching back to Gallery re-enables all of them,
    // keeping the states the two boxes set.
    child<QRadioButton>("RdoSlideshow")->click();
    EXPECT_TRUE(project_.publish.Slideshow);
    for (const char* name : galleryOnly) EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;

    child<QRadioButton>("RdoGallery")->click();
    EXPECT_FALSE(project_.publish.Slideshow);
    for (const char* name : galleryOnly) EXPECT_TRUE(child<QWidget>(name)->isEnabled()) << name;
}

TEST_F(PublishPanelTest, UrlPrefixFieldFollowsItsBox)
{
    auto* prefix = child<QLineEdit>("EditFullUrl");
    // The prefix field is disabled until ChkFullUrl is ticked, and each edit is copied into
    // FullUrl.
    EXPECT_FALSE(prefix->isEnabled());
    child<QCheckBox>("ChkFullUrl")->click();
    EXPECT_TRUE(prefix->isEnabled());
    prefix->setText(QStringLiteral("http://site.test"));
    EXPECT_EQ(project_.publish.FullUrl, "http://site.test");
}

TEST_F(PublishPanelTest, BrowseFolderPutsTheChoiceIntoTheField)
{
    QString title;
    // chooseFolder is the function the Browse button calls with a dialog title and a second
    // string; whatever it returns becomes OutputFolder.
    panel_->chooseFolder = [&title](const QString& dialogTitle, const QString&) {
        title = dialogTitle;
        return QStringLiteral("/out/here");
    };
    child<QPushButton>("BtnBrowseFolder")->click();
    EXPECT_EQ(title, "Select output folder:");
    EXPECT_EQ(project_.publish.OutputFolder, "/out/here");
}

TEST_F(PublishPanelTest, PublishButtonAsksForARun)
{
    int requests = 0;
    QObject::connect(panel_.get(), &TPublishPanel::publishRequested, [&requests] { ++requests; });
    child<QPushButton>("BtnPublish")->click();
    // A single click must emit publishRequested exactly once.
    EXPECT_EQ(requests, 1);
}

TEST_F(PublishPanelTest, ReloadShowsALoadedProject)
{
    // The project is changed directly, so only reloadFromProject can bring the radio, the name
    // field and the enabling rules up to date; EditSubfolder ends up disabled because Slideshow is
    // on.
    project_.publish.Slideshow = true;
    project_.publish.OutputName = QStringLiteral("show.swf");
    panel_->reloadFromProject();
    EXPECT_TRUE(child<QRadioButton>("RdoSlideshow")->isChecked());
    EXPECT_EQ(child<QLineEdit>("EditOutputName")->text(), "show.swf");
    EXPECT_FALSE(child<QLineEdit>("EditSubfolder")->isEnabled());
}

} // namespace

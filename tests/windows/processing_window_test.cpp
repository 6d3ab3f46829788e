// The progress window: its fixed look, which labels a run shows when, the language of its caption, and
// the slide list's use of it as a plain progress sink.
#include "i18n/language.h"
#include "publish/ui/processing_window.h"
#include "windows/qt_app.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Members are initialised in declaration order, so app_ must stay above window for the application
// to exist before the widget is built.
class ProcessingWindow : public ::testing::Test {
protected:
    // The application must exist before the window member is made.
    ProcessingWindow() : app_(windowstest::App()) {}
    // Searches all descendants by object name and returns null if none matches; the tests depend
    // on the window naming its labels LblProcessing, LblNumber and LblPercent.
    QLabel* label(const char* name) { return window.findChild<QLabel*>(QString::fromLatin1(name)); }

    QApplication& app_;
    TFormProcessing window;
};

// Checked right after construction, before any Start, so these are the window's resting look and
// its hidden state.
TEST_F(ProcessingWindow, IsAPaleYellowToolWindowOnTopOfTheFixedSize)
{
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(window.size(), QSize(395, 75));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(255, 255, 128));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ProcessingWindow, ARunShowsItsStepsAndEndsWithFreshLabels)
{
    // Start shows the window with the default caption in both the title and the main label, while
    // the counter and percent labels stay hidden until a report needs them.
    window.Start();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Processing ......");
    EXPECT_EQ(label("LblProcessing")->text(), "Processing ......");
    EXPECT_FALSE(label("LblNumber")->isVisible());
    EXPECT_FALSE(label("LblPercent")->isVisible());

    // Each report reveals its own label: a counter text shows LblNumber, and a percent of 42 shows
    // LblPercent as "42%".
    window.Counter("File: 1/3,   Album: 1/2");
    window.Progress("Converting clip.flv", 42);
    EXPECT_TRUE(label("LblNumber")->isVisible());
    EXPECT_EQ(label("LblNumber")->text(), "File: 1/3,   Album: 1/2");
    EXPECT_EQ(label("LblProcessing")->text(), "Converting clip.flv");
    EXPECT_TRUE(label("LblPercent")->isVisible());
    EXPECT_EQ(label("LblPercent")->text(), "42%");

    // A percent of -1 hides the percent label and an empty counter hides the counter label, so
    // visibility is decided on every report rather than kept from the last one.
    window.Progress("Converting clip.flv", -1);
    window.Counter(QString());
    EXPECT_FALSE(label("LblPercent")->isVisible());
    EXPECT_FALSE(label("LblNumber")->isVisible());

    window.Progress("Creating slide.swf", -1);
    // Finish hides the window and resets the labels to their Start state, so the next run begins
    // with the default caption and no counter text.
    window.Finish();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(label("LblProcessing")->text(), "Processing ......");
    EXPECT_TRUE(label("LblNumber")->text().isEmpty());
}

TEST_F(ProcessingWindow, CaptionComesFromTheLanguageWithItsSuffix)
{
    // The language is applied before Start, so Start already uses the translated word and keeps
    // the " ......" suffix after it.
    window.applyLanguage(TLanguage::fromBytes("[INTERFACE]\nProcessing=Verarbeitung\n"));
    window.Start();
    EXPECT_EQ(window.windowTitle(), "Verarbeitung ......");
    EXPECT_EQ(label("LblProcessing")->text(), "Verarbeitung ......");
    window.Finish();
}

TEST_F(ProcessingWindow, WorkWithoutStartIsShownFromItsFirstReportUntilFinish)
{
    // Used through the TProgressSink base, the way the slide list uses it: the first Progress with
    // no Start shows the window, and each later Progress only changes the text.
    TProgressSink& sink = window;
    sink.Progress("Loading a.jpg", -1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(label("LblProcessing")->text(), "Loading a.jpg");
    EXPECT_FALSE(label("LblPercent")->isVisible());
    sink.Progress("Loading b.jpg", -1);
    EXPECT_EQ(label("LblProcessing")->text(), "Loading b.jpg");
    sink.Finish();
    EXPECT_FALSE(window.isVisible());
}

// With an owner, Start places the window over the owner's frame centre; the 20 pixels of slack
// allow for frame decorations.
TEST_F(ProcessingWindow, IsCentredOnItsOwner)
{
    QWidget owner;
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    TFormProcessing owned(&owner);
    owned.Start();
    const QPoint centre = owned.frameGeometry().center();
    EXPECT_NEAR(centre.x(), owner.frameGeometry().center().x(), 20);
    EXPECT_NEAR(centre.y(), owner.frameGeometry().center().y(), 20);
    owned.Finish();
}

} // namespace

// The main window's frame: the language menu, the navigation, the project commands and the close query.
#include "app/main_window.h"

#include "base/sinks.h"

#include "common/process.h"
#include "common/scratch_dir.h"
#include "editing/slide_list_panel.h"
#include "core/publish_template_movies.h"
#include "windows/qt_app.h"
#include "common/qt_files.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace {

// Answers questions from a queue and keeps every question asked; with the queue empty it answers
// Cancel.
class TScriptedQuestions : public TQuestionSink {
public:
    TAnswer Ask(const QString& text) override
    {
        asked << text;
        if (answers.empty())
            return TAnswer::Cancel;
        const TAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<TAnswer> answers;
    QStringList asked;
};

class MainWindow : public ::testing::Test {
protected:
    // Builds a program folder in the scratch directory with three language files, two projects and
    // a ruffle.js file under engine/ruffle, and wires every service of the window to members the
    // tests can read or set.
    MainWindow()
    {
        windowstest::App();
        const QString program = Program();
        testcommon::WriteFile(program + "languages/English.ini", "[INTERFACE]\n");
        testcommon::WriteFile(program + "languages/Deutsch.ini", "[INTERFACE]\nProject=Projekt\nNew Project=Neues Projekt\n");
        // A file name with a dot before ".ini" checks that only the extension is cut from the
        // entry, as "A.b".
        testcommon::WriteFile(program + "languages/A.b.ini", "[INTERFACE]\n");
        // Both projects are the shipped default, told apart by their album names.
        testcommon::WriteFile(program + "default.sgm", defaultProject("Default album"));
        testcommon::WriteFile(program + "other.sgm", defaultProject("Other album"));
        testcommon::WriteFile(program + "engine/ruffle/ruffle.js", "// the web player");
        QDir().mkpath(Work());
        settings_ = std::make_unique<QSettings>(QString::fromStdString(dir_.File("settings.ini")), QSettings::IniFormat);
        services_.ProgramFolder = program;
        services_.WorkFolder = Work();
        services_.Settings = settings_.get();
        services_.Errors = &errors_;
        services_.Questions = &questions_;
        // Returns whatever the test put in chosenProject_, empty until then.
        services_.ChooseProjectFile = [this](QWidget*) { return chosenProject_; };
        services_.OpenUrl = [this](const QUrl& url) {
            opened_ << url.toString();
            return true;
        };
        // A null result gives an empty list, and the optional stays empty only while ShowResult
        // has never been called.
        services_.ShowResult = [this](const TResultItems* result) { shownFiles_ = result ? result->Files : QStringList(); };
    }

    // The shipped default project with its album renamed.
    static QByteArray defaultProject(const char* albumName)
    {
        // Read from the source tree; a file that cannot be opened gives an empty project text.
        QFile file(QStringLiteral(LUMIVALE_SOURCE_ROOT "/resources/default.sgm"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Only the exact attribute StrName="Album" is replaced; text without it is returned
        // unchanged.
        return file.readAll().replace("StrName=\"Album\"", QByteArray("StrName=\"") + albumName + "\"");
    }

    // Both folders end in '/' so file names can be appended directly.
    QString Program() const { return QString::fromStdString(dir_.File("program")) + '/'; }
    QString Work() const { return QString::fromStdString(dir_.File("work")) + '/'; }

    testcommon::TScratchDir dir_;
    std::unique_ptr<QSettings> settings_;
    TCollectingSink errors_;
    TScriptedQuestions questions_;
    QString chosenProject_;
    QStringList opened_;
    // Optional, so "never shown" differs from "shown with no files".
    std::optional<QStringList> shownFiles_;
    TMainWindowServices services_;
};

TEST_F(MainWindow, LanguageMenuListsTheFilesSortedAndSwitchesTheTexts)
{
    TFormMain window(services_);
    // Entries are sorted by name: "A.b" before "Deutsch" before "English".
    EXPECT_EQ(window.languageEntries(), (QStringList{"A.b", "Deutsch", "English"}));
    EXPECT_EQ(window.menuBar()->actions().first()->text(), "Project");

    window.switchLanguage("Deutsch");
    EXPECT_EQ(window.menuBar()->actions().first()->text(), "Projekt");
    // The choice is stored as the file name, extension included.
    EXPECT_EQ(settings_->value("Language").toString(), "Deutsch.ini");
    // The choice holds for the next start.
    TFormMain again(services_);
    EXPECT_EQ(again.menuBar()->actions().first()->text(), "Projekt");
}

TEST_F(MainWindow, HelpOpensTheProgramFoldersHelpDocumentOrElseTheHomepage)
{
    TFormMain window(services_);
    auto* toolBar = window.findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    QAction* help = toolBar->actions().last();
    ASSERT_EQ(help->text(), "Help");

    // With no help file in the program folder, an http address is opened.
    help->trigger();
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_TRUE(opened_.last().startsWith("http")) << opened_.last().toStdString();

    testcommon::WriteFile(Program() + "help.html", "<html></html>");
    help->trigger();
    EXPECT_EQ(opened_.last(), QUrl::fromLocalFile(Program() + "help.html").toString());
    // With both help files present, help.chm is the one opened.
    testcommon::WriteFile(Program() + "help.chm", "ITSF");
    help->trigger();
    EXPECT_EQ(opened_.last(), QUrl::fromLocalFile(Program() + "help.chm").toString());
}

TEST_F(MainWindow, NavigationShowsOnePageAtATime)
{
    TFormMain window(services_);
    EXPECT_EQ(window.currentPage(), 0);
    window.showPage(2);
    EXPECT_EQ(window.currentPage(), 2);
    // An index past the last page is ignored and the page stays 2.
    window.showPage(7);
    EXPECT_EQ(window.currentPage(), 2);
}

TEST_F(MainWindow, ProjectCommandsLoadOnlyWhenAsked)
{
    TFormMain window(services_);
    // The first activation loads default.sgm from the program folder.
    window.firstActivation();
    ASSERT_EQ(window.project().albumCount(), 1);
    EXPECT_EQ(window.project().album(0).Name, "Default album");
    window.firstActivation();  // later activations load nothing

    chosenProject_ = Program() + "other.sgm";
    window.openProject();
    EXPECT_EQ(window.project().album(0).Name, "Other album");

    // Each pass queues one answer, and neither No nor Cancel replaces the open project.
    for (const TAnswer answer : {TAnswer::No, TAnswer::Cancel}) {
        questions_.answers = {answer};
        window.newProject();
        EXPECT_EQ(window.project().album(0).Name, "Other album");
    }
    questions_.answers = {TAnswer::Yes};
    window.newProject();
    EXPECT_EQ(window.project().album(0).Name, "Default album");
    EXPECT_TRUE(errors_.errors.isEmpty()) << errors_.errors.join('\n').toStdString();
}

TEST_F(MainWindow, CloseQueryKeepsTheWindowOnlyOnCancel)
{
    TFormMain window(services_);
    // Cancel keeps the window open; No, meaning do not save, lets it close.
    const std::pair<TAnswer, bool> cases[] = {{TAnswer::Cancel, false}, {TAnswer::No, true}};
    for (const auto& [answer, closes] : cases) {
        questions_.answers = {answer};
        QCloseEvent event;
        QApplication::sendEvent(&window, &event);
        EXPECT_EQ(event.isAccepted(), closes);
    }
}

TEST_F(MainWindow, PublishWritesTheMovieWithoutBlockingOnTheRun)
{
    std::vector<std::unique_ptr<TSWFDoAction>> frames;
    frames.push_back(TracingScript("style"));
    QDir().mkpath(Program() + "style");
    // A template movie is written at style/Plain, and "Plain" is the style the loaded project
    // names.
    WriteTemplateMovie((Program() + "style/Plain").toStdString(), std::move(frames));
    TFormMain window(services_);
    window.firstActivation();
    ASSERT_EQ(window.project().movie.StyleName, "Plain");

    // The default project has no slides: refused, and nothing is written.
    window.publish();
    EXPECT_EQ(errors_.errors, QStringList{"Error: The project has no slides to publish: add pictures, Flash movies or "
                                          "videos to an album first"});
    EXPECT_FALSE(QFileInfo::exists(Work() + "output/slide.swf"));
    EXPECT_FALSE(shownFiles_.has_value());
    errors_.errors.clear();

    const QString picture = QString::fromStdString(dir_.File("beach.jpg"));
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture));
    TSlideListPanel* list = window.findChild<TSlideListPanel*>();
    ASSERT_NE(list, nullptr);
    list->chooseFiles = [&] { return QStringList{picture}; };
    list->BtnAddClick();
    window.publish();
    EXPECT_TRUE(errors_.errors.isEmpty()) << errors_.errors.join('\n').toStdString();
    EXPECT_TRUE(QFileInfo(Work() + "output/slide.swf").isFile());
    EXPECT_TRUE(QFileInfo(Work() + "output/slide.html").isFile());
    // The central widget is enabled once publish returns.
    EXPECT_TRUE(window.centralWidget()->isEnabled());
    EXPECT_EQ(shownFiles_, (QStringList{"slide.html", "slide.swf", "slide.xml"}));
}

// Closing the window while a video is converted asks first; Yes stops the run (its converter ends, nothing
// half-written stays) and the window then closes through its usual question.
TEST_F(MainWindow, ClosingDuringAPublishAsksStopsTheRunAndCloses)
{
    // The converter is a real ffmpeg process, so the test cannot run without it.
    const std::string ffmpeg = testcommon::FindProgram("ffmpeg");
    if (ffmpeg.empty())
        GTEST_SKIP() << "ffmpeg is not on PATH";
    std::vector<std::unique_ptr<TSWFDoAction>> frames;
    frames.push_back(TracingScript("style"));
    QDir().mkpath(Program() + "style");
    WriteTemplateMovie((Program() + "style/Plain").toStdString(), std::move(frames));
    const std::string clip = dir_.File("clip.avi");
    // A 60 second test clip keeps the conversion running long enough to be caught.
    ASSERT_EQ(testcommon::RunProgram(ffmpeg, {"-y", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25", "-t", "60",
                                              "-c:v", "mpeg4", "-q:v", "8", clip}),
              0);

    TFormMain window(services_);
    window.firstActivation();
    TSlideListPanel* list = window.findChild<TSlideListPanel*>();
    ASSERT_NE(list, nullptr);
    list->chooseFiles = [&] { return QStringList{QString::fromStdString(clip)}; };
    list->BtnAddClick();

    // Stop: yes; save the project: no.
    questions_.answers = {TAnswer::Yes, TAnswer::No};
    // The converter writes to this partial file; a running process that mentions it shows that the
    // conversion has started.
    const std::string converting = (Work() + "output/images/.part-clip.flv").toStdString();
    bool closeAsked = false;
    QTimer watch;
    // The timer can fire only while publish keeps handling events, so closeAsked stays false if
    // the run blocks. It sends one close event, the first time the converter is seen.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (closeAsked || testcommon::ProcessesMentioning(converting).empty())
            return;
        closeAsked = true;
        QCloseEvent event;
        QApplication::sendEvent(&window, &event);
        // Even after Yes the close event is refused while the run is stopping; the window closes
        // afterwards through its usual question.
        EXPECT_FALSE(event.isAccepted()) << "the window closed while the run went on";
    });
    watch.start(50);
    window.publish();
    watch.stop();
    ASSERT_TRUE(closeAsked) << "the conversion was never seen running";
    // Lets the close that was put off run, which asks the save question.
    QCoreApplication::processEvents();

    EXPECT_EQ(questions_.asked, (QStringList{"Publishing is not finished. Do you want to stop it and exit?",
                                             "Do you want to save the current project before exiting?"}));
    EXPECT_TRUE(errors_.errors.isEmpty()) << errors_.errors.join('\n').toStdString();
    EXPECT_FALSE(shownFiles_.has_value());
    // No process may still name the clip, and neither the finished nor the partial FLV may exist.
    EXPECT_TRUE(testcommon::ProcessesMentioning(dir_.File("clip.avi")).empty()) << "the converter outlived the run";
    EXPECT_FALSE(QFileInfo::exists(Work() + "output/images/clip.flv"));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(converting)));
}

// The pages work together: files added through the slide list are edited in the slide panel, the
// preloader box enables the style box's preloader list, and the publish run writes what was edited.
TEST_F(MainWindow, PagesEditTheProjectThatIsPublished)
{
    std::vector<std::unique_ptr<TSWFDoAction>> frames;
    frames.push_back(TracingScript("style"));
    QDir().mkpath(Program() + "style");
    QDir().mkpath(Program() + "preloader");
    WriteTemplateMovie((Program() + "style/Plain").toStdString(), std::move(frames));
    // A vector left moved-from is valid but unspecified, so it is cleared before it is filled
    // again.
    frames.clear();
    frames.push_back(TracingScript("preloader"));
    WriteTemplateMovie((Program() + "preloader/Bar").toStdString(), std::move(frames));
    const QString picture = QString::fromStdString(dir_.File("beach.jpg"));
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(picture));
    }

    TFormMain window(services_);
    window.firstActivation();
    TSlideListPanel* list = window.findChild<TSlideListPanel*>();
    ASSERT_NE(list, nullptr);
    list->chooseFiles = [&] { return QStringList{picture}; };
    list->BtnAddClick();
    ASSERT_EQ(window.project().album(0).SlideCount(), 1);

    auto* duration = window.findChild<QSpinBox*>("EditDuration");
    ASSERT_NE(duration, nullptr);
    duration->setValue(9);
    EXPECT_EQ(window.project().album(0).Slides[0].Duration, 9);

    auto* preloaderBox = window.findChild<QCheckBox*>("ChkPreloader");
    auto* preloaderList = window.findChild<QComboBox*>("CmbPreloader");
    ASSERT_NE(preloaderBox, nullptr);
    ASSERT_NE(preloaderList, nullptr);
    EXPECT_FALSE(preloaderList->isEnabled());
    // setChecked emits the toggle, as a click would, so the list is enabled.
    preloaderBox->setChecked(true);
    EXPECT_TRUE(preloaderList->isEnabled());

    window.publish();
    EXPECT_TRUE(errors_.errors.isEmpty()) << errors_.errors.join('\n').toStdString();
    QFile xml(Work() + "output/slide.xml");
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray text = xml.readAll();
    EXPECT_TRUE(text.contains("beach.jpg")) << text.toStdString();
    // The duration set in the slide panel reaches the published XML.
    EXPECT_TRUE(text.contains("duration=\"9\"")) << text.toStdString();
    EXPECT_TRUE(QFileInfo(Work() + "output/images/beach.jpg").isFile());
}

} // namespace

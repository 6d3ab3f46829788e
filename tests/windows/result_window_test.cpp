// The result window: what it shows before and after a run, the to-do actions through its seams, the
// clipboard copy and its language.
#include "i18n/language.h"
#include "publish/result_files.h"
#include "publish/ui/result_window.h"
#include "windows/qt_app.h"

#include "common/http_client.h"
#include "common/scratch_dir.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// This text is shown whenever no usable result is stored: both before any run and after the stored
// output folder has been removed.
const char kNotGenerated[] = "You have not generated a Flash Slideshow. Please select files, and click \"Publish\" "
                             "button in \"Publish\" panel firstly.";

// Holds a window whose shell-open and folder-chooser functions record into opened and titles, and
// a real output folder holding the gallery files, each file containing its own relative name.
class ResultWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        windowstest::App();
        window = std::make_unique<TFormResult>();
        window->setShellOpen([this](const QUrl& address) {
            // Local files are recorded as paths and any other address as a full URL, so tests can
            // compare against OutputFolder or against an http address.
            opened << (address.isLocalFile() ? address.toLocalFile() : address.toString());
        });
        // The chooser returns chosen, which stays empty unless a test sets it; an empty answer
        // acts like a cancelled dialog.
        window->setFolderChooser([this](const QString& title) {
            titles << title;
            return chosen;
        });
        // OutputFolder keeps its trailing slash, so OutputFolder + name needs no separator; the
        // images folder is created before the loop writes images/a.jpg.
        gallery.OutputFolder = QString::fromStdString(dir.File("out/"));
        QDir().mkpath(gallery.OutputFolder + "images");
        gallery.Subfolder = QStringLiteral("images");
        gallery.Files = {QStringLiteral("m.html"), QStringLiteral("m.swf"), QStringLiteral("m.xml")};
        gallery.SubfolderFiles = {QStringLiteral("a.jpg")};
        gallery.HtmlCode = QStringLiteral("<object>\n<embed src=\"m.swf\">\n</object>");
        gallery.HtmlFile = QStringLiteral("m.html");
        // Each file's content is its own name, so a served page can later be recognised by its
        // bytes.
        for (const QString& name : {QStringLiteral("m.html"), QStringLiteral("m.swf"), QStringLiteral("m.xml"),
                                    QStringLiteral("images/a.jpg")}) {
            QFile file(gallery.OutputFolder + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(name.toUtf8());
        }
    }
    template <typename T> T* child(const char* name) { return window->findChild<T*>(QString::fromLatin1(name)); }
    // Builds one string per list row from column 0, column 1 and the number stored under UserRole
    // on column 1, for example "2 m.swf 2".
    QStringList rows()
    {
        QStringList texts;
        auto* list = child<QTreeWidget>("ListViewFiles");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            texts << item->text(0) + " " + item->text(1) + " " + item->data(1, Qt::UserRole).toString();
        }
        return texts;
    }
    // Runs a to-do action the way a user does: pick the combo entry, then press the button.
    void go(int action)
    {
        child<QComboBox>("CmbAction")->setCurrentIndex(action);
        child<QPushButton>("BtnAction")->click();
    }

    testcommon::TScratchDir dir;
    std::unique_ptr<TFormResult> window;
    TResultItems gallery;
    QStringList opened;
    QStringList titles;
    // The value the folder chooser returns.
    QString chosen;
};

TEST_F(ResultWindow, BeforeAnyRunItShowsTheNotGeneratedTextAndGoDoesNothing)
{
    // Larger than its smallest size (711 x 375), with the code box the wider half.
    EXPECT_EQ(window->minimumSize(), QSize(711, 375));
    EXPECT_EQ(window->size(), QSize(960, 540));
    EXPECT_EQ(window->windowTitle(), "Result");
    EXPECT_EQ(child<QLabel>("LblFile")->text(), kNotGenerated);
    EXPECT_TRUE(child<QLabel>("LblFolder")->text().isEmpty());
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(child<QPlainTextEdit>("MemoPublishHTML")->toPlainText().isEmpty());
    EXPECT_EQ(child<QComboBox>("CmbAction")->currentIndex(), 1) << "the page action is chosen at first";
    // All three actions are tried with no result stored; none of them may open anything or ask for
    // a folder.
    for (int action = 0; action < 3; ++action)
        go(action);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(titles.isEmpty());
}

TEST_F(ResultWindow, AGalleryRunListsItsFilesAndOneFolderRow)
{
    window->fillResult(&gallery);
    EXPECT_EQ(child<QLabel>("LblFile")->text(),
              "Please upload all of these files to your webserver. These files are located in:");
    EXPECT_EQ(child<QLabel>("LblFolder")->text(), gallery.OutputFolder);
    // Rows are numbered from 1, and the images subfolder appears as one row (UserRole 4) rather
    // than one row per file inside it.
    EXPECT_EQ(rows(), QStringList({"1 m.html 0", "2 m.swf 2", "3 m.xml 1", "4 images 4"}));
    EXPECT_EQ(child<QPlainTextEdit>("MemoPublishHTML")->toPlainText(), gallery.HtmlCode);
}

TEST_F(ResultWindow, NullShowsTheStoredResultAgainUnlessItsFolderIsGone)
{
    window->fillResult(&gallery);
    // A null argument redisplays the result kept from the previous call instead of clearing it, as
    // long as its output folder still exists.
    window->fillResult(nullptr);
    EXPECT_EQ(rows().size(), 4);
    QDir(gallery.OutputFolder).removeRecursively();
    // Once the folder is gone, the same call falls back to the not-generated state, and Open Page
    // then has nothing to open.
    window->fillResult(nullptr);
    EXPECT_EQ(child<QLabel>("LblFile")->text(), kNotGenerated);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(child<QPlainTextEdit>("MemoPublishHTML")->toPlainText().isEmpty());
    go(TFormResult::raOpenPage);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ResultWindow, ActionsOpenTheFolderOrThePageOrCopyTheFiles)
{
    window->fillResult(&gallery);
    go(TFormResult::raBrowseFiles);
    go(TFormResult::raOpenPage);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], gallery.OutputFolder);
    EXPECT_TRUE(opened[1].startsWith("http://127.0.0.1:")) << "served, not opened from disk: " << opened[1].toStdString();
    EXPECT_TRUE(opened[1].endsWith("/m.html"));
    const QUrl page(opened[1]);
    const testcommon::THttpAnswer answer =
        testcommon::HttpGet(static_cast<quint16>(page.port()), page.path(QUrl::FullyEncoded).toLatin1());
    EXPECT_EQ(answer.Status, 200);
    EXPECT_EQ(answer.Body, "m.html") << "the page's own bytes";

    go(TFormResult::raCopyFiles);  // cancelled: nothing copied
    chosen = QString::fromStdString(dir.File("elsewhere"));
    // With a folder chosen, the copy includes both the top-level files and the subfolder's files
    // under images/.
    go(TFormResult::raCopyFiles);
    // The dialog title comes from the same language entry as the combo item, with ":" in place of
    // " ... ".
    EXPECT_EQ(titles, QStringList({"Copy Generated Files to Directory:", "Copy Generated Files to Directory:"}));
    EXPECT_TRUE(QFile::exists(chosen + "/m.swf"));
    EXPECT_TRUE(QFile::exists(chosen + "/images/a.jpg"));
}

TEST_F(ResultWindow, ClickingTheFolderOpensIt)
{
    window->fillResult(&gallery);
    auto* folder = child<QLabel>("LblFolder");
    // A left-button release on the folder label is enough to open the folder; no press event is
    // sent.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), folder->mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(folder, &release);
    EXPECT_EQ(opened, QStringList({gallery.OutputFolder}));
}

TEST_F(ResultWindow, CopiesTheWholeHtmlCodeToTheClipboard)
{
    window->fillResult(&gallery);
    // Clearing first means any text read back afterwards was put there by the button.
    QApplication::clipboard()->clear();
    child<QPushButton>("BtnCopyHTML")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), gallery.HtmlCode);
}

TEST_F(ResultWindow, ANewLanguageKeepsTheChosenActionAndSuffixes)
{
    child<QComboBox>("CmbAction")->setCurrentIndex(TFormResult::raCopyFiles);
    EXPECT_EQ(child<QComboBox>("CmbAction")->currentText(), "Copy Generated Files to Directory ... ");
    // The language rebuilds the combo items but keeps the current index; each item keeps its " ...
    // " suffix, the action label gets ":", and the title gets no suffix.
    window->applyLanguage(TLanguage::fromBytes("[INTERFACE]\nCopy Generated Files to Directory=Kopieren\n"
                                               "To-Do List=Aufgaben\nResult=Ergebnis\n"));
    EXPECT_EQ(child<QComboBox>("CmbAction")->currentIndex(), TFormResult::raCopyFiles);
    EXPECT_EQ(child<QComboBox>("CmbAction")->currentText(), "Kopieren ... ");
    EXPECT_EQ(child<QLabel>("LblAction")->text(), "Aufgaben:");
    EXPECT_EQ(window->windowTitle(), "Ergebnis");
    window->fillResult(&gallery);
    go(TFormResult::raCopyFiles);
    EXPECT_EQ(titles, QStringList({"Kopieren:"}));
}

TEST_F(ResultWindow, ShowResultIsModalUntilClosed)
{
    // showResult blocks until the dialog closes, so a zero-delay timer runs inside its loop to
    // check modality and press Close.
    QTimer::singleShot(0, window.get(), [this] {
        EXPECT_TRUE(window->isModal());
        child<QPushButton>("BtnClose")->click();
    });
    window->showResult(&gallery);
    // Close accepts the dialog, and showResult also keeps the result it was given.
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(window->storedResult().Files, gallery.Files);
}

} // namespace

/*
 * Drives TSlideListPanel against a real TProject and picture files in a temporary folder, checking
 * that the album tree, the thumbnail strip and the selection stay in step through adding,
 * selecting, removing, moving, sorting, resizing, replacing and translating. The user's answers
 * come from the panel's function members chooseFiles, chooseFile, runDialog, ask, showError and
 * the folder form's browseFolder, which each test sets before triggering an action. Progress
 * reports go to a CollectingProgress that records texts in order. Tests whose project already
 * holds slides build the project first, then the panel, and call reloadFromProject before looking
 * at the tree or the strip.
 */
#include "editing/form_folder.h"
#include "editing/form_resize.h"
#include "editing/form_sort.h"
#include "editing/slide_list_model.h"
#include "editing/slide_list_panel.h"
#include "editing/thumbnail_strip.h"
#include "project/defaults.h"
#include "windows/qt_app.h"

#include <gtest/gtest.h>

#include <set>

#include <QCheckBox>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeView>

#include <memory>

namespace {

// Counts the emissions of one signal.
template <typename Signal>
std::shared_ptr<int> countSignal(TSlideListPanel& panel, Signal signal)
{
    // The counter is shared with the connected lambda, so it stays valid after this function
    // returns for as long as the connection can fire.
    auto count = std::make_shared<int>(0);
    QObject::connect(&panel, signal, [count] { ++*count; });
    return count;
}

// Records each progress text and marks Finish as "(finished)", so the order of reports and the
// final close can both be asserted; the percent argument is ignored.
class CollectingProgress : public TProgressSink {
public:
    void Progress(const QString& text, int) override { texts << text; }
    void Finish() override { texts << QStringLiteral("(finished)"); }
    QStringList texts;
};

// Tree rows are addressed by kind, album index and slide index; an album row uses slide index -1.
TSlideListItem albumRow(int album)
{
    return {TSlideListItem::KindAlbum, album, -1};
}

TSlideListItem slideRow(int album, int slide)
{
    return {TSlideListItem::KindSlide, album, slide};
}

// A temporary program folder with the placeholder pictures, and a folder of pictures to add.
class SlidePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        windowstest::App();
        ASSERT_TRUE(dir_.isValid());
        // ASSERT in SetUp stops the test if the folders cannot be made; the three placeholders are
        // 60 by 40 pictures under program/engine.
        ASSERT_TRUE(QDir(dir_.path()).mkpath("program/engine"));
        ASSERT_TRUE(QDir(dir_.path()).mkpath("photos"));
        for (const char* placeholder : {"pv_swf.jpg", "pv_flv.jpg", "pv_video.jpg"})
            writePicture(programFolder() + "/engine/" + placeholder, 60, 40);
    }

    QString programFolder() const { return dir_.path() + "/program"; }

    // A picture file; the JPEG writer may be missing, so the contents are PNG when needed (the reader
    // recognises the contents whatever the name says).
    QString photo(const char* name, int width = 300, int height = 200)
    {
        // The default size is 300 by 200, and the path is returned so slides can point at it.
        const QString path = dir_.path() + "/photos/" + name;
        writePicture(path, width, height);
        return path;
    }

    // Writes bytes that are no image, for the unreadable-picture cases; the name can still end in
    // an image extension.
    QString brokenPhoto(const char* name)
    {
        const QString path = dir_.path() + "/photos/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        return path;
    }

    static void writePicture(const QString& path, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // JPEG is used only when the writer supports it and the name ends in .jpg; every other
        // case, including all the .png names, is saved as PNG.
        const bool jpeg = QImageWriter::supportedImageFormats().contains("jpeg") && path.endsWith(".jpg");
        // Inside a helper, ASSERT only returns from the helper, so a failed save marks the test
        // failed but the caller carries on.
        ASSERT_TRUE(image.save(path, jpeg ? "JPG" : "PNG")) << path.toStdString();
    }

    QTemporaryDir dir_;
};

TEST_F(SlidePanelTest, AddedFilesGoToTheSelectedAlbumAndFillListAndStrip)
{
    TProject project(dir_.path() + "/work");
    // Adding one album to the default one gives albums 0 and 1; reload selects the last slide, (1,
    // 0), and shows album 1 in the strip.
    project.appendAlbum(NewAlbum());
    project.appendSlide(1, NewSlide(photo("first.png"), 400, 300));
    TSlideListPanel panel(project, programFolder());
    CollectingProgress progress;
    panel.setProgress(&progress);
    panel.reloadFromProject();
    ASSERT_EQ(panel.selectedItems(), std::vector{slideRow(1, 0)});
    ASSERT_EQ(panel.shownAlbumIndex(), 1);

    // The files are a readable picture, an unreadable one and a SWF path that does not exist on
    // disk; all three still become slides.
    const QStringList files = {photo("a.png"), brokenPhoto("broken.png"), dir_.path() + "/photos/movie.swf"};
    panel.chooseFiles = [&] { return files; };
    const auto changed = countSignal(panel, &TSlideListPanel::projectChanged);
    progress.texts.clear();
    panel.BtnAdd->trigger();

    // 1 existing slide plus 3 added gives 4, all appended in order to album 1 and none to album 0;
    // the last one added, index 3, ends up selected.
    ASSERT_EQ(project.album(1).SlideCount(), 4);
    EXPECT_EQ(project.album(0).SlideCount(), 0);
    EXPECT_EQ(project.album(1).Slides[3].File, files[2]);
    EXPECT_EQ(panel.selectedItems(), std::vector{slideRow(1, 3)});
    // A single projectChanged is expected for the whole batch, not one per file.
    EXPECT_EQ(*changed, 1);
    for (const QString& file : files)
        EXPECT_TRUE(progress.texts.contains("Loading " + file)) << file.toStdString();
    // The progress window closes once the files are in.
    ASSERT_FALSE(progress.texts.isEmpty());
    EXPECT_EQ(progress.texts.last(), "(finished)");

    // List rows: file name, with the folder as extra text.
    TSlideListModel* model = panel.listModel();
    const QModelIndex added = model->indexOf(slideRow(1, 1));
    EXPECT_EQ(added.data().toString(), "a.png");
    // ExtraTextRole holds "Path: " followed by the file's folder with a trailing slash.
    EXPECT_EQ(added.data(TSlideListModel::ExtraTextRole).toString(), "Path: " + dir_.path() + "/photos/");
    EXPECT_EQ(model->indexOf(albumRow(1)).data().toString(), "Album");
    EXPECT_TRUE(panel.VTPhoto()->isExpanded(model->indexOf(albumRow(1))));

    // The strip: the unreadable picture has no thumbnail; the SWF movie shows its placeholder.
    TThumbnailStrip* strip = panel.ImageEnMViewPhoto();
    // There are three thumbnails for four slides because slide 2 (broken.png) gets none, so
    // slideAt maps strip rows 0, 1 and 2 to slides 0, 1 and 3.
    ASSERT_EQ(strip->thumbnailCount(), 3);
    EXPECT_EQ(strip->slideAt(0), 0);
    EXPECT_EQ(strip->slideAt(1), 1);
    EXPECT_EQ(strip->slideAt(2), 3);
    EXPECT_EQ(strip->model()->index(2, 0).data().toString(), "movie.swf");
    EXPECT_EQ(strip->selectedSlides(), std::vector<int>{3});
    EXPECT_EQ(strip->iconSize(), QSize(100, 100));
}

TEST_F(SlidePanelTest, SelectingASlideOfAnotherAlbumRebuildsTheStripAndTheStripSelectsBack)
{
    TProject project(dir_.path() + "/work");
    // Album 0 has two slides and album 1 has one; reload shows album 1, the last one.
    project.appendSlide(0, NewSlide(photo("a0.png"), 400, 300));
    project.appendSlide(0, NewSlide(photo("a1.png"), 400, 300));
    project.appendAlbum(NewAlbum());
    project.appendSlide(1, NewSlide(photo("b0.png"), 400, 300));
    TSlideListPanel panel(project, programFolder());
    panel.reloadFromProject();
    ASSERT_EQ(panel.shownAlbumIndex(), 1);
    ASSERT_EQ(panel.ImageEnMViewPhoto()->thumbnailCount(), 1);

    // The user clicks the second slide of the first album.
    const auto selection = countSignal(panel, &TSlideListPanel::selectionChanged);
    QTreeView* tree = panel.VTPhoto();
    // Selecting (0, 1) in the tree switches the strip to album 0, rebuilds it with two thumbnails
    // and mirrors the selection as strip row 1.
    tree->selectionModel()->select(panel.listModel()->indexOf(slideRow(0, 1)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(panel.shownAlbumIndex(), 0);
    EXPECT_EQ(panel.ImageEnMViewPhoto()->thumbnailCount(), 2);
    EXPECT_EQ(panel.ImageEnMViewPhoto()->selectedSlides(), std::vector<int>{1});
    EXPECT_EQ(panel.selectedItems(), std::vector{slideRow(0, 1)});
    // At least one emission is required; the exact count is left open.
    EXPECT_GE(*selection, 1);

    // Adding the first thumbnail in the strip selects that slide too, selected last.
    QItemSelectionModel* strip = panel.ImageEnMViewPhoto()->selectionModel();
    // A selection added in the strip is appended after the existing one, so selectedItems follows
    // the order of selecting, not the slide order.
    strip->select(panel.ImageEnMViewPhoto()->model()->index(0, 0), QItemSelectionModel::Select);
    EXPECT_EQ(panel.selectedItems(), (std::vector{slideRow(0, 1), slideRow(0, 0)}));
    // And taking it away again deselects it.
    strip->select(panel.ImageEnMViewPhoto()->model()->index(1, 0), QItemSelectionModel::Deselect);
    // Deselecting strip row 1 removes (0, 1) and keeps (0, 0).
    EXPECT_EQ(panel.selectedItems(), std::vector{slideRow(0, 0)});

    // Selecting an album row as well drops the slides: one level at a time.
    tree->selectionModel()->select(panel.listModel()->indexOf(albumRow(1)),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(panel.selectedItems(), std::vector{albumRow(1)});
    EXPECT_EQ(panel.shownAlbumIndex(), 1);
    EXPECT_TRUE(panel.ImageEnMViewPhoto()->selectedSlides().empty());
}

TEST_F(SlidePanelTest, ResizeDialogCancelRestoresAndOkKeeps)
{
    TProject project(dir_.path() + "/work");
    TSlideListPanel panel(project, programFolder());
    TFormResize* form = panel.resizeForm();
    // The resize form starts from the defaults: images are resized to the movie size, and the
    // width field stays disabled until "Resize image to" is chosen.
    ASSERT_TRUE(form->RdoImageResizeToMovie->isChecked());
    EXPECT_FALSE(form->EditImageWidth->isEnabled());

    bool sawLiveEdit = false;
    // runDialog receives the dialog and reports OK as true and Cancel as false; the form writes
    // into project.resize while it is open, which sawLiveEdit captures.
    panel.runDialog = [&](QDialog& dialog) {
        EXPECT_EQ(&dialog, form);
        form->RdoImageResizeTo->setChecked(true);
        form->EditImageWidth->setValue(1024);
        form->RdoVideoResizeToMovie->setChecked(true);
        sawLiveEdit = project.resize.Image == TResizeChoice::ResizeTo && project.resize.ImageWidth == 1024 &&
                      form->EditImageWidth->isEnabled();
        return false;
    };
    panel.BtnResize->trigger();
    EXPECT_TRUE(sawLiveEdit);
    // Cancel restores project.resize to the default TResizeChoices and the form to its starting
    // widgets, including width 800 in a disabled field.
    EXPECT_EQ(project.resize, TResizeChoices{});
    EXPECT_TRUE(form->RdoImageResizeToMovie->isChecked());
    EXPECT_TRUE(form->RdoVideoNotResize->isChecked());
    EXPECT_EQ(form->EditImageWidth->value(), 800);
    EXPECT_FALSE(form->EditImageWidth->isEnabled());

    panel.runDialog = [&](QDialog&) {
        form->RdoVideoResizeTo->setChecked(true);
        form->EditVideoHeight->setValue(1);  // clamped to the field's range
        return true;
    };
    panel.BtnResize->trigger();
    EXPECT_EQ(project.resize.Video, TResizeChoice::ResizeTo);
    // The height of 1 is raised to the field's minimum of 2, and that is the value the project
    // keeps; Image remains ResizeToMovie because the earlier run was cancelled.
    EXPECT_EQ(project.resize.VideoHeight, 2);
    EXPECT_EQ(project.resize.Image, TResizeChoice::ResizeToMovie);
}

TEST_F(SlidePanelTest, RemoveAsksForAlbumsAndSelectsTheNeighbour)
{
    TProject project(dir_.path() + "/work");
    // Album 0 has two slides and album 1 is empty.
    project.appendSlide(0, NewSlide(photo("a0.png"), 400, 300));
    project.appendSlide(0, NewSlide(photo("a1.png"), 400, 300));
    project.appendAlbum(NewAlbum());
    TSlideListPanel panel(project, programFolder());
    panel.reloadFromProject();
    QStringList asked;
    QStringList errors;
    TAnswer answer = TAnswer::Cancel;
    // ask logs each question and returns the test's current answer, and showError logs messages
    // instead of showing them.
    panel.ask = [&](const QString& text) {
        asked << text;
        return answer;
    };
    panel.showError = [&](const QString& text) { errors << text; };

    // The last slide goes; its previous sibling is selected and its thumbnail leaves the strip.
    panel.selectItems({slideRow(0, 1)});
    panel.BtnRemove->trigger();
    EXPECT_EQ(project.album(0).SlideCount(), 1);
    EXPECT_EQ(panel.selectedItems(), std::vector{slideRow(0, 0)});
    EXPECT_EQ(panel.ImageEnMViewPhoto()->thumbnailCount(), 1);
    EXPECT_EQ(panel.ImageEnMViewPhoto()->selectedSlides(), std::vector<int>{0});

    // An album answered with Cancel stays, selected.
    panel.selectItems({albumRow(1)});
    panel.BtnRemove->trigger();
    // Only removing the album asks, once, with kDeleteAlbumQuestion.
    EXPECT_EQ(asked, QStringList{kDeleteAlbumQuestion});
    EXPECT_EQ(project.albumCount(), 2);
    EXPECT_EQ(panel.selectedItems(), std::vector{albumRow(1)});

    answer = TAnswer::Yes;
    panel.BtnRemove->trigger();
    // Yes removes album 1 and selects album 0, now the only top-level row.
    EXPECT_EQ(project.albumCount(), 1);
    EXPECT_EQ(panel.selectedItems(), std::vector{albumRow(0)});
    EXPECT_EQ(panel.listModel()->rowCount(), 1);

    // The only album cannot go.
    panel.BtnRemove->trigger();
    // With one album left, removal reports kOnlyAlbumMessage and changes nothing.
    EXPECT_EQ(errors, QStringList{kOnlyAlbumMessage});
    EXPECT_EQ(project.albumCount(), 1);
}

TEST_F(SlidePanelTest, MovingAndSortingKeepListStripAndSelectionTogether)
{
    TProject project(dir_.path() + "/work");
    // The slides are c, a, b at indices 0, 1 and 2.
    for (const char* name : {"c.png", "a.png", "b.png"})
        project.appendSlide(0, NewSlide(photo(name), 400, 300));
    TSlideListPanel panel(project, programFolder());
    panel.reloadFromProject();
    // Collects the strip's thumbnail texts in row order.
    const auto stripNames = [&] {
        QStringList names;
        for (int row = 0; row < panel.ImageEnMViewPhoto()->thumbnailCount(); ++row)
            names << panel.ImageEnMViewPhoto()->model()->index(row, 0).data().toString();
        return names;
    };

    panel.selectItems({slideRow(0, 1), slideRow(0, 2)});
    // The first Up moves the selected block a, b from indices 1–2 to 0–1, giving a, b, c; the
    // selection follows the moved slides.
    panel.BtnUp->trigger();
    panel.BtnUp->trigger();  // the block is at the top: nothing moves
    EXPECT_EQ(stripNames(), (QStringList{"a.png", "b.png", "c.png"}));
    EXPECT_EQ(panel.listModel()->indexOf(slideRow(0, 2)).data().toString(), "c.png");
    EXPECT_EQ(panel.selectedItems(), (std::vector{slideRow(0, 0), slideRow(0, 1)}));
    EXPECT_EQ(panel.ImageEnMViewPhoto()->selectedSlides(), (std::vector<int>{0, 1}));

    // Sort by file name, descending; the selected slides stay selected where they went.
    panel.runDialog = [&](QDialog& dialog) {
        EXPECT_EQ(&dialog, panel.sortForm());
        panel.sortForm()->RdoDescending->setChecked(true);
        return true;
    };
    panel.BtnSort->trigger();
    EXPECT_EQ(stripNames(), (QStringList{"c.png", "b.png", "a.png"}));
    EXPECT_EQ(panel.listModel()->indexOf(slideRow(0, 0)).data().toString(), "c.png");
    const std::vector<TSlideListItem> selected = panel.selectedItems();
    // Compared as a set, so the order inside selectedItems after sorting is not checked.
    EXPECT_EQ(std::set<int>({selected.at(0).SlideIndex, selected.at(1).SlideIndex}), (std::set<int>{1, 2}));
    EXPECT_EQ(panel.ImageEnMViewPhoto()->selectedSlides(), (std::vector<int>{1, 2}));
}

TEST_F(SlidePanelTest, AddFolderTakesSlideFilesOfSubFoldersAndReplaceKeepsTheRest)
{
    TProject project(dir_.path() + "/work");
    TSlideListPanel panel(project, programFolder());
    const QString folder = dir_.path() + "/photos";
    // The folder holds x.png, sub/y.png and z.txt with non-image bytes; z.txt does not become a
    // slide.
    photo("x.png");
    ASSERT_TRUE(QDir(folder).mkpath("sub"));
    writePicture(folder + "/sub/y.png", 20, 20);
    brokenPhoto("z.txt");

    // The folder is returned padded with spaces, and the expected slide paths show the padding is
    // trimmed before use.
    panel.folderForm()->browseFolder = [&](const QString& title, const QString&) {
        EXPECT_EQ(title, "Select output folder:");
        return "  " + folder + "  ";
    };
    // Inside the dialog the test clicks Select, which calls browseFolder, then ticks the subfolder
    // box before answering OK.
    panel.runDialog = [&](QDialog&) {
        panel.folderForm()->BtnSelect->click();
        panel.folderForm()->ChkSubFolder->setChecked(true);
        return true;
    };
    panel.BtnAddFolder->trigger();
    QStringList files;
    for (const TSlide& slide : project.album(0).Slides)
        files << slide.File;
    // The subfolder's file comes before the top-level one.
    EXPECT_EQ(files, (QStringList{folder + "/sub/y.png", folder + "/x.png"}));
    EXPECT_EQ(panel.ImageEnMViewPhoto()->thumbnailCount(), 2);

    // Replacing the selected slide's picture by a video turns pan and zoom into Fade In.
    const TSlideListItem selected = panel.selectedItems().back();
    // Effect 0 and Duration 7 are set first, so the switch to Effect 2 and the kept Duration can
    // both be seen.
    project.album(0).Slides[static_cast<size_t>(selected.SlideIndex)].Effect = 0;
    project.album(0).Slides[static_cast<size_t>(selected.SlideIndex)].Duration = 7;
    // clip.avi is never created on disk, yet the slide still takes its name.
    panel.chooseFile = [&] { return folder + "/clip.avi"; };
    const auto selection = countSignal(panel, &TSlideListPanel::selectionChanged);
    panel.replaceFileOfSelection();
    const TSlide& replaced = project.album(0).Slides[static_cast<size_t>(selected.SlideIndex)];
    EXPECT_EQ(replaced.File, folder + "/clip.avi");
    EXPECT_EQ(replaced.Effect, 2);
    EXPECT_EQ(replaced.Duration, 7);
    // The tree row and the strip thumbnail, found through rowOf, both show the new name, and the
    // selection is still the same item.
    EXPECT_EQ(panel.listModel()->indexOf(selected).data().toString(), "clip.avi");
    EXPECT_EQ(panel.selectedItems(), std::vector{selected});
    EXPECT_GE(*selection, 1);
    EXPECT_EQ(panel.ImageEnMViewPhoto()->model()->index(panel.ImageEnMViewPhoto()->rowOf(selected.SlideIndex), 0)
                  .data().toString(), "clip.avi");
}

} // namespace

namespace {

TEST_F(SlidePanelTest, LanguageTextsCarryTheirSuffixes)
{
    TProject project(dir_.path() + "/work");
    TSlideListPanel panel(project, programFolder());
    const TLanguage language = TLanguage::fromBytes(
        "[INTERFACE]\nInclude Subfolder=Unterordner\nSort Images=Bilder sortieren\nWidth=Breite\nLoading=Lade\n");
    // Translated entries keep the default suffixes, "." after the subfolder box and ":" after
    // Width, while entries the language lacks, such as Select Folder and Resize image to, stay in
    // English.
    panel.applyLanguage(language);
    EXPECT_EQ(panel.folderForm()->ChkSubFolder->text(), "Unterordner.");
    EXPECT_EQ(panel.folderForm()->LblFolder->text(), "Select Folder:");
    // The Sort button keeps its short caption, while its tool tip and the sort window's title take
    // the Sort Images entry.
    EXPECT_EQ(panel.BtnSort->text(), "Sort");
    EXPECT_EQ(panel.BtnSort->toolTip(), "Bilder sortieren");
    EXPECT_EQ(panel.sortForm()->windowTitle(), "Bilder sortieren");
    EXPECT_EQ(panel.resizeForm()->LblImageWidth->text(), "Breite:");
    EXPECT_EQ(panel.resizeForm()->RdoImageResizeTo->text(), "Resize image to:");

    CollectingProgress progress;
    panel.setProgress(&progress);
    panel.chooseFiles = [&] { return QStringList{photo("a.png")}; };
    panel.BtnAdd->trigger();
    // The Loading entry starts each progress text and is followed by a space and the full file
    // path.
    EXPECT_EQ(progress.texts.value(0), "Lade " + dir_.path() + "/photos/a.png");
}

} // namespace

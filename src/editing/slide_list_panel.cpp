/*
 * Hosts the album and slide tree beside a thumbnail strip of one album, under a toolbar whose
 * actions edit the project through TSlideListEditor, which reports row changes to the model. The
 * tree selection leads: syncStrip shows the album of the first selected row in the strip and
 * mirrors the selected slides there, and strip clicks are copied back into the tree. The syncing_
 * flag is held by QScopedValueRollback around each programmatic selection change, so the two
 * selection handlers do not react to each other. selectionOrder_ records the order in which rows
 * were selected, while listSelection returns rows in list order instead.
 */
#include "editing/slide_list_panel.h"

#include "editing/form_folder.h"
#include "editing/form_resize.h"
#include "editing/form_sort.h"
#include "editing/slide_list_model.h"
#include "editing/slide_row_delegate.h"
#include "editing/thumbnail_strip.h"
#include "i18n/interface_text.h"
#include "project/folder_files.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QSizePolicy>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

// Captions and patterns alternate, separated by '|', and the patterns within one entry are joined
// by ';'. qtFileFilter converts this into Qt's form.
const QString TSlideListPanel::kFileFilter = QStringLiteral(
    "All Files (*.bmp,*.jpg,*.jpeg,*.gif,*.png,*.swf,*.flv,*.avi,*.mpg,*.mpeg,*.mp4,*.mpe,*.wmv,*.asf,*.mov,*.qt,"
    "*.3gp)|*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.swf;*.flv;*.avi;*.mpg;*.mpeg;*.mp4;*.mpe;*.wmv;*.asf;*.mov;*.qt;*.3gp|"
    "Image Files (*.bmp,*.jpg,*.jpeg,*.gif,*.png)|*.bmp;*.jpg;*.jpeg;*.gif;*.png|"
    "Flash SWF Files (*.swf)|*.swf|"
    "Flash Video Files (*.flv)|*.flv|"
    "Video Files (*.avi,*.mpg,*.mpeg,*.mp4,*.mpe,*.wmv,*.asf,*.mov,*.qt,*.3gp)|"
    "*.avi;*.mpg;*.mpeg;*.mp4;*.mpe;*.wmv;*.asf;*.mov;*.qt;*.3gp");

namespace {

// Qt's dialogs read the patterns from the last parentheses of each filter, separated by spaces; the
// caption keeps its own text and the patterns follow it.
QString qtFileFilter(const QString& captionPatternPairs)
{
    // Example: "Flash SWF Files (*.swf)|*.swf" becomes "Flash SWF Files (*.swf) (*.swf)". A
    // trailing caption with no pattern after it is dropped by the i + 1 bound.
    const QStringList parts = captionPatternPairs.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                       QLatin1Char(')');
    return filters.join(QStringLiteral(";;"));
}

bool isAlbumItem(const TSlideListItem& item)
{
    return item.Kind == TSlideListItem::KindAlbum;
}

TSlideListItem albumRow(int album)
{
    return {TSlideListItem::KindAlbum, album, -1};
}

int totalRows(const TProject& project)
{
    // Counts album rows plus slide rows; BtnRemoveClick compares the count before and after to
    // tell whether anything was removed.
    int rows = project.albumCount();
    for (const TAlbum& album : project.albums())
        rows += album.SlideCount();
    return rows;
}

} // namespace

// Lets the editor ask its Yes/No/Cancel question through the panel's seam.
class TSlideListPanel::TAskAdapter : public TQuestionSink {
public:
    explicit TAskAdapter(const std::function<TAnswer(const QString&)>& ask) : ask_(ask) {}
    TAnswer Ask(const QString& text) override { return ask_(text); }

private:
    // Holds a reference to the panel's ask, not a copy, so the adapter may live only as long as
    // the call it is built for; an ask replaced on the panel takes effect at once.
    const std::function<TAnswer(const QString&)>& ask_;
};

TSlideListPanel::TSlideListPanel(TProject& project, const QString& programFolder, QWidget* parent)
    : QWidget(parent),
      project_(project),
      programFolder_(programFolder),
      model_(new TSlideListModel(project, this)),
      editor_(project, model_),
      toolBar_(new QToolBar(this)),
      tree_(new QTreeView(this)),
      strip_(new TThumbnailStrip(programFolder, this)),
      formFolder_(new TFormFolder(this)),
      formSort_(new TFormSort(this)),
      formResize_(new TFormResize(project.resize, this))
{
    model_->setIcons(style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon));
    tree_->setObjectName(QStringLiteral("VTPhoto"));
    tree_->setModel(model_);
    tree_->setHeaderHidden(true);
    tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setAllColumnsShowFocus(true);
    tree_->setUniformRowHeights(true);
    tree_->setItemDelegate(new TSlideRowDelegate(tree_));
    strip_->setObjectName(QStringLiteral("ImageEnMViewPhoto"));

    buildToolBar();
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(tree_);
    splitter->addWidget(strip_);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar_);
    layout->addWidget(splitter, 1);

    // File choice, dialogs, questions and errors all go through these replaceable function
    // members, so they can be swapped without touching the handlers.
    chooseFiles = [this] {
        return QFileDialog::getOpenFileNames(this, QString(), QString(), qtFileFilter(kFileFilter));
    };
    chooseFile = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), qtFileFilter(kFileFilter));
    };
    runDialog = [](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
    // Yes and No map directly; any other result, including closing the box, counts as Cancel.
    ask = [this](const QString& text) {
        const QMessageBox::StandardButton answer = QMessageBox::information(
            this, QCoreApplication::applicationName(), text,
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::Yes)
            return TAnswer::Yes;
        return answer == QMessageBox::No ? TAnswer::No : TAnswer::Cancel;
    };
    showError = [this](const QString& text) { QMessageBox::critical(this, QCoreApplication::applicationName(), text); };

    connect(tree_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TSlideListPanel::onTreeSelectionChanged);
    connect(strip_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TSlideListPanel::onStripSelectionChanged);

    // Captions start in the default language, and album 0 is selected so the strip begins on the
    // first album.
    applyLanguage(TLanguage());
    tree_->expandAll();
    selectItems({albumRow(0)});
}

TSlideListPanel::~TSlideListPanel() = default;

void TSlideListPanel::buildToolBar()
{
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Each action gets an object name and an empty text; applyLanguage fills in the text and
    // tooltip later.
    const auto add = [this](const char* name, QStyle::StandardPixmap icon, void (TSlideListPanel::*slot)()) {
        QAction* action = toolBar_->addAction(style()->standardIcon(icon), QString());
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    BtnAdd = add("BtnAdd", QStyle::SP_FileIcon, &TSlideListPanel::BtnAddClick);
    BtnAddFolder = add("BtnAddFolder", QStyle::SP_DirOpenIcon, &TSlideListPanel::BtnAddFolderClick);
    BtnRemove = add("BtnRemove", QStyle::SP_TrashIcon, &TSlideListPanel::BtnRemoveClick);
    BtnUp = add("BtnUp", QStyle::SP_ArrowUp, &TSlideListPanel::BtnUpClick);
    BtnDown = add("BtnDown", QStyle::SP_ArrowDown, &TSlideListPanel::BtnDownClick);
    BtnResize = add("BtnResize", QStyle::SP_FileDialogDetailedView, &TSlideListPanel::BtnResizeClick);
    BtnSort = add("BtnSort", QStyle::SP_FileDialogListView, &TSlideListPanel::BtnSortClick);
    // The expanding spacer pushes the album action to the far end of the bar.
    auto* spacer = new QWidget(toolBar_);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar_->addWidget(spacer);
    BtnAddGroup = add("BtnAddGroup", QStyle::SP_FileDialogNewFolder, &TSlideListPanel::BtnAddGroupClick);
}

void TSlideListPanel::applyLanguage(const TLanguage& language)
{
    // Every key is looked up under the slide panel's window; Sort and Album use a different key
    // for the tooltip than for the caption.
    const auto text = [&](const char* key) {
        return interfaceText(language, TInterfaceWindow::iwSlidePanel, QString::fromLatin1(key));
    };
    const auto set = [](QAction* action, const QString& caption, const QString& hint) {
        action->setText(caption);
        action->setToolTip(hint);
    };
    set(BtnAdd, text("Add File"), text("Add File"));
    set(BtnAddFolder, text("Add Folder"), text("Add Folder"));
    set(BtnRemove, text("Remove File"), text("Remove File"));
    set(BtnUp, text("Move Up"), text("Move Up"));
    set(BtnDown, text("Move Down"), text("Move Down"));
    set(BtnResize, text("Resizing Options"), text("Resizing Options"));
    set(BtnSort, text("Sort"), text("Sort Images"));
    set(BtnAddGroup, text("Album"), text("Add Album"));
    // Kept for report(), which puts it in front of each file name.
    loadingWord_ = language.Text(QStringLiteral("Loading"));
    formFolder_->applyLanguage(language);
    formSort_->applyLanguage(language);
    formResize_->applyLanguage(language);
}

void TSlideListPanel::setProgress(TProgressSink* progress)
{
    progress_ = progress;
}

void TSlideListPanel::report(const QString& file)
{
    // Silent when no progress sink has been set.
    if (progress_)
        progress_->Progress(loadingWord_ + QLatin1Char(' ') + file, -1);
}

void TSlideListPanel::closeProgress()
{
    if (progress_)
        progress_->Finish();
}

// --- selection ---

std::vector<TSlideListItem> TSlideListPanel::listSelection() const
{
    // Built only from the tree's selected rows; InListOrder arranges them by list position, not by
    // click order.
    std::vector<TSlideListItem> items;
    for (const QModelIndex& index : tree_->selectionModel()->selectedRows())
        items.push_back(model_->itemAt(index));
    return InListOrder(items);
}

std::vector<TSlideListItem> TSlideListPanel::selectedItems() const
{
    // Unlike listSelection, this keeps the order in which the user selected rows, and skips
    // entries whose rows were removed or deselected.
    std::vector<TSlideListItem> items;
    for (const QPersistentModelIndex& index : selectionOrder_) {
        if (index.isValid() && tree_->selectionModel()->isSelected(index))
            items.push_back(model_->itemAt(index));
    }
    return items;
}

void TSlideListPanel::setTreeSelection(const std::vector<TSlideListItem>& items)
{
    // Replaces selectionOrder_ with the given order and drops items that have no row. The last
    // valid item becomes current and is scrolled into view.
    QItemSelection selection;
    QModelIndex last;
    selectionOrder_.clear();
    for (const TSlideListItem& item : items) {
        const QModelIndex index = model_->indexOf(item);
        if (!index.isValid())
            continue;
        // A slide's album is expanded first so that the selected row is visible.
        if (!isAlbumItem(item))
            tree_->expand(index.parent());
        selection.select(index, index);
        selectionOrder_.emplace_back(index);
        last = index;
    }
    // syncing_ stops onTreeSelectionChanged from rewriting selectionOrder_ and the strip while
    // this replaces the selection.
    const QScopedValueRollback<bool> guard(syncing_, true);
    tree_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (last.isValid()) {
        // NoUpdate moves the current row without changing the selection just made.
        tree_->selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
        tree_->scrollTo(last);
    }
}

void TSlideListPanel::selectItems(const std::vector<TSlideListItem>& items)
{
    // One level only: the level of the last row wins.
    std::vector<TSlideListItem> rows;
    if (!items.empty()) {
        // Example: an album row followed by a slide row keeps only the slide, because the last
        // item is a slide.
        const int kind = items.back().Kind;
        std::copy_if(items.begin(), items.end(), std::back_inserter(rows),
                     [kind](const TSlideListItem& item) { return item.Kind == kind; });
    }
    setTreeSelection(rows);
    syncStrip(true);
    emit selectionChanged();
}

void TSlideListPanel::selectAlone(const TSlideListItem& item)
{
    selectItems({item});
}

void TSlideListPanel::keepOneLevel(const QItemSelection& selected)
{
    // The level of the first newly selected index decides. Rows of the other level that are
    // already selected get deselected, so clicking an album after some slides leaves only the
    // album.
    if (selected.isEmpty())
        return;
    const bool albums = isAlbumItem(model_->itemAt(selected.indexes().front()));
    QItemSelection other;
    for (const QModelIndex& index : tree_->selectionModel()->selectedRows()) {
        if (isAlbumItem(model_->itemAt(index)) != albums)
            other.select(index, index);
    }
    if (other.isEmpty())
        return;
    const QScopedValueRollback<bool> guard(syncing_, true);
    tree_->selectionModel()->select(other, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void TSlideListPanel::onTreeSelectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    if (syncing_)
        return;
    keepOneLevel(selected);
    // Rows leave the order when deselected; newly selected rows join at the end.
    std::erase_if(selectionOrder_, [this](const QPersistentModelIndex& index) {
        return !index.isValid() || !tree_->selectionModel()->isSelected(index);
    });
    // selected can still hold rows that keepOneLevel has just deselected, so each one is checked
    // again before it joins the order.
    for (const QModelIndex& index : selected.indexes()) {
        if (tree_->selectionModel()->isSelected(index) &&
            std::find(selectionOrder_.begin(), selectionOrder_.end(), index) == selectionOrder_.end())
            selectionOrder_.emplace_back(index);
    }
    syncStrip(true);
    emit selectionChanged();
}

void TSlideListPanel::onStripSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // Strip clicks count only while the strip shows a real album; shownAlbum_ is -1 after album
    // moves or removals until syncStrip rebuilds the strip.
    if (syncing_ || shownAlbum_ < 0 || shownAlbum_ >= project_.albumCount())
        return;
    QItemSelectionModel* treeSelection = tree_->selectionModel();
    // Thumbnails carry their slide index in SlideIndexRole, which maps them back to the tree row
    // within the shown album.
    const auto rowOfThumbnail = [this](const QModelIndex& thumbnail) {
        return model_->indexOf({TSlideListItem::KindSlide, shownAlbum_,
                                thumbnail.data(TThumbnailStrip::SlideIndexRole).toInt()});
    };
    {
        const QScopedValueRollback<bool> guard(syncing_, true);
        // Album rows are deselected first so the tree stays on one level: the slides from the
        // strip.
        QItemSelection albums;
        for (const QModelIndex& index : treeSelection->selectedRows()) {
            if (isAlbumItem(model_->itemAt(index)))
                albums.select(index, index);
        }
        treeSelection->select(albums, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        for (const QModelIndex& thumbnail : deselected.indexes())
            treeSelection->select(rowOfThumbnail(thumbnail), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        QModelIndex last;
        for (const QModelIndex& thumbnail : selected.indexes()) {
            last = rowOfThumbnail(thumbnail);
            treeSelection->select(last, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            if (std::find(selectionOrder_.begin(), selectionOrder_.end(), last) == selectionOrder_.end())
                selectionOrder_.emplace_back(last);
        }
        if (last.isValid()) {
            tree_->expand(last.parent());
            treeSelection->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
            tree_->scrollTo(last);
        }
    }
    // The tree handler was muted above, so the order is pruned here of the rows the strip
    // deselected.
    std::erase_if(selectionOrder_, [treeSelection](const QPersistentModelIndex& index) {
        return !index.isValid() || !treeSelection->isSelected(index);
    });
    emit selectionChanged();
}

// --- the strip ---

void TSlideListPanel::rebuildStrip(int album, bool withProgress)
{
    // Guarded so that clearing the strip does not count as the user deselecting thumbnails.
    // stripFiles_ records each thumbnail's file for the cheap check in refreshSlide.
    const QScopedValueRollback<bool> guard(syncing_, true);
    strip_->clear();
    stripFiles_.clear();
    const std::vector<TSlide>& slides = project_.album(album).Slides;
    for (size_t s = 0; s < slides.size(); ++s) {
        if (withProgress)
            report(slides[s].File);
        strip_->appendSlide(static_cast<int>(s), slides[s].File);
        stripFiles_.push_back(slides[s].File);
    }
    // Closed only when something was reported.
    if (withProgress && !slides.empty())
        closeProgress();
    shownAlbum_ = album;
}

void TSlideListPanel::refillStripQuietly()
{
    // An out-of-range shownAlbum_, as after albums were removed, empties the strip and marks it as
    // showing no album.
    if (shownAlbum_ >= 0 && shownAlbum_ < project_.albumCount()) {
        rebuildStrip(shownAlbum_, false);
    } else {
        quietly([&] { strip_->clear(); });
        stripFiles_.clear();
        shownAlbum_ = -1;
    }
}

void TSlideListPanel::syncStrip(bool progressForSlides)
{
    // An empty tree selection leaves the strip as it is. The strip follows the album of the first
    // row in list order, and is rebuilt when that album changes. For an album row it shows
    // progress only if the album has slides; otherwise it does as the caller asks.
    const std::vector<TSlideListItem> selection = listSelection();
    if (selection.empty())
        return;
    const TSlideListItem& first = selection.front();
    if (first.AlbumIndex != shownAlbum_) {
        const bool withProgress = isAlbumItem(first) ? project_.album(first.AlbumIndex).SlideCount() > 0
                                                     : progressForSlides;
        rebuildStrip(first.AlbumIndex, withProgress);
    }
    const QScopedValueRollback<bool> guard(syncing_, true);
    // Guarded so that the strip's own selection change does not echo back into the tree.
    strip_->selectSlides(SelectedSlidesOf(selection, shownAlbum_));
}

// --- operations ---

int TSlideListPanel::targetAlbum()
{
    // With nothing selected, album 0 is selected and used; otherwise TargetAlbum decides from the
    // selection.
    const std::vector<TSlideListItem> selection = listSelection();
    if (selection.empty()) {
        selectAlone(albumRow(0));
        return 0;
    }
    return TargetAlbum(selection);
}

void TSlideListPanel::BtnAddClick()
{
    const QStringList files = chooseFiles();
    if (!files.isEmpty())
        addFileList(files);
}

void TSlideListPanel::addFileList(const QStringList& files)
{
    if (files.isEmpty()) {
        closeProgress();  // a folder with nothing to add has shown "Loading" all the same
        return;
    }
    // The target is fixed once, before the first file, even though each selectAlone below changes
    // the selection.
    const int album = targetAlbum();
    TSlideListItem last;
    for (const QString& file : files) {
        report(file);
        quietly([&] { last = editor_.AddFile(album, file); });
        tree_->expand(model_->indexOf(albumRow(album)));
        // The strip is extended directly rather than rebuilt, and only when it already shows the
        // target album.
        if (album == shownAlbum_)
            strip_->appendSlide(last.SlideIndex, file);
        selectAlone(last);
        // Lets the tree and the progress repaint between files during long adds, while user input
        // stays queued.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    tree_->scrollTo(model_->indexOf(last));
    closeProgress();
    emit projectChanged();
}

void TSlideListPanel::BtnAddFolderClick()
{
    // Nothing happens, and no progress is shown, unless the dialog is accepted and names a folder
    // that exists.
    if (!runDialog(*formFolder_))
        return;
    const QString folder = formFolder_->folder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    // Progress starts before the folder is listed, so addFileList closes it even when the list
    // turns out empty.
    if (progress_)
        progress_->Progress(loadingWord_, -1);
    addFileList(FolderFileList(folder, formFolder_->includeSubFolders()));
}

void TSlideListPanel::afterEdit(const std::vector<TSlideListItem>& selection)
{
    // Used after edits that move or remove rows: the strip is refilled from shownAlbum_ without
    // progress, then the new selection is set and mirrored.
    refillStripQuietly();
    setTreeSelection(selection);
    syncStrip(false);
    emit selectionChanged();
}

void TSlideListPanel::BtnRemoveClick()
{
    const std::vector<TSlideListItem> selection = listSelection();
    if (selection.empty())
        return;
    // Counts taken before the removal show afterwards whether album positions shifted and whether
    // anything was removed at all, since the user can cancel the question.
    const int albumsBefore = project_.albumCount();
    const int rowsBefore = totalRows(project_);
    TAskAdapter question(ask);
    // The rows change under the selection model; the panel sets the selection itself afterwards.
    const TRemoveResult result = quietly([&] { return editor_.Remove(selection, question, showError); });
    if (project_.albumCount() != albumsBefore)
        shownAlbum_ = -1;  // positions of albums changed; the strip is rebuilt for the selection
    afterEdit(result.Selection);
    if (totalRows(project_) != rowsBefore)
        emit projectChanged();
}

void TSlideListPanel::BtnUpClick()
{
    const std::vector<TSlideListItem> selection = listSelection();
    if (selection.empty())
        return;
    // Moving albums changes album positions, so the strip is forced to rebuild for whichever album
    // ends up first in the selection.
    if (isAlbumItem(selection.front()))
        shownAlbum_ = -1;
    const std::vector<TSlideListItem> moved = quietly([&] { return editor_.MoveUp(selection); });
    afterEdit(moved);
    emit projectChanged();
}

void TSlideListPanel::BtnDownClick()
{
    const std::vector<TSlideListItem> selection = listSelection();
    if (selection.empty())
        return;
    if (isAlbumItem(selection.front()))
        shownAlbum_ = -1;
    const std::vector<TSlideListItem> moved = quietly([&] { return editor_.MoveDown(selection); });
    afterEdit(moved);
    emit projectChanged();
}

void TSlideListPanel::BtnResizeClick()
{
    // On OK the project is marked changed. On Cancel, project_.resize is restored from the copy
    // taken before, and the dialog is reloaded to match.
    const TResizeChoices remembered = project_.resize;
    formResize_->reload();
    if (runDialog(*formResize_)) {
        emit projectChanged();
        return;
    }
    project_.resize = remembered;
    formResize_->reload();
}

void TSlideListPanel::BtnSortClick()
{
    if (!runDialog(*formSort_))
        return;
    // targetAlbum can itself select album 0 when nothing is selected, so the selection is read
    // after it.
    const int album = targetAlbum();
    const std::vector<TSlideListItem> selection = listSelection();
    const TSortOutcome outcome = quietly([&] { return editor_.Sort(formSort_->key(), formSort_->direction()); });
    // Even after an error, the strip and selection are rebuilt and the project is marked changed.
    if (!outcome.Error.isEmpty())
        showError(outcome.Error);
    rebuildStrip(album, true);
    setTreeSelection(TSlideListEditor::SelectionAfterSort(selection, outcome));
    syncStrip(false);
    emit selectionChanged();
    emit projectChanged();
}

void TSlideListPanel::BtnAddGroupClick()
{
    const TSlideListItem album = quietly([&] { return editor_.AddAlbum(); });
    selectAlone(album);
    tree_->scrollTo(model_->indexOf(album));
    emit projectChanged();
}

void TSlideListPanel::replaceFileOfSelection()
{
    // An empty name, as from a cancelled dialog, changes nothing. Only the first selected slide
    // gets the new file, and nothing happens when albums are selected.
    const QString file = chooseFile();
    if (file.isEmpty())
        return;
    const std::vector<TSlideListItem> selection = listSelection();
    if (selection.empty() || isAlbumItem(selection.front()))
        return;
    const TSlideListItem& first = selection.front();
    ReplaceSlideFile(project_.album(first.AlbumIndex).Slides[static_cast<size_t>(first.SlideIndex)], file);
    strip_->forget(file);
    refreshSlide(first.AlbumIndex, first.SlideIndex);
    // Re-applies the selection in the user's order and mirrors it into the strip, which
    // refreshSlide may have rebuilt.
    const std::vector<TSlideListItem> order = selectedItems();
    setTreeSelection(order);
    syncStrip(false);
    emit selectionChanged();
    emit projectChanged();
}

void TSlideListPanel::refreshSlide(int album, int slide)
{
    model_->rowChanged({TSlideListItem::KindSlide, album, slide});
    if (album != shownAlbum_)
        return;
    // The strip shows the slides' files only: an edit of anything else leaves it as it is. Typing into a
    // panel stores every keystroke into every selected slide, so this must not cost a strip per slide.
    const std::vector<TSlide>& slides = project_.album(album).Slides;
    // The strip is left alone only if the counts agree and its recorded file for this slide still
    // matches; any mismatch rebuilds the whole strip.
    if (slide >= 0 && static_cast<size_t>(slide) < slides.size() && stripFiles_.size() == slides.size() &&
        stripFiles_[static_cast<size_t>(slide)] == slides[static_cast<size_t>(slide)].File)
        return;
    refillStripQuietly();
    const QScopedValueRollback<bool> guard(syncing_, true);
    strip_->selectSlides(SelectedSlidesOf(listSelection(), shownAlbum_));
}

void TSlideListPanel::refreshAlbum(int album)
{
    model_->rowChanged({TSlideListItem::KindAlbum, album, -1});
}

void TSlideListPanel::reloadFromProject()
{
    // Cleared before the reset, because the reset invalidates every persistent index the list
    // holds.
    selectionOrder_.clear();
    model_->reload();
    shownAlbum_ = -1;
    quietly([&] { strip_->clear(); });
    stripFiles_.clear();
    formResize_->reload();
    tree_->expandAll();

    // Selects the last slide of the last album that has any slides. Example: albums with 3 and 0
    // slides give slide 2 of album 0. With no slides at all, album 0 is selected.
    TSlideListItem last = albumRow(0);
    for (int a = project_.albumCount() - 1; a >= 0; --a) {
        if (project_.album(a).SlideCount() > 0) {
            last = {TSlideListItem::KindSlide, a, project_.album(a).SlideCount() - 1};
            break;
        }
    }
    selectAlone(last);
}

// The slide panel of the main window: the toolbar, the two-level list of albums and slides, and the
// thumbnail strip of the shown album, with the Add Folder, Sort and resize dialogs behind the toolbar.
#pragma once

#include "base/sinks.h"
#include "i18n/language.h"
#include "project/project.h"
#include "project/slide_list_ops.h"

#include <QPersistentModelIndex>
#include <QScopedValueRollback>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QDialog;
class QItemSelection;
class QToolBar;
class QTreeView;
class TFormFolder;
class TFormResize;
class TFormSort;
class TSlideListModel;
class TThumbnailStrip;

class TSlideListPanel : public QWidget {
    Q_OBJECT

public:
    // The open-file dialogs' filter: all slide files, then images, SWF movies, FLV videos and videos.
    static const QString kFileFilter;

    TSlideListPanel(TProject& project, const QString& programFolder, QWidget* parent = nullptr);
    ~TSlideListPanel() override;

    // The selected rows in the order they were selected; the last is the one a panel shows.
    std::vector<TSlideListItem> selectedItems() const;
    // Makes exactly these rows selected (one level only), showing their album in the strip.
    void selectItems(const std::vector<TSlideListItem>& items);
    // Rebuilds the list and the strip after a project was loaded into the TProject; the last slide is
    // selected (the first album when there are no slides).
    void reloadFromProject();
    // Shows the slide's row text and thumbnail anew after an edit of its record.
    void refreshSlide(int album, int slide);
    // Repaints an album row after its name changed.
    void refreshAlbum(int album);
    // Replace File: picks a file and puts it into the first selected slide (see ReplaceSlideFile).
    void replaceFileOfSelection();
    // Where "Loading <file>" goes while files are added or the strip is rebuilt; nullptr for nowhere.
    void setProgress(TProgressSink* progress);
    void applyLanguage(const TLanguage& language);

    // The position of the album whose slides the strip shows; -1 before anything was shown.
    int shownAlbumIndex() const { return shownAlbum_; }

    QToolBar* toolBar() const { return toolBar_; }
    QTreeView* VTPhoto() const { return tree_; }
    TThumbnailStrip* ImageEnMViewPhoto() const { return strip_; }
    TSlideListModel* listModel() const { return model_; }
    TFormFolder* folderForm() const { return formFolder_; }
    TFormSort* sortForm() const { return formSort_; }
    TFormResize* resizeForm() const { return formResize_; }

    // Seams for the system dialogs and message boxes; each defaults to the real one, tests replace them.
    std::function<QStringList()> chooseFiles;  // Add File: several existing files, or none on cancel
    std::function<QString()> chooseFile;       // Replace File: one existing file, or empty on cancel
    std::function<bool(QDialog& dialog)> runDialog;  // shows a dialog modally; true on OK
    std::function<TAnswer(const QString& text)> ask;  // Yes/No/Cancel, information icon
    std::function<void(const QString& text)> showError;  // error icon, OK

    QAction* BtnAdd;
    QAction* BtnAddFolder;
    QAction* BtnRemove;
    QAction* BtnUp;
    QAction* BtnDown;
    QAction* BtnResize;
    QAction* BtnSort;
    QAction* BtnAddGroup;

public slots:
    void BtnAddClick();
    void BtnAddFolderClick();
    void BtnRemoveClick();
    void BtnUpClick();
    void BtnDownClick();
    void BtnResizeClick();
    void BtnSortClick();
    void BtnAddGroupClick();

signals:
    void selectionChanged();
    void projectChanged();

private:
    class TAskAdapter;

    void buildToolBar();
    void addFileList(const QStringList& files);
    int targetAlbum();
    std::vector<TSlideListItem> listSelection() const;
    void selectAlone(const TSlideListItem& item);
    void setTreeSelection(const std::vector<TSlideListItem>& items);
    void onTreeSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void onStripSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void keepOneLevel(const QItemSelection& selected);
    void syncStrip(bool progressForSlides);
    void rebuildStrip(int album, bool withProgress);
    void refillStripQuietly();
    void report(const QString& file);
    void closeProgress();
    void afterEdit(const std::vector<TSlideListItem>& selection);

    TProject& project_;
    QString programFolder_;
    TSlideListModel* model_;
    TSlideListEditor editor_;
    QToolBar* toolBar_;
    QTreeView* tree_;
    TThumbnailStrip* strip_;
    TFormFolder* formFolder_;
    TFormSort* formSort_;
    TFormResize* formResize_;
    TProgressSink* progress_ = nullptr;
    QString loadingWord_ = QStringLiteral("Loading");
    int shownAlbum_ = -1;
    std::vector<QString> stripFiles_;  // the file of each slide the strip was built from
    bool syncing_ = false;  // the panel itself is changing a selection
    std::vector<QPersistentModelIndex> selectionOrder_;

    // Runs edit while selection changes are the panel's own; the flag comes back down even when edit throws.
    template <typename Edit>
    auto quietly(Edit edit)
    {
        const QScopedValueRollback<bool> guard(syncing_, true);
        return edit();
    }
};

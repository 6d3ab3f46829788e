/*
 * Builds the widgets of the three task pages and the windows they open, all parented to the main
 * window, and wires their signals so that the pages stay in step with each other and with the
 * shared TProject. A selection or project change in the slide list refills the item panels, an
 * edit in the panels refreshes the matching list row, and a style change rebuilds the style
 * preview. Every preview gets its folders, error sink and text lookup through previewContext.
 * applyLanguage keeps only a pointer to the language, so that object must stay alive for as long
 * as previews are run.
 */
#include "app/main_pages.h"

#include "base/sinks.h"
#include "base/file_kind.h"
#include "app/message_boxes.h"
#include "editing/item_panels.h"
#include "i18n/interface_keys.h"
#include "i18n/interface_text.h"
#include "editing/pan_zoom_window.h"
#include "editing/slide_list_panel.h"
#include "app/options_panel.h"
#include "project/pan_zoom_edit.h"
#include "project/slide_list_ops.h"
#include "publish/preview_snapshots.h"
#include "publish/publish_context.h"
#include "publish/ui/movie_player.h"
#include "publish/ui/preview_window.h"
#include "publish/ui/processing_window.h"
#include "publish/ui/publish_panel.h"
#include "publish/ui/result_window.h"
#include "serve/loopback_server.h"
#include "styles/ui/style_box.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

TMainPages::TMainPages(TProject& project, TCatalogue& styles, TCatalogue& preloaders, const QString& programFolder,
                       const QString& workFolder, TErrorSink& errors, QWidget* window)
    : project_(project), styles_(styles), preloaders_(preloaders), programFolder_(programFolder),
      workFolder_(workFolder), errors_(errors), window_(window),
      warnings_(std::make_unique<TMessageBoxes>(window))
{
    // These windows have the main window as their Qt parent, so Qt deletes them with it; warnings_
    // alone is owned by this object.
    processing_ = new TFormProcessing(window);
    result_ = new TFormResult(window);
    preview_ = new TFormPreview(programFolder, window);
    panZoom_ = new TFormPanZoom(window);

    // Size and options: the movie options with the style box in their place, and the style preview.
    options_ = new TOptionsPanel(project, window);
    // warnings_ is built in the initializer list, so it already exists when the style box takes a
    // reference to it here.
    styleBox_ = new TStyleBox(styles, preloaders, project, programFolder, *warnings_, errors_, window);
    options_->setStyleBox(styleBox_);
    stylePreview_ = new TMoviePlayer(programFolder, window);
    optionsSplitter_ = new QSplitter(Qt::Horizontal, window);
    optionsSplitter_->addWidget(options_);
    optionsSplitter_->addWidget(stylePreview_);
    // Equal stretch shares extra width evenly when the window grows; the first split is set by
    // fitPreviewPane instead.
    optionsSplitter_->setStretchFactor(0, 1);
    optionsSplitter_->setStretchFactor(1, 1);
    // The filter waits for the splitter's first real width; see eventFilter.
    optionsSplitter_->installEventFilter(this);
    optionsPage_ = optionsSplitter_;
    // The default discards the result of openUrl; tests replace the function with their own.
    shellOpen = [](const QUrl& address) { QDesktopServices::openUrl(address); };

    // Image, SWF and Video: the slide list over the panels of the selected rows.
    slideList_ = new TSlideListPanel(project, programFolder, window);
    // Long list operations report to the shared processing window.
    slideList_->setProgress(processing_);
    itemPanels_ = new TItemPanels(project, window);
    auto* slidesSplitter = new QSplitter(Qt::Vertical, window);
    slidesSplitter->addWidget(slideList_);
    slidesSplitter->addWidget(itemPanels_);
    // When the height changes, the list gets three parts of the difference for every two the
    // panels get.
    slidesSplitter->setStretchFactor(0, 3);
    slidesSplitter->setStretchFactor(1, 2);
    slidesPage_ = new QWidget(window);
    slidesStep_ = new QLabel(slidesPage_);
    QFont bold = slidesStep_->font();
    bold.setBold(true);
    slidesStep_->setFont(bold);
    slidesHint_ = new QLabel(slidesPage_);
    auto* slidesLayout = new QVBoxLayout(slidesPage_);
    slidesLayout->setContentsMargins(0, 0, 0, 0);
    slidesLayout->addWidget(slidesStep_);
    slidesLayout->addWidget(slidesHint_);
    // Stretch 1 gives the splitter all the height left below the two labels.
    slidesLayout->addWidget(slidesSplitter, 1);

    publish_ = new TPublishPanel(project, window);
    publishPage_ = publish_;

    // A new selection and a project change can both alter the selected items, so both refill the
    // panels.
    connect(slideList_, &TSlideListPanel::selectionChanged, this,
            [this] { itemPanels_->showItems(slideList_->selectedItems()); });
    connect(slideList_, &TSlideListPanel::projectChanged, this,
            [this] { itemPanels_->showItems(slideList_->selectedItems()); });
    connect(itemPanels_, &TItemPanels::itemEdited, this, [this](int album, int slide) {
        // A negative slide index means the edit concerned the album itself, so the whole album row
        // is refreshed.
        if (slide >= 0)
            slideList_->refreshSlide(album, slide);
        else
            slideList_->refreshAlbum(album);
    });
    connect(itemPanels_, &TItemPanels::replaceFileRequested, this, [this] {
        slideList_->replaceFileOfSelection();
        // Refilled afterwards because the replaced file can change what the panels show.
        itemPanels_->showItems(slideList_->selectedItems());
    });
    connect(itemPanels_, &TItemPanels::previewEffectRequested, this, &TMainPages::previewEffect);
    connect(itemPanels_, &TItemPanels::panZoomRequested, this, &TMainPages::editPanZoom);
    connect(panZoom_, &TFormPanZoom::previewRequested, this, &TMainPages::previewPanZoom);
    connect(styleBox_, &TStyleBox::styleChanged, this, [this] { refreshStylePreview(); });
    connect(styleBox_, &TStyleBox::previewPageRequested, this, &TMainPages::openStylePreviewPage);
    connect(options_, &TOptionsPanel::preloaderSwitched, styleBox_, &TStyleBox::setPreloaderEnabled);
    // Later switches arrive by signal; this call brings the style box in line with the project's
    // setting at start.
    styleBox_->setPreloaderEnabled(project.movie.PreloaderEnabled);
    connect(publish_, &TPublishPanel::publishRequested, this, &TMainPages::publishRequested);
}

TMainPages::~TMainPages() = default;

void TMainPages::reloadFromProject()
{
    options_->reloadFromProject();
    styleBox_->reloadFromProject();
    publish_->reloadFromProject();
    slideList_->reloadFromProject();
    itemPanels_->reloadFromProject();
    // Runs last, after the list has reloaded, so the panels show the list's new selection.
    itemPanels_->showItems(slideList_->selectedItems());
}

void TMainPages::applyLanguage(const TLanguage& language)
{
    options_->applyLanguage(language);
    styleBox_->applyLanguage(language);
    publish_->applyLanguage(language);
    slideList_->applyLanguage(language);
    itemPanels_->applyLanguage(language);
    processing_->applyLanguage(language);
    result_->applyLanguage(language);
    preview_->applyLanguage(language);
    panZoom_->applyLanguage(language);
    slidesStep_->setText(interfaceText(language, TInterfaceWindow::iwSlidePanel, QStringLiteral("Step 1")));
    slidesHint_->setText(interfaceText(language, TInterfaceWindow::iwSlidePanel,
                                       QStringLiteral("Add image, Flash SWF or video files.")));
    // Only the address is kept; previewContext reads it again for every preview.
    language_ = &language;
}

TPublishContext TMainPages::previewContext(TProgressSink* progress) const
{
    std::function<QString(const QString&)> text;
    // Before the first applyLanguage the text function stays empty, and MakePublishContext
    // receives it that way.
    if (language_) {
        const TLanguage* language = language_;
        // The lambda captures the pointer rather than a copy of the language, so it reads the
        // language as it is at each call.
        text = [language](const QString& key) { return language->Text(key); };
    }
    return MakePublishContext(programFolder_, workFolder_, errors_, progress, std::move(text));
}

QString TMainPages::refreshStylePreview(bool webPlayer)
{
    // Without any style there is nothing the preview could show.
    if (project_.movie.StyleName.isEmpty())
        return QString();
    // Any std::exception from building the preview goes to the error sink and yields an empty
    // text, which openStylePreviewPage treats as nothing to open.
    try {
        const QString movie = RunStylePreview(project_, previewContext(nullptr), webPlayer);
        stylePreview_->setBackgroundColor(PreviewBackgroundColor(project_.movie));
        stylePreview_->setMovieSize(QSize(project_.movie.Width, project_.movie.Height));
        stylePreview_->setMovie(movie);
        return movie;
    } catch (const std::exception& error) {
        errors_.Error(QStringLiteral("Error: ") + QString::fromStdString(error.what()));
        return QString();
    }
}

void TMainPages::openStylePreviewPage()
{
    const QString movie = refreshStylePreview(true);
    if (movie.isEmpty())
        return;
    const QFileInfo movieFile(movie);
    // The server is made at the first Preview and kept for later ones; when it cannot listen it is
    // deleted again, so the next click tries anew.
    if (!previewServer_) {
        previewServer_ = new TLoopbackServer(this);
        QString error;
        if (!previewServer_->listen(0, &error)) {
            errors_.Error(QStringLiteral("Error: ") + error);
            delete previewServer_;
            previewServer_ = nullptr;
            return;
        }
    }
    // Each call serves the latest movie's folder at the root, so the page address below resolves
    // inside it: a movie "work/p/style.swf" gives the page "style.html" served from "work/p".
    previewServer_->serveFolder("/", movieFile.absolutePath());
    shellOpen(QUrl(previewServer_->addressOf("/", movieFile.completeBaseName() + QStringLiteral(".html"))));
}

// The splitter's first position gives the style preview room for the movie beside the options.
bool TMainPages::eventFilter(QObject* watched, QEvent* event)
{
    // width() > 0 skips resizes made before layout; the filter is removed first, so the split is
    // fitted only once and later drags by the user are kept.
    if (watched == optionsSplitter_ && event->type() == QEvent::Resize && optionsSplitter_->width() > 0) {
        optionsSplitter_->removeEventFilter(this);
        fitPreviewPane();
    }
    return QObject::eventFilter(watched, event);
}

void TMainPages::fitPreviewPane()
{
    constexpr int kMargin = 24;  // around the movie, and room for a scroll bar
    // The handle's width is taken off, so the two sizes set below add up to the space the panes
    // really get.
    const int total = optionsSplitter_->width() - optionsSplitter_->handleWidth();
    const int options = options_->minimumSizeHint().width();
    // The options keep at least their minimum width where the space allows: with a total of 900,
    // an options hint of 500 and a movie width of 550, the preview gets min(574, 400) = 400; with
    // a movie width of 300 it gets 324 and the options 576.
    const int preview = std::max(0, std::min(project_.movie.Width + kMargin, total - options));
    optionsSplitter_->setSizes({total - preview, preview});
}

void TMainPages::previewEffect()
{
    // The last of the selected items is the one previewed.
    const std::vector<TSlideListItem> items = slideList_->selectedItems();
    if (items.empty())
        return;
    // The preview window belongs to the main window here, and to the editor in previewPanZoom.
    preview_->setOwner(window_);
    runEffectPreview(items.back());
}

void TMainPages::runEffectPreview(const TSlideListItem& item)
{
    try {
        // Progress goes to the processing window; an empty movie path leaves the preview window
        // unopened.
        const QString movie = RunEffectPreview(project_, item, previewContext(processing_));
        if (!movie.isEmpty())
            preview_->showMovie(movie, project_.movie.Width, project_.movie.Height,
                                PreviewBackgroundColor(project_.movie));
    } catch (const std::exception& error) {
        // Errors here appear in a message box, not in the error sink as in refreshStylePreview.
        QMessageBox::critical(window_, QStringLiteral("Lumivale"), QString::fromStdString(error.what()));
    }
}

TSlide* TMainPages::firstSelectedImageSlide(TSlideListItem& item)
{
    // Only the front item after InListOrder counts: an album row there gives null, even when later
    // selected rows are slides.
    const std::vector<TSlideListItem> items = InListOrder(slideList_->selectedItems());
    if (items.empty() || items.front().Kind != TSlideListItem::KindSlide)
        return nullptr;
    item = items.front();
    // at() throws std::out_of_range when the slide index does not fit the album.
    TSlide& slide = project_.album(item.AlbumIndex).Slides.at(static_cast<std::size_t>(item.SlideIndex));
    // item is filled even when null is returned for a file that is not a picture.
    return ClassifyFile(slide.File) == fkImage ? &slide : nullptr;
}

void TMainPages::editPanZoom()
{
    TSlideListItem item;
    TSlide* slide = firstSelectedImageSlide(item);
    if (!slide)
        return;
    // The panels are refilled only when editSlide returns true.
    if (panZoom_->editSlide(*slide, project_.movie.Width, project_.movie.Height))
        itemPanels_->showItems(slideList_->selectedItems());
}

void TMainPages::previewPanZoom()
{
    TSlideListItem item;
    TSlide* slide = firstSelectedImageSlide(item);
    if (!slide)
        return;
    // The preview shows the points being edited; the slide keeps its own until the editor's OK.
    const TTemporaryPanZoomPath temporary(*slide, panZoom_->path());
    // runEffectPreview runs while temporary is alive, so the preview sees the editor's points.
    preview_->setOwner(panZoom_);
    runEffectPreview(item);
}

TProgressSink* TMainPages::progress() const
{
    return processing_;
}

void TMainPages::showResult(const TResultItems* result)
{
    // While the hook is set, the result window is never shown.
    if (showResultHook) {
        showResultHook(result);
        return;
    }
    result_->showResult(result);
}

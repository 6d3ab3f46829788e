// The contents of the main window's three task pages and the windows they open (progress, result,
// previews, the pan-and-zoom editor): what the main window composes, kept apart from its frame of menus
// and navigation.
#pragma once

#include "project/project.h"
#include "publish/publish_context.h"
#include "publish/result_items.h"
#include "styles/catalogue.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QSplitter;
class QUrl;
class QWidget;
class TLoopbackServer;
class TErrorSink;
class TFormPanZoom;
class TFormPreview;
class TFormProcessing;
class TFormResult;
class TItemPanels;
class TLanguage;
class TMessageBoxes;
class TMoviePlayer;
class TOptionsPanel;
class TPublishPanel;
class TSlideListPanel;
class TStyleBox;

class TMainPages : public QObject {
    Q_OBJECT
public:
    TMainPages(TProject& project, TCatalogue& styles, TCatalogue& preloaders, const QString& programFolder,
               const QString& workFolder, TErrorSink& errors, QWidget* window);
    ~TMainPages() override;

    QWidget* optionsPage() const { return optionsPage_; }
    QWidget* slidesPage() const { return slidesPage_; }
    QWidget* publishPage() const { return publishPage_; }
    TSlideListPanel* slideList() const { return slideList_; }
    TItemPanels* itemPanels() const { return itemPanels_; }

    // After a project was loaded or made new: every page shows it again.
    void reloadFromProject();
    // Keeps a reference to the language for the texts of later runs.
    void applyLanguage(const TLanguage& language);
    // Rebuilds and shows the style preview movie (nothing while no style is chosen). With webPlayer its
    // page gets the web player, for a browser. The movie, or an empty text when none could be built.
    QString refreshStylePreview(bool webPlayer = false);
    // The Preview button: refreshes the style preview and opens its page in the browser, served from the
    // loopback address so that it plays.
    void openStylePreviewPage();
    // Opens an address in the browser (tests put in their own).
    std::function<void(const QUrl& address)> shellOpen;
    // The effect preview of the slide the panel shows, in its own window.
    void previewEffect();
    // The pan-and-zoom editor for the first selected slide when it is a picture.
    void editPanZoom();
    // The editor's Preview: the effect preview with the points being edited.
    void previewPanZoom();

    // The progress window of long work.
    TProgressSink* progress() const;
    // Shows the result window: a new result, or the last one with null.
    void showResult(const TResultItems* result);
    // Replaces the modal result window (tests).
    std::function<void(const TResultItems* result)> showResultHook;

signals:
    void publishRequested();

private:
    TPublishContext previewContext(TProgressSink* progress) const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void fitPreviewPane();
    void runEffectPreview(const TSlideListItem& item);
    TSlide* firstSelectedImageSlide(TSlideListItem& item);

    TProject& project_;
    TCatalogue& styles_;
    TCatalogue& preloaders_;
    QString programFolder_;
    QString workFolder_;
    TErrorSink& errors_;
    QWidget* window_;
    std::unique_ptr<TMessageBoxes> warnings_;
    const TLanguage* language_ = nullptr;

    TFormProcessing* processing_ = nullptr;
    TFormResult* result_ = nullptr;
    TFormPreview* preview_ = nullptr;
    TFormPanZoom* panZoom_ = nullptr;
    TOptionsPanel* options_ = nullptr;
    TStyleBox* styleBox_ = nullptr;
    TMoviePlayer* stylePreview_ = nullptr;
    QSplitter* optionsSplitter_ = nullptr;
    TLoopbackServer* previewServer_ = nullptr;
    TSlideListPanel* slideList_ = nullptr;
    TItemPanels* itemPanels_ = nullptr;
    TPublishPanel* publish_ = nullptr;
    QLabel* slidesStep_ = nullptr;
    QLabel* slidesHint_ = nullptr;
    QWidget* optionsPage_ = nullptr;
    QWidget* slidesPage_ = nullptr;
    QWidget* publishPage_ = nullptr;
};

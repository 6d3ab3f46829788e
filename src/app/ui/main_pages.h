// The contents of the main window's three task pages and the windows they open (progress, result,
// previews): what the main window composes, kept apart from its frame of menus and navigation.
#pragma once

#include "project/project.h"
#include "publish/result_items.h"
#include "styles/catalogue.h"

#include <QObject>
#include <QString>

class QWidget;
class TLanguage;
class TPublishProgress;

class TMainPages : public QObject {
    Q_OBJECT
public:
    TMainPages(TProject& project, TCatalogue& styles, TCatalogue& preloaders, const QString& programFolder,
               const QString& workFolder, QWidget* window);
    ~TMainPages() override;

    QWidget* optionsPage() const { return optionsPage_; }
    QWidget* slidesPage() const { return slidesPage_; }
    QWidget* publishPage() const { return publishPage_; }

    // After a project was loaded or made new: every page shows it again.
    void reloadFromProject();
    void applyLanguage(const TLanguage& language);
    // Rebuilds and shows the style preview movie.
    void refreshStylePreview();

    // The progress window of long work; null when there is none.
    TPublishProgress* progress() const;
    // Shows the result window: a new result, or the last one with null.
    void showResult(const TResultItems* result);

signals:
    void publishRequested();

private:
    TProject& project_;
    TCatalogue& styles_;
    TCatalogue& preloaders_;
    QString programFolder_;
    QString workFolder_;
    QWidget* window_;
    QWidget* optionsPage_ = nullptr;
    QWidget* slidesPage_ = nullptr;
    QWidget* publishPage_ = nullptr;
};

// The main window: menus, toolbar and the navigation between the three task pages (size and options,
// the slide list, publishing). It owns the project and the style and preloader catalogues, and runs the
// project commands (new, open, save), the language switch, publishing and the close query.
#pragma once

#include "i18n/language.h"
#include "publish/result_items.h"
#include "project/project.h"
#include "styles/catalogue.h"

#include <QMainWindow>

#include <atomic>
#include <functional>
#include <memory>

class QAction;
class QListWidget;
class QMenu;
class QSettings;
class QStackedWidget;
class QToolBar;
class TErrorSink;
class TFormSaveProject;
class TFormUpdate;
class TQuestionSink;
class TMainPages;

// What the window needs from outside; tests give their own folders, settings and seams.
struct TMainWindowServices {
    QString ProgramFolder;  // trailing "/"
    QString WorkFolder;     // trailing "/"
    QSettings* Settings = nullptr;      // required
    TErrorSink* Errors = nullptr;       // null: message boxes over the window
    TQuestionSink* Questions = nullptr; // null: message boxes over the window
    // Picks a project file to open; empty when cancelled.
    std::function<QString(QWidget* parent)> ChooseProjectFile;
    // Opens an address or a local file with the desktop's program for it.
    std::function<bool(const QUrl& url)> OpenUrl;
    // Shows a publish result instead of the modal result window (tests).
    std::function<void(const TResultItems* result)> ShowResult;
    // The project the first activation opens instead of the program folder's default.sgm (the program's
    // command line); empty for the default.
    QString StartProject;
};

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMain(TMainWindowServices services, QWidget* parent = nullptr);
    ~TFormMain() override;

    TProject& project() { return project_; }
    const TCatalogue& styles() const { return styles_; }
    const TCatalogue& preloaders() const { return preloaders_; }
    const TLanguage& language() const { return language_; }

    // Shows the page of the navigation item: 0 size and options, 1 slides, 2 publish.
    void showPage(int index);
    int currentPage() const;

    // The first activation: maximised, the start project (or else the default project) loaded, the style
    // preview refreshed, and the update reminder shown when it is due. Later calls do nothing.
    void firstActivation();

    // The project commands of the toolbar and the Project menu.
    void newProject();
    void openProject();
    void saveProject();
    // Reads a project file over the current project and shows it; false when it could not be read.
    bool loadProject(const QString& file);

    // The Languages menu: remembers the choice and applies its texts to every window.
    void switchLanguage(const QString& menuEntry);

    // The Publish button: the whole publish run with its progress and result windows.
    void publish();

    // The update window of the Update button and the start's reminder.
    TFormUpdate* updateWindow() const { return updateWindow_; }

    // The Languages menu's entries, for tests.
    QStringList languageEntries() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createNavigation();
    void selectFirstCatalogueEntries();
    void applyLanguage();
    bool loadStartProject();
    void projectReloaded();
    void refreshStylePreview();
    void openAddress(const QString& address);

    TMainWindowServices services_;
    std::unique_ptr<TErrorSink> ownErrors_;
    std::unique_ptr<TQuestionSink> ownQuestions_;
    TErrorSink& errors_;
    TQuestionSink& questions_;
    TLanguage language_;
    TCatalogue styles_;
    TCatalogue preloaders_;
    TProject project_;
    bool firstActivation_ = true;
    // A publish run is going on; closing the window asks to stop it (stopPublish_), and the window closes
    // once the run has ended.
    bool publishing_ = false;
    bool closeAfterPublish_ = false;
    std::atomic<bool> stopPublish_{false};

    QListWidget* navigation_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    std::unique_ptr<TMainPages> content_;
    TFormSaveProject* saveDialog_ = nullptr;
    TFormUpdate* updateWindow_ = nullptr;

    QMenu* menuProject_ = nullptr;
    QMenu* menuTasks_ = nullptr;
    QMenu* menuHelp_ = nullptr;
    QMenu* menuLanguages_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QAction* actNew_ = nullptr;
    QAction* actOpen_ = nullptr;
    QAction* actSave_ = nullptr;
    QAction* actExit_ = nullptr;
    QAction* actOptions_ = nullptr;
    QAction* actSlides_ = nullptr;
    QAction* actPublish_ = nullptr;
    QAction* actResultWindow_ = nullptr;
    QAction* actResult_ = nullptr;
    QAction* actUpdate_ = nullptr;
    QAction* actHelp_ = nullptr;
    QAction* actCheckUpdates_ = nullptr;
    QAction* actHelpDocument_ = nullptr;
    QAction* actFaq_ = nullptr;
    QAction* actHomepage_ = nullptr;
    QAction* actContact_ = nullptr;
    QAction* actAbout_ = nullptr;
};

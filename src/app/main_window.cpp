/*
 * Builds the main window and routes its commands. The constructor loads the style and preloader
 * catalogues and points the project at their first entries. It then builds actions, menus, toolbar
 * and the TMainPages content, applies the saved language and shows the first page. The first
 * activation loads the start project or the default one, and new, open and save read or write
 * project_. Publishing runs on its own thread while a local event loop keeps the window alive;
 * errors and progress come back through the main-thread sinks, and a shared atomic flag stops the
 * run. Closing asks to save, or during a run to stop it and close afterwards.
 */
#include "app/main_window.h"

#include "base/folders.h"
#include "i18n/language_choice.h"
#include "base/settings.h"
#include "base/sinks.h"
#include "app/main_pages.h"
#include "app/main_thread_sinks.h"
#include "app/message_boxes.h"
#include "app/form_update.h"
#include "app/save_project_dialog.h"
#include "i18n/interface_keys.h"
#include "i18n/interface_text.h"
#include "widgets/drawn_icons.h"
#include "i18n/language_choice.h"
#include "project/project_file_reader.h"
#include "project/project_file_save.h"
#include "project/snapshot.h"
#include "publish/publish_context.h"
#include "publish/publish_run.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QStackedWidget>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <exception>
#include <optional>

namespace {

// The maker's pages; the site is the same placeholder address the new slides link to.
const char* const kFaqAddress = "http://www.example.com/lumivale/faq.html";
const char* const kHomepageAddress = "http://www.example.com/lumivale/";
const char* const kContactAddress = "http://www.example.com/lumivale/contact.html";

// Captions of the three navigation items by row. applyLanguage indexes this array with the list's
// rows, so it needs as many entries as createNavigation adds items.
const char* const kNavigationKeys[] = {"Size and Options", "Image, SWF and Video", "Publish"};

QString defaultProjectChooser(QWidget* parent)
{
    // Returns an empty string on cancel, which openProject takes as nothing to open.
    return QFileDialog::getOpenFileName(parent, QString(), QString(), QStringLiteral("Project files (*.sgm)"));
}

bool defaultOpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace

// Members are initialised in declaration order, so ownErrors_ and ownQuestions_ exist before
// errors_ and questions_ bind to them. When services supplies a sink, no own box sink is made and
// the reference binds to the given one.
TFormMain::TFormMain(TMainWindowServices services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)),
      ownErrors_(services_.Errors ? nullptr : std::make_unique<TMessageBoxes>(this)),
      ownQuestions_(services_.Questions ? nullptr : std::make_unique<TMessageBoxes>(this)),
      errors_(services_.Errors ? *services_.Errors : *ownErrors_),
      questions_(services_.Questions ? *services_.Questions : *ownQuestions_), project_(services_.WorkFolder)
{
    // Filling the empty callbacks here lets every later call use services_ without a null check.
    if (!services_.ChooseProjectFile)
        services_.ChooseProjectFile = defaultProjectChooser;
    if (!services_.OpenUrl)
        services_.OpenUrl = defaultOpenUrl;

    // The catalogues first: the pages show their entries, and the project points into them.
    preloaders_ = LoadCatalogue(services_.ProgramFolder, kPreloaderFolder, &errors_);
    styles_ = LoadCatalogue(services_.ProgramFolder, kStyleFolder, &errors_);
    selectFirstCatalogueEntries();

    // createMenus and createToolBar add the actions, so the actions must exist first.
    createActions();
    createMenus();
    createToolBar();

    // content_ must exist before createNavigation, which stacks its three pages.
    content_ = std::make_unique<TMainPages>(project_, styles_, preloaders_, services_.ProgramFolder,
                                            services_.WorkFolder, errors_, this);
    if (services_.ShowResult)
        content_->showResultHook = services_.ShowResult;
    // Page links go through services_.OpenUrl like the window's own links.
    content_->shellOpen = [this](const QUrl& address) { services_.OpenUrl(address); };
    connect(content_.get(), &TMainPages::publishRequested, this, &TFormMain::publish);
    createNavigation();
    saveDialog_ = new TFormSaveProject(errors_, this);
    updateWindow_ = new TFormUpdate(*services_.Settings, services_.OpenUrl, this);

    language_ = loadChosenLanguage(*services_.Settings, services_.ProgramFolder);
    // applyLanguage sets every caption, so it runs only after the menus, navigation, save dialog
    // and update window exist.
    applyLanguage();
    // The callback runs pending events while the folders are created.
    createWorkFolders(services_.WorkFolder, services_.ProgramFolder, [] { QApplication::processEvents(); });
    showPage(0);
    resize(1100, 760);
}

TFormMain::~TFormMain() = default;

// The project keeps raw pointers to the entries' parameters, so the catalogues must outlive it;
// they are declared before project_ and are therefore destroyed after it. An empty catalogue
// leaves that part of the project unchanged.
void TFormMain::selectFirstCatalogueEntries()
{
    if (!styles_.empty()) {
        project_.movie.StyleName = styles_.front().Name;
        project_.movie.Style = styles_.front().Params.get();
    }
    if (!preloaders_.empty()) {
        project_.movie.PreloaderName = preloaders_.front().Name;
        project_.movie.Preloader = preloaders_.front().Params.get();
    }
}

void TFormMain::createActions()
{
    QStyle* look = style();
    auto action = [&](QStyle::StandardPixmap icon, auto slot) {
        // SP_CustomBase serves as "no standard icon": those actions get an empty icon, and New
        // gets a drawn one right after.
        auto* a = new QAction(icon == QStyle::SP_CustomBase ? QIcon() : look->standardIcon(icon), QString(), this);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    actNew_ = action(QStyle::SP_CustomBase, [this] { newProject(); });
    actNew_->setIcon(DrawnIcon(TDrawnIcon::NewProject));
    actOpen_ = action(QStyle::SP_DialogOpenButton, [this] { openProject(); });
    actSave_ = action(QStyle::SP_DialogSaveButton, [this] { saveProject(); });
    actExit_ = action(QStyle::SP_CustomBase, [this] { close(); });
    actOptions_ = action(QStyle::SP_CustomBase, [this] { showPage(0); });
    actSlides_ = action(QStyle::SP_CustomBase, [this] { showPage(1); });
    actPublish_ = action(QStyle::SP_CustomBase, [this] { showPage(2); });
    actResultWindow_ = action(QStyle::SP_CustomBase, [this] { content_->showResult(nullptr); });
    actResult_ = action(QStyle::SP_FileDialogDetailedView, [this] { content_->showResult(nullptr); });
    // Two actions share one handler because the toolbar and the Help menu show them under
    // different texts.
    const auto checkUpdates = [this] { updateWindow_->checkNow(); };
    actUpdate_ = action(QStyle::SP_BrowserReload, checkUpdates);
    actCheckUpdates_ = action(QStyle::SP_CustomBase, checkUpdates);
    const auto helpDocument = [this] {
        // help.chm where one was put into the program folder; Linux readers of it are rare, so ours is
        // help.html, which every browser opens.
        for (const char* name : {"help.chm", "help.html"}) {
            // ProgramFolder ends in "/", so the name is appended directly. The first file found
            // wins; with neither present, the homepage opens.
            const QString help = services_.ProgramFolder + QLatin1String(name);
            if (QFileInfo(help).isFile()) {
                services_.OpenUrl(QUrl::fromLocalFile(help));
                return;
            }
        }
        openAddress(QString::fromLatin1(kHomepageAddress));
    };
    actHelp_ = action(QStyle::SP_DialogHelpButton, helpDocument);
    actHelpDocument_ = action(QStyle::SP_CustomBase, helpDocument);
    actFaq_ = action(QStyle::SP_CustomBase, [this] { openAddress(QString::fromLatin1(kFaqAddress)); });
    actHomepage_ = action(QStyle::SP_CustomBase, [this] { openAddress(QString::fromLatin1(kHomepageAddress)); });
    actContact_ = action(QStyle::SP_CustomBase, [this] { openAddress(QString::fromLatin1(kContactAddress)); });
    actAbout_ = action(QStyle::SP_CustomBase, [this] {
        QMessageBox::about(this, QStringLiteral("Lumivale"),
                           QStringLiteral("<b>Lumivale %1</b><p>Flash slideshows and photo galleries for web pages.</p>")
                               .arg(QStringLiteral(LUMIVALE_VERSION)));
    });
}

void TFormMain::createMenus()
{
    // Menu titles start empty; applyLanguage fills them in.
    menuProject_ = menuBar()->addMenu(QString());
    menuProject_->addActions({actNew_, actOpen_, actSave_});
    menuProject_->addSeparator();
    menuProject_->addAction(actExit_);

    menuTasks_ = menuBar()->addMenu(QString());
    menuTasks_->addActions({actOptions_, actSlides_, actPublish_});
    menuTasks_->addSeparator();
    menuTasks_->addAction(actResultWindow_);

    menuHelp_ = menuBar()->addMenu(QString());
    menuLanguages_ = menuHelp_->addMenu(QString());
    // Each entry's text is captured and handed to switchLanguage when the entry is clicked.
    for (const QString& entry : languageMenuEntries(services_.ProgramFolder)) {
        QAction* item = menuLanguages_->addAction(entry);
        connect(item, &QAction::triggered, this, [this, entry] { switchLanguage(entry); });
    }
    menuHelp_->addActions({actCheckUpdates_, actHelpDocument_, actFaq_, actHomepage_, actContact_});
    menuHelp_->addSeparator();
    menuHelp_->addAction(actAbout_);
}

void TFormMain::createToolBar()
{
    toolBar_ = addToolBar(QStringLiteral("Project"));
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setMovable(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar_->addActions({actNew_, actOpen_, actSave_, actResult_, actUpdate_, actHelp_});
    // The three project buttons show their icon alone, with the text as the hint.
    for (QAction* action : {actNew_, actOpen_, actSave_})
        if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TFormMain::createNavigation()
{
    navigation_ = new QListWidget(this);
    navigation_->setObjectName(QStringLiteral("Navigation"));
    navigation_->setViewMode(QListView::IconMode);
    navigation_->setFlow(QListView::TopToBottom);
    navigation_->setMovement(QListView::Static);
    navigation_->setIconSize(QSize(40, 40));
    navigation_->setFixedWidth(170);
    navigation_->setWordWrap(true);
    navigation_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    navigation_->setSpacing(8);
    for (const TDrawnIcon icon : {TDrawnIcon::StepOptions, TDrawnIcon::StepSlides, TDrawnIcon::StepPublish}) {
        auto* item = new QListWidgetItem(DrawnIcon(icon), QString(), navigation_);
        item->setTextAlignment(Qt::AlignHCenter);
        item->setSizeHint(QSize(160, 84));
    }
    // Row -1 comes when the list has no current item and is ignored. showPage also sets the row,
    // but only when it differs, so this signal does not recurse.
    connect(navigation_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            showPage(row);
    });

    // The stack index matches the navigation row: 0 options, 1 slides, 2 publish.
    pages_ = new QStackedWidget(this);
    pages_->addWidget(content_->optionsPage());
    pages_->addWidget(content_->slidesPage());
    pages_->addWidget(content_->publishPage());

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->addWidget(navigation_);
    layout->addWidget(pages_, 1);
    setCentralWidget(central);
}

void TFormMain::showPage(int index)
{
    // An index out of range, such as 3 with three pages, is ignored.
    if (index < 0 || index >= pages_->count())
        return;
    pages_->setCurrentIndex(index);
    // setCurrentRow emits currentRowChanged, which calls showPage again with the same index. This
    // check keeps that nested call from setting the row again.
    if (navigation_->currentRow() != index)
        navigation_->setCurrentRow(index);
    // The chosen item shows its active icon: the selected look of the list's icon mode.
    for (int row = 0; row < navigation_->count(); ++row) {
        QFont font = navigation_->item(row)->font();
        font.setBold(row == index);
        navigation_->item(row)->setFont(font);
    }
}

int TFormMain::currentPage() const
{
    return pages_->currentIndex();
}

void TFormMain::firstActivation()
{
    // The flag is cleared before any work. An activation change raised by showMaximized or by a
    // message box inside this call therefore starts no second run.
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    showMaximized();
    // If there is no start project or it fails to load, the program folder's default.sgm is loaded
    // instead.
    if (!loadStartProject())
        loadProject(services_.ProgramFolder + QStringLiteral("default.sgm"));
    updateWindow_->remindIfDue();
}

bool TFormMain::loadStartProject()
{
    // When no start project is named, the caller falls back to the default project without a
    // message.
    if (services_.StartProject.isEmpty())
        return false;
    const QString shown = QDir::toNativeSeparators(services_.StartProject);
    const QString fallback = QStringLiteral(" The default project is opened instead.");
    // A missing file would load nothing and say nothing; the user named it, so say why the default project
    // comes instead, in one box with the reader's own reason.
    TCollectingSink reported;
    // Messages go to a collecting sink instead of errors_, so a failed load can be reported as one
    // box.
    switch (LoadProject(services_.StartProject, project_, styles_, preloaders_, services_.ProgramFolder, reported)) {
    case TLoadOutcome::Loaded:
        // On a load with notices, each collected message is shown in its own box.
        for (const QString& notice : reported.errors)
            errors_.Error(notice);
        projectReloaded();
        return true;
    case TLoadOutcome::NotFound:
        errors_.Error(QStringLiteral("Error: The project file \"%1\" does not exist.").arg(shown) + fallback);
        return false;
    case TLoadOutcome::Failed:
        break;
    }
    // Several messages are joined with spaces, and 7 is the length of "Error: ". Example: "Error:
    // Bad header" becomes "Bad header.", which gives "Error: The project file "x" cannot be read:
    // Bad header. The default project is opened instead."
    QString reason = reported.errors.join(QLatin1Char(' '));
    if (reason.startsWith(QLatin1String("Error: ")))
        reason.remove(0, 7);
    if (!reason.endsWith(QLatin1Char('.')))
        reason += QLatin1Char('.');
    errors_.Error(QStringLiteral("Error: The project file \"%1\" cannot be read: %2").arg(shown, reason) + fallback);
    return false;
}

void TFormMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The base handler runs first; only the first activation after construction does the start
    // work.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && firstActivation_)
        firstActivation();
}

bool TFormMain::loadProject(const QString& file)
{
    const TLoadOutcome outcome = LoadProject(file, project_, styles_, preloaders_, services_.ProgramFolder, errors_);
    // Called whatever the outcome, so the pages show the project as LoadProject left it.
    projectReloaded();
    return outcome == TLoadOutcome::Loaded;
}

void TFormMain::projectReloaded()
{
    content_->reloadFromProject();
    refreshStylePreview();
}

void TFormMain::refreshStylePreview()
{
    content_->refreshStylePreview();
}

void TFormMain::newProject()
{
    const QString question =
        QStringLiteral("Do you want to start a new project? The current project configuration will be lost.");
    // Only an explicit Yes continues; No and Cancel both keep the current project.
    if (questions_.Ask(question) != TAnswer::Yes)
        return;
    loadProject(services_.ProgramFolder + QStringLiteral("default.sgm"));
}

void TFormMain::openProject()
{
    const QString file = services_.ChooseProjectFile(this);
    if (file.isEmpty())
        return;
    loadProject(file);
}

void TFormMain::saveProject()
{
    // The dialog gathers the file name and the save-all choice; any result other than Accepted
    // writes nothing.
    if (saveDialog_->exec() != QDialog::Accepted)
        return;
    SaveProjectAs(project_, saveDialog_->fileName(), saveDialog_->saveAllFiles(), services_.ProgramFolder, errors_);
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    if (publishing_) {
        // The run stops the converter and ends at its next step, leaving only complete files; the window
        // closes when it has.
        event->ignore();
        if (questions_.Ask(QStringLiteral("Publishing is not finished. Do you want to stop it and exit?")) ==
            TAnswer::Yes) {
            closeAfterPublish_ = true;
            // The run reads stopPublish_ through context.Cancel. closeAfterPublish_ makes
            // publish() close the window once the run has returned.
            stopPublish_ = true;
        }
        return;
    }
    switch (questions_.Ask(QStringLiteral("Do you want to save the current project before exiting?"))) {
    case TAnswer::Yes:
        // The window closes whether or not the save dialog was completed.
        saveProject();
        event->accept();
        break;
    case TAnswer::No: event->accept(); break;
    case TAnswer::Cancel: event->ignore(); break;
    }
}

void TFormMain::publish()
{
    // Optional, because a snapshot exists only after BuildProjectSnapshot returns.
    std::optional<TProjectSnapshot> snapshot;
    try {
        snapshot = BuildProjectSnapshot(project_);
    } catch (const std::exception& error) {
        // Any failure while building the snapshot shows the general error box, and nothing is
        // published.
        QMessageBox::critical(this, QStringLiteral("Lumivale"), QString::fromStdString(error.what()));
        return;
    }
    try {
        // A project without slides is refused through the error sink before any thread starts.
        CheckProjectHasSlides(*snapshot);
    } catch (const EPublishRefusedError& error) {
        errors_.Error(QStringLiteral("Error: ") + QString::fromStdString(error.what()));
        return;
    }
    // The run works on a thread of its own so the progress window stays responsive; the window waits
    // for it, and nothing can be edited meanwhile: the snapshot still points at the style parameters.
    TMainThreadErrors errors(errors_, *this);
    std::optional<TMainThreadProgress> progress;
    // When the pages offer no progress window, the run gets a null progress sink.
    if (TProgressSink* window = content_->progress())
        progress.emplace(*window, *this);
    // A copy, so the worker's text lookups never read language_ itself.
    const TLanguage language = language_;
    TPublishContext context =
        MakePublishContext(services_.ProgramFolder, services_.WorkFolder, errors, progress ? &*progress : nullptr,
                           [language](const QString& key) { return language.Text(key); });
    // Reset so that an earlier stop request does not cancel this run.
    stopPublish_ = false;
    context.Cancel = &stopPublish_;

    TResultItems result;
    std::exception_ptr failure;
    QEventLoop loop;
    // The worker writes result or failure by reference. They are read only after run->wait(), so
    // the two threads never touch them at the same time.
    std::unique_ptr<QThread> run(QThread::create([&] {
        try {
            result = PublishMovie(*snapshot, TPublishMode::Publish, context);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    // finished is emitted on the run's thread, so quit reaches the loop as a queued event. It is
    // not lost even if the run ends before loop.exec starts.
    connect(run.get(), &QThread::finished, &loop, &QEventLoop::quit);
    // The central widget, menus and toolbar are disabled so nothing changes project_ while the
    // snapshot is in use. The window's close button still reaches closeEvent.
    centralWidget()->setEnabled(false);
    menuBar()->setEnabled(false);
    toolBar_->setEnabled(false);
    publishing_ = true;
    run->start();
    // The loop processes the worker's blocking error calls and queued progress calls. Blocked in
    // wait() alone, a blocking error call would never return.
    loop.exec();
    // Makes sure the thread has ended before result, failure and run are used or destroyed.
    run->wait();
    publishing_ = false;
    centralWidget()->setEnabled(true);
    menuBar()->setEnabled(true);
    toolBar_->setEnabled(true);

    if (closeAfterPublish_) {
        closeAfterPublish_ = false;
        // Posted with zero delay so that close runs after publish() returns. Because publishing_
        // is false by then, closeEvent asks the save question.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (failure) {
        try {
            // Rethrown so the stored exception can be sorted by type.
            std::rethrow_exception(failure);
        } catch (const EPublishRefusedError& error) {
            // Refused before anything was written: the output folder cannot be written.
            errors_.Error(QStringLiteral("Error: ") + QString::fromStdString(error.what()));
        } catch (const std::exception& error) {
            // The general error box: the run ended where it failed, files written until then stay.
            QMessageBox::critical(this, QStringLiteral("Lumivale"), QString::fromStdString(error.what()));
        } catch (...) {
            QMessageBox::critical(this, QStringLiteral("Lumivale"), QStringLiteral("The publish run failed."));
        }
        return;
    }
    // Reached only on success: shows the result window, or the ShowResult hook set in the
    // constructor.
    content_->showResult(&result);
}

QStringList TFormMain::languageEntries() const
{
    QStringList entries;
    for (const QAction* action : menuLanguages_->actions())
        entries << action->text();
    return entries;
}

void TFormMain::switchLanguage(const QString& menuEntry)
{
    // chooseLanguage gets the settings and the menu entry and returns the path of the language
    // file that is loaded next.
    const QString path = chooseLanguage(*services_.Settings, services_.ProgramFolder, menuEntry);
    language_ = TLanguage::fromFile(path);
    applyLanguage();
}

void TFormMain::applyLanguage()
{
    auto text = [&](const char* key) {
        return interfaceText(language_, TInterfaceWindow::iwMainMenus, QString::fromLatin1(key));
    };
    setWindowTitle(text("Lumivale"));
    menuProject_->setTitle(text("Project"));
    menuTasks_->setTitle(text("Tasks"));
    menuHelp_->setTitle(text("Help"));
    menuLanguages_->setTitle(text("Languages"));
    actNew_->setText(text("New Project"));
    actOpen_->setText(text("Open Project"));
    actSave_->setText(text("Save Project"));
    actExit_->setText(text("Exit"));
    actOptions_->setText(text("Size and Options"));
    actSlides_->setText(text("Image, SWF and Video"));
    actPublish_->setText(text("Publish"));
    actResultWindow_->setText(text("Result Window"));
    actResult_->setText(text("Result"));
    actResult_->setToolTip(text("Click to Display Result Window"));
    actUpdate_->setText(text("Update"));
    actUpdate_->setToolTip(text("Check for Updates"));
    actHelp_->setText(text("Help"));
    actHelp_->setToolTip(text("Help Document"));
    actCheckUpdates_->setText(text("Check for Updates"));
    actHelpDocument_->setText(text("Help Document"));
    actFaq_->setText(text("Online FAQ"));
    actHomepage_->setText(text("Homepage"));
    actContact_->setText(text("Contact Us"));
    actAbout_->setText(text("About"));
    // Row n takes the caption for kNavigationKeys[n].
    for (int row = 0; row < navigation_->count(); ++row)
        navigation_->item(row)->setText(text(kNavigationKeys[row]));
    // The owned dialogs and pages receive the same language.
    saveDialog_->applyLanguage(language_);
    updateWindow_->applyLanguage(language_);
    content_->applyLanguage(language_);
}

void TFormMain::openAddress(const QString& address)
{
    services_.OpenUrl(QUrl(address));
}

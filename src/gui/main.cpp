// The desktop program: the main window over the program folder and the user's work folder. The one
// argument, a project file (what the desktop passes on a double-click), is opened instead of the default
// project.
#include "base/folders.h"
#include "base/memory_return.h"
#include "base/settings.h"
#include "app/main_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QSettings>

int main(int argc, char** argv)
{
    ReturnLargeBuffersToSystem();
    // The preview player's web view shares OpenGL contexts; this must be set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivale"));
    QApplication::setApplicationVersion(QStringLiteral(LUMIVALE_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Flash slideshows and photo galleries for web pages."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("project"), QStringLiteral("A project file (.sgm) to open."),
                                 QStringLiteral("[project]"));
    parser.process(app);

    const std::unique_ptr<QSettings> settings = OpenUserSettings();
    TMainWindowServices services;
    services.ProgramFolder = GetProgramFolder();
    services.WorkFolder = GetWorkFolder();
    services.Settings = settings.get();
    // Relative to where the program was started, not to the program folder.
    if (const QStringList projects = parser.positionalArguments(); !projects.isEmpty())
        services.StartProject = QFileInfo(projects.first()).absoluteFilePath();
    TFormMain window(services);
    window.show();
    // The default project loads when the window is first activated; without a window manager (a bare X
    // server) nothing would activate it.
    window.activateWindow();
    return QApplication::exec();
}

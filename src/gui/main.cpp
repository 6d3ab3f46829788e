// The desktop program: the main window over the program folder and the user's work folder.
#include "base/folders.h"
#include "base/settings.h"
#include "app/main_window.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char** argv)
{
    // The preview player's web view shares OpenGL contexts; this must be set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivale"));
    QApplication::setApplicationVersion(QStringLiteral(LUMIVALE_VERSION));

    const std::unique_ptr<QSettings> settings = OpenUserSettings();
    TMainWindowServices services;
    services.ProgramFolder = GetProgramFolder();
    services.WorkFolder = GetWorkFolder();
    services.Settings = settings.get();
    TFormMain window(services);
    window.show();
    // The default project loads when the window is first activated; without a window manager (a bare X
    // server) nothing would activate it.
    window.activateWindow();
    return QApplication::exec();
}

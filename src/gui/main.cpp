// The desktop program. Until the main window exists it prepares the work folders, tells where the program
// and work folders are, and exits.
#include "app/folders.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumivale"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMIVALE_VERSION));

    const QString programFolder = GetProgramFolder();
    const QString workFolder = GetWorkFolder();
    createWorkFolders(workFolder, programFolder);

    std::printf("Lumivale %s\n", LUMIVALE_VERSION);
    std::printf("Program folder: %s\n", qUtf8Printable(programFolder));
    std::printf("Work folder: %s\n", qUtf8Printable(workFolder));
    return 0;
}

/*
 * Finds the program, documents and work folders, each ending in "/", and prepares the sub-folders
 * of the work folder. Environment variables are checked before the platform's own answers. The
 * documents and work folders go through existingFolder, which creates them on request.
 * createWorkFolders copies sample pictures only on the run that creates "preview/images".
 */
#include "base/folders.h"

#include "base/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString environmentFolder(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        return {};
    // A relative value is made absolute against the current directory.
    return withTrailingSlash(QFileInfo(normalizeSeparators(value)).absoluteFilePath());
}

QString existingFolder(const QString& folder)
{
    // The result of mkpath is not checked; the path is returned whether or not it could be
    // created.
    QDir().mkpath(folder);
    return folder;
}

} // namespace

QString GetProgramFolder()
{
    if (QString overridden = environmentFolder("LUMIVALE_PROGRAM_DIR"); !overridden.isEmpty())
        return overridden;
    if (QCoreApplication::instance())
        return withTrailingSlash(QCoreApplication::applicationDirPath());
    // symLinkTarget is empty where /proc/self/exe does not exist, which leads to the current
    // directory.
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (!executable.isEmpty())
        return withTrailingSlash(QFileInfo(executable).absolutePath());
    return withTrailingSlash(QDir::currentPath());
}

QString GetDocumentsFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) {
#ifdef Q_OS_WIN
        documents = QStringLiteral("C:/Documents");
#else
        documents = QDir::homePath() + QStringLiteral("/Documents");
#endif
    }
    return existingFolder(withTrailingSlash(documents));
}

QString GetWorkFolder()
{
    if (QString overridden = environmentFolder("LUMIVALE_WORK_DIR"); !overridden.isEmpty())
        return existingFolder(overridden);
    return existingFolder(GetDocumentsFolder() + QStringLiteral("Corvane/Lumivale/"));
}

int createWorkFolders(const QString& workFolder, const QString& programFolder,
                      const std::function<void()>& betweenFiles)
{
    const QString work = withTrailingSlash(workFolder);
    QDir root;
    for (const char* sub : {"output", "temp", "preview"})
        root.mkpath(work + QLatin1String(sub));

    const QString previewImages = work + QStringLiteral("preview/images");
    // An existing "preview/images" ends the work here and returns 0, so the samples are copied
    // only on the run that creates the folder.
    if (QFileInfo::exists(previewImages))
        return 0;
    root.mkpath(previewImages);

    const QDir samples(withTrailingSlash(programFolder) + QStringLiteral("images"));
    int copied = 0;
    // Name filters match without regard to case, as the pattern did on the original file system.
    const QStringList names = samples.entryList({QStringLiteral("*.jpg")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        const QString target = previewImages + QLatin1Char('/') + name;
        // QFile::copy does not overwrite, so any file already at the target is removed first.
        QFile::remove(target);
        if (QFile::copy(samples.filePath(name), target))
            ++copied;
        // Runs after every file, whether or not its copy succeeded.
        if (betweenFiles)
            betweenFiles();
    }
    return copied;
}

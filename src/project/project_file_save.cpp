/*
 * Saves a project to its XML file. When media are saved with the project, SaveProject first
 * creates the files folder. It then builds a normalised snapshot, rewrites the snapshot's paths
 * into stored form (copying media when asked) and serialises it. Finally it writes the whole file
 * through QSaveFile. SaveProjectAs adds the dialog's checks for an empty name and an existing file
 * before calling SaveProject.
 */
#include "project/project_file_save.h"

#include "base/paths.h"
#include "base/sinks.h"
#include "project/project_file_error.h"
#include "project/project_media_copy.h"
#include "project/project_paths.h"
#include "project/project_xml_writer.h"
#include "project/snapshot.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

void writeWhole(const QString& file, const QByteArray& data)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so both error
    // paths leave the old file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw EProjectFileError("Cannot write \"" + file.toStdString() + "\": " + out.errorString().toStdString());
    // A short write counts as a failure before commit is even tried.
    if (out.write(data) != data.size() || !out.commit())
        throw EProjectFileError("Cannot write \"" + file.toStdString() + "\": " + out.errorString().toStdString());
}

} // namespace

bool SaveProject(const TProject& project, const QString& file, bool saveAll, const QString& programFolder,
                 TErrorSink& errors)
{
    try {
        const QString path = normalizeSeparators(file);
        // Checked before the files folder is created, so a folder path fails without making
        // anything.
        if (QFileInfo(path).isDir()) throw EProjectFileError("\"" + file.toStdString() + "\" is a folder");
        if (saveAll) {
            const QString filesFolder = ProjectFolder(path) + FilesFolderName(path);
            // mkpath also succeeds when the folder already exists, so repeated saves reuse the
            // same files folder.
            if (!QDir().mkpath(filesFolder))
                throw EProjectFileError("Cannot create the folder \"" + filesFolder.toStdString() + "\"");
        }
        // Paths are rewritten in the snapshot, while project stays const throughout.
        TProjectSnapshot snapshot = BuildProjectSnapshot(project);
        StoreProjectPaths(snapshot, path, saveAll, programFolder);
        writeWhole(path, ProjectXml(snapshot, saveAll));
        return true;
    } catch (const std::exception& error) {
        errors.Error(QStringLiteral("Error: ") + QString::fromUtf8(error.what()));
        return false;
    }
}

TSaveOutcome SaveProjectAs(const TProject& project, const QString& fileText, bool saveAll,
                           const QString& programFolder, TErrorSink& errors, TQuestionSink* overwrite)
{
    const QString file = fileText.trimmed();
    if (file.isEmpty()) {
        errors.Error(QStringLiteral("Please select a project file"));
        return TSaveOutcome::Cancelled;
    }
    // Without an overwrite sink, an existing file is replaced without asking.
    if (overwrite && QFileInfo::exists(normalizeSeparators(file))) {
        const QString question = QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(file);
        if (overwrite->Ask(question) != TAnswer::Yes) return TSaveOutcome::Cancelled;
    }
    return SaveProject(project, file, saveAll, programFolder, errors) ? TSaveOutcome::Saved : TSaveOutcome::Failed;
}

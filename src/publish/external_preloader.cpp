/*
 * Publishes the external preloader. When a template name is set, the matching "_Ext" file from the
 * program folder is copied into the output folder as preloader.swf. preloader.html is then written
 * around the given embedding code, whether or not a file was copied.
 */
#include "publish/external_preloader.h"

#include "base/paths.h"
#include "publish/html_code.h"
#include "publish/template_copy.h"

#include <QFile>
#include <QSaveFile>

namespace {

// An existing copy is only replaced by a complete new one.
void copyReplacing(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return;
    // The whole file is read first. QSaveFile writes to a temporary file, and only commit replaces
    // the target, so a failed or short write keeps the old copy.
    const QByteArray bytes = in.readAll();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return;
    }
    out.commit();
}

} // namespace

void CopyExternalPreloader(const TProjectSnapshot& snapshot, const QString& programFolder,
                           const QString& embeddingCode)
{
    const QString name = TemplateFileName(snapshot.MovieOptions.PreloaderName);
    // An empty template name skips the copy, but the page below is still written.
    if (!name.isEmpty()) {
        const QString source = withTrailingSlash(programFolder) + QStringLiteral("preloaderext/") + name +
                               QStringLiteral("_Ext");
        const QString target = snapshot.PublishOptions.OutputFolder + QStringLiteral("preloader.swf");
        copyReplacing(source, target);
    }
    WriteHtmlPage(snapshot, QStringLiteral("preloader.html"), embeddingCode);
}

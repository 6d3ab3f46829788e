/*
 * Turns a slide's file path into what the slide list shows: the path split into its name and its
 * folder, and a thumbnail picture chosen by the file's kind.
 */
#include "project/slide_list_display.h"

#include "base/file_kind.h"
#include "base/paths.h"

QString SlideRowText(const QString& file)
{
    return fileNamePart(file);
}

QString SlideRowExtraText(const QString& file)
{
    const QString name = fileNamePart(file);
    // Taking the name's length off the end of the path leaves the folder, with its trailing
    // separator.
    return QStringLiteral("Path: ") + file.left(file.size() - name.size());
}

QString ThumbnailPicture(const QString& file, const QString& programFolder)
{
    const QString engine = withTrailingSlash(programFolder) + QStringLiteral("engine/");
    switch (ClassifyFile(file)) {
    case fkImage:
        return file;
    case fkSWF:
        return engine + QStringLiteral("pv_swf.jpg");
    case fkFLV:
        return engine + QStringLiteral("pv_flv.jpg");
    case fkVideo:
        return engine + QStringLiteral("pv_video.jpg");
    case fkUnknown:
        break;
    }
    return {};
}

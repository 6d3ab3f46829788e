/*
 * Classifies a path by looking up its extension, as fileExtension returns it, in a fixed table.
 * The comparison ignores case, and the first entry that matches decides the kind.
 */
#include "base/file_kind.h"

#include "base/paths.h"

namespace {

struct ExtensionKind {
    const char* extension;
    TFileKind kind;
};

// Entries carry their leading dot, so matching depends on fileExtension returning the dot as well.
constexpr ExtensionKind extensionKinds[] = {
    {".jpg", fkImage}, {".jpeg", fkImage}, {".bmp", fkImage}, {".gif", fkImage}, {".png", fkImage},
    {".swf", fkSWF},
    {".flv", fkFLV},
    {".avi", fkVideo}, {".mpg", fkVideo}, {".mpeg", fkVideo}, {".mp4", fkVideo}, {".mpe", fkVideo},
    {".wmv", fkVideo}, {".asf", fkVideo}, {".mov", fkVideo}, {".qt", fkVideo}, {".3gp", fkVideo},
};

} // namespace

TFileKind ClassifyFile(const QString& path)
{
    const QString extension = fileExtension(path);
    if (extension.isEmpty())
        return fkUnknown;
    for (const ExtensionKind& entry : extensionKinds) {
        if (extension.compare(QLatin1String(entry.extension), Qt::CaseInsensitive) == 0)
            return entry.kind;
    }
    return fkUnknown;
}

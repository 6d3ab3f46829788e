/*
 * Builds the style and preloader catalogues. It lists a folder's entries in a fixed order and
 * reads each one's parameter set through ReadParamsDefine, naming every set after its entry.
 * LoadCatalogue turns read failures into empty sets plus an error message, while ResetStyle lets
 * them propagate.
 */
#include "styles/catalogue.h"

#include "base/sinks.h"
#include "styles/params_define_reader.h"

#include <QDir>
#include <algorithm>

namespace {

QStringList sortedEntryNames(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                               QDir::NoSort);
    // Names that differ only in case (possible outside Windows) keep a fixed order between them.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        // Ties under case folding fall back to an exact compare, so "b", "a", "A" sort as "A",
        // "a", "b".
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

std::unique_ptr<TParamsDefine> readNamed(const QString& path, const QString& name)
{
    std::unique_ptr<TParamsDefine> set = ReadParamsDefine(path);
    // A movie without ParamsDefine text yields null, which becomes an empty set here.
    if (!set)
        set = std::make_unique<TParamsDefine>();
    set->Name = CutParamText(name);
    return set;
}

} // namespace

TCatalogue LoadCatalogue(const QString& programFolder, const QString& folderName, TErrorSink* errors,
                         const std::function<void()>& betweenEntries)
{
    // This is plain concatenation, so programFolder must already end with a separator.
    const QString folder = programFolder + folderName;
    TCatalogue catalogue;
    for (const QString& name : sortedEntryNames(folder)) {
        TCatalogueEntry entry{name, nullptr};
        try {
            entry.Params = readNamed(folder + name, name);
        } catch (const EStyleFileError& error) {
            entry.Params = std::make_unique<TParamsDefine>();
            entry.Params->Name = CutParamText(name);
            if (errors)
                errors->Error(QStringLiteral("Error: ") + QString::fromStdString(error.what()));
        }
        catalogue.push_back(std::move(entry));
        // This runs after the last entry too.
        if (betweenEntries)
            betweenEntries();
    }
    return catalogue;
}

std::unique_ptr<TParamsDefine> ResetStyle(const QString& programFolder, const QString& styleName)
{
    return readNamed(programFolder + QLatin1String(kStyleFolder) + styleName, styleName);
}

/*
 * Reads a project XML file into the project and into the style and preloader catalogues.
 * ReadProjectFile parses the file and checks that the root is <options>. It uses bSavedFiles to
 * choose the folder that relative media paths resolve against. It then hands each child element to
 * the movie, album or publish section reader through a shared context that also collects notices.
 * The Read* helpers give those readers typed attribute access, and their conversion errors name
 * the attribute, the element and its line. LoadProject wraps all this for the windows, turning
 * notices and exceptions into messages on the error sink.
 */
#include "project/project_file_reader.h"

#include "base/paths.h"
#include "base/sinks.h"
#include "project/project_file_error.h"
#include "project/project_paths.h"
#include "project/project_read_sections.h"
#include "project/project_values.h"

#include <QFileInfo>

namespace {

// Runs convert on the attribute's text; its failure is rethrown naming the attribute and the element.
template <typename Convert>
auto converted(const TXmlElement& element, const char* name, const QString& text, Convert convert)
{
    // Only EProjectFileError is caught and rethrown with the attribute, element and line added in
    // front of the converter's own message. Other exceptions pass through unchanged.
    try {
        return convert(text);
    } catch (const EProjectFileError& error) {
        throw EProjectFileError("Attribute \"" + std::string(name) + "\" of element <" + element.Name.toStdString()
                                + "> at line " + std::to_string(element.Line) + ": " + error.what());
    }
}

void readSection(const TXmlElement& element, TProjectReadContext& context)
{
    // Section names match case-insensitively. Children with any other name are skipped without a
    // notice.
    if (IsElement(element, "movie"))
        ReadMovieSection(element, context);
    else if (IsElement(element, "file"))
        ReadAlbumsSection(element, context);
    else if (IsElement(element, "publish"))
        ReadPublishSection(element, context);
}

} // namespace

bool IsElement(const TXmlElement& element, const char* name)
{
    return element.Name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

QString ReadText(const TXmlElement& element, const char* name)
{
    // ReadInt, ReadBool and ReadColor all take their text from here, so they share its handling of
    // a missing attribute.
    return element.required(QLatin1String(name));
}

int ReadInt(const TXmlElement& element, const char* name)
{
    return converted(element, name, ReadText(element, name), ReadIntText);
}

bool ReadBool(const TXmlElement& element, const char* name)
{
    return converted(element, name, ReadText(element, name), ReadBoolText);
}

TColor ReadColor(const TXmlElement& element, const char* name)
{
    return converted(element, name, ReadText(element, name), ReadColorText);
}

std::optional<int> ReadOptionalInt(const TXmlElement& element, const char* name)
{
    // An absent attribute gives nullopt. A present but unreadable one still throws through
    // ReadInt, so a bad value is never treated as missing.
    if (!element.attribute(QLatin1String(name))) return std::nullopt;
    return ReadInt(element, name);
}

std::optional<bool> ReadOptionalBool(const TXmlElement& element, const char* name)
{
    if (!element.attribute(QLatin1String(name))) return std::nullopt;
    return ReadBool(element, name);
}

QStringList ReadProjectFile(const QString& file, TProject& project, TCatalogue& styles, TCatalogue& preloaders,
                            const QString& programFolder)
{
    const QString path = normalizeSeparators(file);
    const std::unique_ptr<TXmlElement> root = ReadXmlFile(path);
    // A null root returns no notices and leaves the project and both catalogues untouched.
    if (!root) return {};
    // The root name is compared case-sensitively, unlike the section names.
    if (root->Name != QLatin1String("options")) {
        throw EProjectFileError("\"" + file.toStdString() + "\" is not a project file: its root element is <"
                                + root->Name.toStdString() + ">, not <options>");
    }
    // A file without bSavedFiles is read as if its media were not saved with it, so relative paths
    // resolve inside the program folder.
    const bool savedFiles = ReadOptionalBool(*root, "bSavedFiles").value_or(false);
    TProjectReadContext context{project, styles, preloaders, withTrailingSlash(programFolder),
                                savedFiles ? ProjectFolder(path) : withTrailingSlash(programFolder)};
    // Sections are applied in file order straight into project. If one throws, the sections before
    // it stay applied.
    for (const auto& child : root->Children) readSection(*child, context);
    return context.Notices;
}

TLoadOutcome LoadProject(const QString& file, TProject& project, TCatalogue& styles, TCatalogue& preloaders,
                         const QString& programFolder, TErrorSink& errors)
{
    // Checked before reading, so a missing file gives NotFound with no message.
    if (!QFileInfo(normalizeSeparators(file)).isFile()) return TLoadOutcome::NotFound;
    try {
        // Notices are reported only after the whole file has been read. A file that throws
        // therefore reports only its error, not the values it replaced earlier.
        for (const QString& notice : ReadProjectFile(file, project, styles, preloaders, programFolder))
            errors.Error(QStringLiteral("Error: ") + notice);
        return TLoadOutcome::Loaded;
    } catch (const std::exception& error) {
        errors.Error(QStringLiteral("Error: ") + QString::fromUtf8(error.what()));
        return TLoadOutcome::Failed;
    }
}

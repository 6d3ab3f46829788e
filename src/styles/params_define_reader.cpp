/*
 * Pulls a parameter set out of a movie. ReadParamsDefine opens and reads the SWF, and
 * FindParamsDefineText scans the constant pools of top-level DoAction tags for a string starting
 * with the marker. ParseParamsDefine then reads that string as XML, one parameter per child
 * element of the root. A failure to read the movie becomes EStyleFileError, while a broken XML
 * text only empties the set.
 */
#include "styles/params_define_reader.h"

#include "swf/action_body.h"
#include "swf/action_tags.h"
#include "swf/swf_reader.h"
#include "swf/tag_codes.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

constexpr char kMarker[] = "<ParamsDefine>";
constexpr std::size_t kMarkerLength = sizeof kMarker - 1;

bool startsWithMarker(const std::string& text)
{
    // A constant must hold more than the marker itself, so a constant of exactly "<ParamsDefine>"
    // does not match.
    if (text.size() <= kMarkerLength)
        return false;
    for (std::size_t i = 0; i < kMarkerLength; ++i) {
        // ASCII letters are compared without case, so "<paramsdefine>..." also matches.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(text[i]) != lower(kMarker[i]))
            return false;
    }
    return true;
}

// The first matching constant of a pool.
const std::string* matchInPool(const TSWFActionConstantPool& pool)
{
    for (const std::string& constant : pool.ConstantPool) {
        if (startsWithMarker(constant))
            return &constant;
    }
    return nullptr;
}

TParamDef paramFrom(const QXmlStreamReader& xml)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    const auto attribute = [&](const char* name) {
        // Every attribute is cut to the limit, and a missing one gives an empty text.
        return CutParamText(attributes.value(QLatin1String(name)).toString());
    };
    TParamDef param;
    // The qualified name keeps any prefix, so "a:b" stays "a:b".
    param.Name = CutParamText(xml.qualifiedName().toString());
    param.Default = attribute("default");
    param.Value = param.Default;
    param.Type = attribute("type");
    param.Category = attribute("category");
    param.Caption = attribute("caption");
    // Type-specific attributes are read only for their own type; for other types those fields stay
    // empty.
    if (IsParamType(param, u"integer")) {
        param.Min = attribute("min");
        param.Max = attribute("max");
    } else if (IsParamType(param, u"selection")) {
        param.Selection = attribute("selection");
    } else if (IsParamType(param, u"font")) {
        param.EmbedChars = attribute("embedchars");
        param.FontSize = attribute("fontsize");
    }
    return param;
}

} // namespace

std::optional<std::string> FindParamsDefineText(const TSWFStreamReader& reader)
{
    std::optional<std::string> found;
    for (const auto& info : reader.TagList()) {
        const auto* doAction = info->TagID == tagDoAction ? dynamic_cast<const TSWFDoAction*>(info->SWFObject())
                                                          : nullptr;
        if (!doAction)
            continue;
        // Every pool of the tag is searched; a later match in the same tag wins over an earlier one.
        for (const auto& action : doAction->Actions()) {
            const auto* pool = dynamic_cast<const TSWFActionConstantPool*>(action.get());
            if (!pool)
                continue;
            if (const std::string* match = matchInPool(*pool))
                found = *match;
        }
        // The first tag with a match ends the search, so later tags never override it.
        if (found)
            break;
    }
    return found;
}

std::unique_ptr<TParamsDefine> ParseParamsDefine(const QString& text)
{
    auto set = std::make_unique<TParamsDefine>();
    QXmlStreamReader xml(text);
    if (!xml.readNextStartElement() || xml.qualifiedName() != QLatin1String("ParamsDefine"))
        return set;
    // Only elements are parameters: a comment or stray text between them would otherwise become a
    // parameter whose name cannot appear in the values text.
    while (xml.readNextStartElement()) {
        set->Params.push_back(paramFrom(xml));
        // Skips any children of the parameter, so nested elements never become parameters of their
        // own.
        xml.skipCurrentElement();
    }
    // Read the rest too, so that a document broken after the parameters is rejected as a whole.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        set->Params.clear();
    return set;
}

std::unique_ptr<TParamsDefine> ReadParamsDefine(const QString& path)
{
    const QFileInfo file(path);
    // This is checked before opening, so a folder gets its own message.
    if (file.isDir())
        throw EStyleFileError("\"" + path.toStdString() + "\" is a folder, not a movie");
    std::optional<std::string> text;
    try {
        TSWFStreamReader reader(QFile::encodeName(path).toStdString());
        if (!reader.Valid())
            throw EStyleFileError("\"" + path.toStdString() + "\" is not an SWF movie");
        reader.ReadBody(true, true);
        text = FindParamsDefineText(reader);
    } catch (const EStyleFileError&) {
        // Passed on unchanged, so its message is not wrapped a second time.
        throw;
    } catch (const std::exception& error) {
        // Any other exception from the SWF reader becomes a catalogue error naming the path.
        throw EStyleFileError("\"" + path.toStdString() + "\" cannot be read: " + error.what());
    }
    if (!text)
        return nullptr;
    return ParseParamsDefine(QString::fromStdString(*text));
}

// The "movie" section of a project file: movie options, the preloader and the style with their values.
#include "project/project_read_sections.h"

#include "project/project_paths.h"

#include <algorithm>

namespace {

int clamped(int value, int low, int high) { return std::clamp(value, low, high); }

// The entry a list shows after selecting its first entry and then the first one named name (any case);
// null for an empty catalogue.
TCatalogueEntry* selectEntry(TCatalogue& catalogue, const QString& name)
{
    if (catalogue.empty()) return nullptr;
    for (TCatalogueEntry& entry : catalogue) {
        if (entry.Name.compare(name, Qt::CaseInsensitive) == 0) return &entry;
    }
    // No entry matched the saved name, so the first entry stands in for it.
    return &catalogue.front();
}

// When the file was saved with the selected entry, every attribute named like one of its parameters (any
// case; the first such parameter) gives that parameter its value.
void applySavedValues(const TXmlElement& element, TCatalogueEntry* entry)
{
    // A fallback entry from selectEntry keeps its own values, because StrTemplate must name the
    // same entry. Every attribute is matched, the fixed ones such as StrStyle or bPL included, so
    // a parameter with such a name would take that attribute's value.
    if (!entry || entry->Name.compare(ReadText(element, "StrTemplate"), Qt::CaseInsensitive) != 0) return;
    for (const QXmlStreamAttribute& attr : element.Attributes) {
        const QString name = attr.qualifiedName().toString();
        // find_if stops at the first match, so of two parameters whose names differ only in case,
        // only the earlier one gets the value.
        auto param = std::find_if(entry->Params->Params.begin(), entry->Params->Params.end(), [&](const TParamDef& p) {
            return p.Name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (param != entry->Params->Params.end()) param->Value = CutParamText(attr.value().toString());
    }
}

void readPreloader(const TXmlElement& element, TProjectReadContext& context)
{
    TMovieOptions& movie = context.Project.movie;
    movie.PreloaderEnabled = ReadBool(element, "bPL");
    movie.PreloaderExternal = ReadBool(element, "bPLExternal");
    // The name and the parameter set come from the same entry. Both are empty or null when the
    // catalogue is empty. The movie holds a pointer into the catalogue entry rather than a copy of
    // its parameters.
    TCatalogueEntry* entry = selectEntry(context.Preloaders, ReadText(element, "StrPL"));
    movie.PreloaderName = entry ? entry->Name : QString();
    movie.Preloader = entry ? entry->Params.get() : nullptr;
    applySavedValues(element, entry);
}

void readBasic(const TXmlElement& element, TProjectReadContext& context)
{
    TMovieOptions& movie = context.Project.movie;
    // Out-of-range values are pulled to the nearest bound rather than refused: a width of 0
    // becomes 1 and 20000 becomes 10000.
    movie.Width = clamped(ReadInt(element, "iWidth"), 1, 10000);
    movie.Height = clamped(ReadInt(element, "iHeight"), 1, 10000);
    movie.FrameRate = clamped(ReadInt(element, "iFrameRate"), 1, 100);
    movie.VersionIndex = clamped(ReadInt(element, "iVersion"), 0, 2);
    movie.SoundEnabled = ReadBool(element, "bBgSound");
    movie.SoundFile = ResolvePath(ReadText(element, "StrBgSound"), context.BaseFolder, context.ProgramFolder);
    movie.SoundLoopEnabled = ReadBool(element, "bBgSoundLoop");
    movie.SoundLoopCount = clamped(ReadInt(element, "iBgSoundLoop"), 1, 100);
    movie.SoundExternal = ReadBool(element, "bBgSoundExternal");
    movie.LoopEnabled = ReadBool(element, "bLoop");
    movie.LoopCount = clamped(ReadInt(element, "iLoop"), 1, 100);
    // These two are optional; when one is missing, the value already in the project stays.
    if (auto enabled = ReadOptionalBool(element, "bJPEGQuality")) movie.JpegQualityEnabled = *enabled;
    if (auto quality = ReadOptionalInt(element, "iJPEGQuality")) movie.JpegQuality = clamped(*quality, 1, 100);
    // Any value other than 1 becomes 0.
    movie.BackgroundMode = ReadInt(element, "iBgColor") == 1 ? 1 : 0;
    movie.BackgroundColor = ReadColor(element, "ColorBgSolidColor");
    movie.PauseOnMouseOver = ReadBool(element, "bPauseOnMouseover");
    movie.VideoGalleryWithPreview = ReadBool(element, "bVideoWithPreview");
    movie.MovieLinkEnabled = ReadBool(element, "bMovieURL");
    movie.MovieLinkURL = ReadText(element, "StrMovieURL");
    movie.MovieLinkTarget = ReadText(element, "StrMovieTarget");
    // Only the first preloader element is read. Without one, the preloader fields keep their
    // previous values.
    for (const auto& child : element.Children) {
        if (IsElement(*child, "preloader")) {
            readPreloader(*child, context);
            break;
        }
    }
}

void readStyle(const TXmlElement& element, TProjectReadContext& context)
{
    TMovieOptions& movie = context.Project.movie;
    TCatalogueEntry* entry = selectEntry(context.Styles, ReadText(element, "StrStyle"));
    movie.StyleName = entry ? entry->Name : QString();
    movie.Style = entry ? entry->Params.get() : nullptr;
    applySavedValues(element, entry);
}

} // namespace

// Children other than basic and style are ignored. A repeated basic or style is read again, and
// its values overwrite the earlier ones.
void ReadMovieSection(const TXmlElement& movie, TProjectReadContext& context)
{
    for (const auto& child : movie.Children) {
        if (IsElement(*child, "basic"))
            readBasic(*child, context);
        else if (IsElement(*child, "style"))
            readStyle(*child, context);
    }
}

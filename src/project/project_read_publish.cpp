// The "publish" section of a project file: publish options and the resize choices.
#include "project/project_read_sections.h"

#include "base/paths.h"
#include "project/project_paths.h"

#include <algorithm>

namespace {

// 0 means no resize and 2 a given size. Any other value, 1 and unknown ones alike, means the
// movie's size.
TResizeChoice resizeChoice(int mode)
{
    if (mode == 0) return TResizeChoice::NotResize;
    if (mode == 2) return TResizeChoice::ResizeTo;
    return TResizeChoice::ResizeToMovie;
}

// The resize dialog's size fields hold 2..5000.
void readSize(const TXmlElement& element, const char* name, int& field)
{
    if (auto value = ReadOptionalInt(element, name)) field = std::clamp(*value, 2, 5000);
}

} // namespace

void ReadPublishSection(const TXmlElement& element, TProjectReadContext& context)
{
    TPublishInput& publish = context.Project.publish;
    TResizeChoices& resize = context.Project.resize;
    const QString defaultFolder = context.Project.workFolder() + QStringLiteral("output/");
    const auto folder = element.attribute(QStringLiteral("StrFolder"));
    // StrFolder is optional; when it is missing, the default folder is used without a notice. The
    // Windows test looks at the trimmed value, but a kept folder is stored untrimmed, with its
    // separators normalised.
    if (folder && IsWindowsOnlyPath(folder->trimmed())) {
        // Taken as a relative name, it would become a folder "C:" inside the work folder.
        publish.OutputFolder = defaultFolder;
        context.Notices << QStringLiteral("The output folder \"%1\" is a Windows path, which names no folder here; "
                                         "the default output folder \"%2\" is used instead")
                               .arg(*folder, defaultFolder);
    } else {
        publish.OutputFolder = folder ? normalizeSeparators(*folder) : defaultFolder;
    }
    publish.OutputName = SafeOutputName(ReadText(element, "StrName"));
    publish.Subfolder = SafeSubfolder(ReadText(element, "StrSubfolder"));
    // Missing optional attributes keep the project's current values.
    if (auto value = ReadOptionalBool(element, "bFullURL")) publish.FullUrlEnabled = *value;
    if (auto value = element.attribute(QStringLiteral("StrFullURL"))) publish.FullUrl = *value;
    if (auto value = ReadOptionalBool(element, "bNotProcessImage")) publish.NotProcessImages = *value;
    if (auto value = ReadOptionalBool(element, "bOnlyFlashXML")) publish.OnlyFlashAndXml = *value;
    // bOnlyFlash is required. The two no-resize flags are reset whatever the file holds, since
    // bNotResize and bNotResizeVideo are written but not read back.
    publish.OnlyFlashFile = ReadBool(element, "bOnlyFlash");
    publish.NotResizeImages = false;
    publish.NotResizeVideos = false;
    // Only an iType of 1 gives a slideshow.
    publish.Slideshow = ReadInt(element, "iType") == 1;
    if (auto mode = ReadOptionalInt(element, "iResizeImage")) resize.Image = resizeChoice(*mode);
    readSize(element, "iResizeImageWidth", resize.ImageWidth);
    readSize(element, "iResizeImageHeight", resize.ImageHeight);
    if (auto mode = ReadOptionalInt(element, "iResizeVideo")) resize.Video = resizeChoice(*mode);
    readSize(element, "iResizeVideoWidth", resize.VideoWidth);
    readSize(element, "iResizeVideoHeight", resize.VideoHeight);
    // Files written before the web player existed play in today's browsers once republished.
    publish.WebPlayer = ReadOptionalBool(element, "bWebPlayer").value_or(true);
}

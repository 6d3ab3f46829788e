/*
 * Copies template SWF files into new movies. CopyTemplateMovie reads every tag and re-creates it,
 * slipping a caller's script in ahead of the first frame script. SetStringVariable builds that
 * script's assignments, and SaveMovieToMemory turns a finished copy into a stream ready for
 * import.
 */
#include "publish/template_copy.h"

#include "base/paths.h"
#include "swf/swf_reader.h"
#include "swf/tag_factory.h"

#include <QFile>

namespace {

// A DoAction that failed to decode is kept as a raw tag; it still marks the first frame script.
bool isDoAction(const TSWFTagInfo& info)
{
    if (info.TagID == tagDoAction)
        return true;
    const auto* raw = dynamic_cast<const TSWFByteCodeTag*>(info.SWFObject());
    return raw && raw->RawTagID == tagDoAction;
}

} // namespace

QString TemplateFileName(const QString& templateName)
{
    const QString name = fileNamePart(templateName);
    // fileNamePart has already dropped any folders, so only the two names that still refer to
    // folders are left to reject.
    if (name == u"." || name == u"..")
        return QString();
    return name;
}

std::unique_ptr<TFlashMovie> CopyTemplateMovie(const QString& fileName, std::unique_ptr<TFlashActionScript> injected)
{
    const std::string localName = QFile::encodeName(fileName).toStdString();
    TSWFStreamReader reader(localName);
    if (!reader.Valid())
        throw ETemplateError("Template file \"" + fileName.toStdString() + "\" is not a SWF movie");
    reader.ReadBody(true, true);

    const TRect& rect = reader.MovieRectTwips();
    auto movie = std::make_unique<TFlashMovie>(rect.Left, rect.Top, rect.Right, rect.Bottom, reader.FPS());
    movie->SetVersion(reader.Version());
    movie->SetCompressed(false);

    for (const auto& info : reader.TagList()) {
        // Moving the script out leaves injected null, so it is added once, before the first
        // DoAction only.
        if (injected && isDoAction(*info))
            movie->Append(std::move(injected));
        const TSWFObject* source = info->SWFObject();
        // Tag entries without a decoded object are not copied.
        if (!source)
            continue;
        // A new tag with the same ID is created and given the source's contents through Assign.
        std::unique_ptr<TSWFObject> copy = CreateTagByID(source->TagID);
        copy->Assign(*source);
        movie->Append(std::move(copy));
    }
    movie->MakeStream();
    return movie;
}

void SetStringVariable(TFlashActionScript& script, const std::string& name, const QString& value)
{
    script.Push({name});
    script.PushLongString(value.toStdString());
    script.SetVariable();
}

std::unique_ptr<TMemoryStream> SaveMovieToMemory(TFlashMovie& movie)
{
    auto stream = std::make_unique<TMemoryStream>();
    movie.SaveToStream(*stream);
    // Rewound so that whatever reads the stream starts at the file header.
    stream->SetPosition(0);
    return stream;
}

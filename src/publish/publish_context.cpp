/*
 * Builds publish contexts, either from given folders, sinks and a text lookup, or from this
 * installation's program and work folders.
 */
#include "publish/publish_context.h"

#include "base/folders.h"

TPublishContext MakePublishContext(const QString& programFolder, const QString& workFolder, TErrorSink& errors,
                                   TProgressSink* progress, std::function<QString(const QString&)> text)
{
    TPublishContext context(errors);
    context.ProgramFolder = programFolder;
    context.WorkFolder = workFolder;
    context.Progress = progress;
    // An empty function makes InterfaceText answer each key with the key itself.
    context.Text = std::move(text);
    return context;
}

TPublishContext DefaultPublishContext(TErrorSink& errors, TProgressSink* progress)
{
    return MakePublishContext(GetProgramFolder(), GetWorkFolder(), errors, progress);
}

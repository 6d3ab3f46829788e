/*
 * Sends progress to the optional sink and builds the default context from this installation's
 * folders.
 */
#include "publish/prepare_context.h"

#include "base/folders.h"
#include "base/sinks.h"

void TPrepareContext::Report(const QString& text, int percent) const
{
    if (Progress)
        Progress->Progress(text, percent);
}

TPrepareContext DefaultPrepareContext(TErrorSink& errors, TProgressSink* progress)
{
    TPrepareContext context;
    context.ProgramFolder = GetProgramFolder();
    // Appending temp/ keeps the trailing slash that TempFolder requires.
    context.TempFolder = GetWorkFolder() + QStringLiteral("temp/");
    context.Errors = &errors;
    context.Progress = progress;
    // Text and Cancel stay unset: keys are shown as themselves, and conversions have no cancel
    // switch.
    return context;
}

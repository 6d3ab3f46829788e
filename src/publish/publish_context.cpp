#include "publish/publish_context.h"

#include "base/folders.h"

TPublishContext DefaultPublishContext(TErrorSink& errors, TPublishProgress* progress)
{
    TPublishContext context;
    context.ProgramFolder = GetProgramFolder();
    context.WorkFolder = GetWorkFolder();
    context.Errors = &errors;
    context.Progress = progress;
    return context;
}

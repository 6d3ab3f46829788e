// One publish run: the snapshot's media prepared, the XML, the SWF movie and the HTML page written into
// the output folder, with progress shown and the list of written files as the result.
#pragma once

#include "project/snapshot.h"
#include "publish/publish_context.h"
#include "publish/result_items.h"

// Runs the steps in order. preview (the style preview) shows no progress and prepares no media;
// noResult (the effect preview) shows progress but no result. Errors of the XML builders and of the
// converter go to context.Errors and the run goes on; any other error ends the run with an exception
// (files written up to then stay; the movie file is written last, so a failed run leaves no new movie).
// The result goes to context.ShowResult unless preview or noResult, and is returned.
TResultItems PublishMovie(const TProjectSnapshot& snapshot, bool preview, bool noResult, const TPublishContext& context);

// One publish run: the snapshot's media prepared, the XML, the SWF movie and the HTML page written into
// the output folder, with progress shown and the list of written files as the result.
#pragma once

#include "project/snapshot.h"
#include "publish/publish_context.h"
#include "publish/result_items.h"

// What a run is for: the Publish button, the style preview (no progress shown, no media prepared: the
// sample media are ready) or the effect preview (progress shown, no result window).
enum class TPublishMode { Publish, StylePreview, EffectPreview };

// Runs the steps in order. Errors of the XML builders, the converter and the web player copy go to
// context.Errors and the run goes on; any other error ends the run with an exception (files written up
// to then stay; the movie file is written last, so a failed run leaves no new movie). A Publish run's
// result goes to context.ShowResult; the result is returned in every mode.
TResultItems PublishMovie(const TProjectSnapshot& snapshot, TPublishMode mode, const TPublishContext& context);

// One publish run: the snapshot's media prepared, the XML, the SWF movie and the HTML page written into
// the output folder, with progress shown and the list of written files as the result.
#pragma once

#include "project/snapshot.h"
#include "publish/publish_context.h"
#include "publish/result_items.h"

#include <stdexcept>

// A run refused before it writes anything: a project without slides, an output folder that cannot be
// written.
class EPublishRefusedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a run is for: the Publish button, the style preview (no progress shown, no media prepared: the
// sample media are ready) or the effect preview (progress shown, no result window).
enum class TPublishMode { Publish, StylePreview, EffectPreview };

// The Publish button's and the command line's first check: a project without slides throws
// EPublishRefusedError saying so.
void CheckProjectHasSlides(const TProjectSnapshot& snapshot);

// Runs the steps in order. A run whose output folder cannot be made or written throws
// EPublishRefusedError first. A slide, album picture or music file that cannot
// be used gives one "Error: " message naming the user's file, and the run goes on without it; so do errors
// of the XML builders, the converter and the web player copy. Any other error ends the run with an
// exception (files written up to then stay; the movie file is written last, so a failed run leaves no new
// movie). A Publish run's result goes to context.ShowResult; the result is returned in every mode.
TResultItems PublishMovie(const TProjectSnapshot& snapshot, TPublishMode mode, const TPublishContext& context);

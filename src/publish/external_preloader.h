// The external preloader: a finished preloader movie copied beside the published movie, which loads the
// movie named in its query, and the page that shows it.
#pragma once

#include "project/snapshot.h"

#include <QString>

// Copies programFolder + "preloaderext/" + name + "_Ext" to the output folder as "preloader.swf",
// replacing an existing copy; a missing (or unusable) source copies nothing, without a word. Then writes
// "preloader.html" around embeddingCode, the code that embeds the preloader reference.
void CopyExternalPreloader(const TProjectSnapshot& snapshot, const QString& programFolder,
                           const QString& embeddingCode);

// The whole project frozen and normalised for one save, publish or preview run.
//
// The snapshot owns copies of the albums and their slides, so it stays valid whatever the editor does
// while a run uses it. The style and preloader parameter sets are not copied: MovieOptions.Style and
// .Preloader point into their catalogues, which live as long as the program.
#pragma once

#include "project/option_records.h"
#include "project/project.h"
#include "project/slide_records.h"

#include <vector>

struct TProjectSnapshot {
    TMovieOptions MovieOptions;
    std::vector<TAlbum> Albums;
    TPublishOptions PublishOptions;
};

// Normalises the project's options (see the .cpp) and copies its albums. Creates the output folder, with
// any missing parents, when it does not exist.
TProjectSnapshot BuildProjectSnapshot(const TProject& project);

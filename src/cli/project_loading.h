// A project file read as the desktop program reads it: the style and preloader catalogues first (the
// project's parameter sets point into them), then the file over a fresh project.
#pragma once

#include "project/project.h"
#include "styles/catalogue.h"

#include <QString>

#include <memory>

struct TLoadedProject {
    TCatalogue Styles;
    TCatalogue Preloaders;
    std::unique_ptr<TProject> Project;
    int Messages = 0;  // messages printed while reading (values replaced by usable ones)
};

// Prints the reader's errors to stderr under the command's name; null when the project could not be read.
std::unique_ptr<TLoadedProject> LoadProjectForCommand(const QString& file, const char* command);

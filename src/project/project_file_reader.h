// Reading a project file back into the project and into the style and preloader catalogues.
#pragma once

#include "project/project.h"
#include "styles/catalogue.h"

#include <QString>
#include <QStringList>

class TErrorSink;

// Reads file into project: movie options, the chosen style and preloader (selected by name from the
// catalogues, whose parameter values the file sets when it was saved with the same entry), albums and
// slides, publish options and resize choices. Relative slide and music paths are taken inside the
// project's folder when its media were saved with it, otherwise inside programFolder. Slides whose file
// does not exist are left out. Throws EProjectFileError when the file cannot be read, is not XML, has a
// root other than "options", or holds a missing or unreadable value; what was read up to then stays.
// An empty file changes nothing. Returns what was read but replaced by something usable (an output folder
// of a Windows system), one message each.
QStringList ReadProjectFile(const QString& file, TProject& project, TCatalogue& styles, TCatalogue& preloaders,
                     const QString& programFolder);

enum class TLoadOutcome { Loaded, NotFound, Failed };

// ReadProjectFile for the windows: a file that does not exist changes nothing (NotFound, no message); a
// failure is reported to errors as "Error: " + the message; so is each replaced value of a file that loads.
TLoadOutcome LoadProject(const QString& file, TProject& project, TCatalogue& styles, TCatalogue& preloaders,
                         const QString& programFolder, TErrorSink& errors);

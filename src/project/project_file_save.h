// Saving a project file, with or without copies of its media.
#pragma once

#include "project/project.h"

#include <QString>

class TErrorSink;
class TQuestionSink;

// Writes the project to file. With saveAll the media are copied into the files folder beside it (see
// StoreProjectPaths). The old file is replaced only once the new one is completely written, so a failed
// save leaves it as it was. A failure is reported to errors as "Error: " + the message and gives false;
// media already copied stay. The project itself is never changed.
bool SaveProject(const TProject& project, const QString& file, bool saveAll, const QString& programFolder,
                 TErrorSink& errors);

enum class TSaveOutcome { Saved, Cancelled, Failed };

// The save dialog's OK: an empty (trimmed) file name is refused with "Please select a project file"; an
// existing file is replaced only when overwrite (if given) answers Yes; then SaveProject.
TSaveOutcome SaveProjectAs(const TProject& project, const QString& fileText, bool saveAll,
                           const QString& programFolder, TErrorSink& errors, TQuestionSink* overwrite = nullptr);

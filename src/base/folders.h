// Where the program keeps its own data (the program folder) and where it works for the user (the work
// folder under the documents folder). Every folder is returned with "/" separators and a trailing "/".
#pragma once

#include <QString>
#include <functional>

// The folder of the running executable: taken from QCoreApplication when one exists, otherwise from
// /proc/self/exe. The environment variable LUMIVALE_PROGRAM_DIR overrides it.
QString GetProgramFolder();

// The user's documents folder, created with its parents when missing. When the system reports none,
// "C:/Documents/" on Windows and "<home>/Documents/" elsewhere.
QString GetDocumentsFolder();

// GetDocumentsFolder() + "Corvane/Lumivale/", created when missing. The environment variable
// LUMIVALE_WORK_DIR overrides it (the documents folder is then left alone).
QString GetWorkFolder();

// Creates the sub-folders "output", "temp" and "preview" of the work folder when missing. When
// "preview/images" does not exist yet it is created and every "*.jpg" of the program folder's "images"
// folder is copied into it, overwriting; an existing "preview/images" is left as it is, even when empty.
// betweenFiles (when given) runs after each copied picture so a window can stay responsive. Copy failures
// are ignored. Returns the number of pictures copied.
int createWorkFolders(const QString& workFolder, const QString& programFolder,
                      const std::function<void()>& betweenFiles = {});

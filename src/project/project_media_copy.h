// The file paths of a project as they are stored, and the copies of its media in the project's files
// folder when the media are saved with it.
#pragma once

#include "project/snapshot.h"

#include <QString>

// Turns every path of the snapshot into its stored form. Without saveAll, slide files, the music file,
// album pictures and preview pictures are made relative to the program folder when they lie inside it.
// With saveAll, the music file (when it exists) and every slide file are copied into the files folder
// beside projectFile, which must exist, and stored as "<name>_files/<file name>"; a copy that fails is
// left out silently. The output folder is written with the platform's separator.
void StoreProjectPaths(TProjectSnapshot& snapshot, const QString& projectFile, bool saveAll,
                       const QString& programFolder);

// Copies source into folder under its own file name, replacing a file of that name. Nothing happens, and
// the result is false, when source is not a regular file, when its name could reach outside folder, or
// when the target already is the source itself.
bool CopyIntoFolder(const QString& source, const QString& folder);

// The XML text of a project file.
#pragma once

#include "project/snapshot.h"

#include <QByteArray>

// The project as an XML document (UTF-8, indented by two spaces). Every text is written as the snapshot
// holds it, so file paths must already be in their stored form (see project_paths.h). savedFiles tells
// that the media were copied into the project's files folder. A text holding a character XML cannot store
// (most control characters) throws EProjectFileError saying which text and where.
QByteArray ProjectXml(const TProjectSnapshot& snapshot, bool savedFiles);

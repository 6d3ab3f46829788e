// Deleting files without asking anyone: no confirmation, no progress and no error box.
#pragma once

#include <QString>

// Deletes what the pattern names: a file, a folder with everything in it, or, when the file-name part
// holds "*" or "?", every entry of that folder that matches it (without regard to case; matching folders
// go with their contents). Symbolic links are removed, never followed. True when everything named was
// deleted; false when something could not be deleted, when a plain path does not exist, and for an
// empty pattern or a file-system root, which are refused.
bool DeleteFilesSilently(const QString& pattern);

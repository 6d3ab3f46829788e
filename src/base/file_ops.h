// Deleting files without asking anyone: no confirmation, no progress and no error box.
#pragma once

#include <QString>

// Deletes what the pattern names: a file, a folder with everything in it, or, when the file-name part
// holds "*" or "?", every entry of that folder that matches it (without regard to case; matching folders
// go with their contents). Symbolic links are removed, never followed. True when everything named was
// deleted; false when something could not be deleted, when a plain path does not exist, and for an
// empty pattern or a file-system root, which are refused.
bool DeleteFilesSilently(const QString& pattern);

// Copies source to target, replacing a file of that name only once the copy is complete (it goes to
// target + ".part" first). Copying a file onto itself does nothing and succeeds: removing the "old
// copy" would remove the only one. False when the copy could not be made; the old target then stays.
bool CopyFileReplacing(const QString& source, const QString& target);

// The slide files of a folder, as Add Folder collects them: in name order, hidden and system entries
// included, sub-folders (when wanted) listed in place where they are met.
#pragma once

#include <QString>
#include <QStringList>

// The extensions Add Folder takes, as one text: every entry is "*" + extension + ",".
inline constexpr char kSlideExtensionList[] =
    "*.bmp,*.jpg,*.jpeg,*.gif,*.png,*.swf,*.flv,*.avi,*.mpg,*.mpeg,*.mp4,*.mpe,*.wmv,*.asf,*.mov,*.qt,*.3gp,";

// Whether the lower-cased extension of fileName (from its last ".") appears as "*" + extension + "," in
// kSlideExtensionList. A name without "." is never taken.
bool IsSlideFileName(const QString& fileName);

// The files of folder (with or without a trailing separator) whose names pass IsSlideFileName, in the
// order of their names without regard to case; with includeSubFolders every sub-folder's files are
// inserted where the sub-folder is met. Symbolic links to folders are not followed, so a link loop
// cannot recurse forever. A missing folder gives an empty list. Paths use "/" separators.
QStringList FolderFileList(const QString& folder, bool includeSubFolders);

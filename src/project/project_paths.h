// How file paths are stored in a project file: relative to the program folder or to the project's own
// files folder, written with the platform's separator and read with either "\" or "/".
#pragma once

#include <QString>

// The path relative to programFolder when it lies inside it (folders compared without regard to case on
// Windows): shared leading folders are dropped, one "../" is written per remaining folder of programFolder,
// then the rest of the path. Any other path, and an empty one, comes back unchanged. Written with the
// platform's separator.
QString MakeProgramRelative(const QString& path, const QString& programFolder);

// An empty text gives an empty path; an absolute text (drive letter and colon, or a leading "/" outside
// Windows) comes back as it is; anything else is taken inside baseFolder, or programFolder when baseFolder
// is empty. The result uses "/" separators.
QString ResolvePath(const QString& text, const QString& baseFolder, const QString& programFolder);

// Whether the text starts with a drive letter and a colon, or (outside Windows) with "/".
bool IsAbsoluteProjectPath(const QString& text);

// Outside Windows: whether the text is a path of a Windows system (a drive letter and a colon, or a network
// path "\\server\..."), which names no folder here. Always false on Windows.
bool IsWindowsOnlyPath(const QString& text);

// The name of the folder that keeps a project's media: "Trip.sgm" gives "Trip_files/".
QString FilesFolderName(const QString& projectFile);

// The folder of the project file, with a trailing "/".
QString ProjectFolder(const QString& projectFile);

// The last part of a stored output name: a name read from a file never reaches into another folder.
QString SafeOutputName(const QString& name);

// A gallery subfolder read from a file, kept below the output folder: no drive, no leading separator and
// no "." or ".." parts.
QString SafeSubfolder(const QString& subfolder);

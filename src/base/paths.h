// Small path-text helpers shared by the core. Paths are read with either "\" or "/" as separator and
// written with "/".
#pragma once

#include <QString>

// The path with every "\" turned into "/".
QString normalizeSeparators(const QString& path);

// The path with "/" separators and exactly one trailing "/" (an empty path stays empty).
QString withTrailingSlash(const QString& path);

// The part after the last "\" or "/".
QString fileNamePart(const QString& path);

// From the last "." of the file-name part to its end, the "." included; empty when the name has no ".".
QString fileExtension(const QString& path);

// The file-name part without its extension (only the last "."-part is dropped).
QString fileBaseName(const QString& path);

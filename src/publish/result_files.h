// What the result window lists for a publish result and how it copies the generated files elsewhere.
#pragma once

#include "publish/result_items.h"

#include <QString>
#include <vector>

// The row icons of the generated-files list.
enum TResultIcon : int { riNone = -1, riHtml = 0, riXml = 1, riSwf = 2, riSound = 3, riFolder = 4 };

struct TResultRow {
    int Number = 0;  // from 1
    QString Name;
    TResultIcon Icon = riNone;

    bool operator==(const TResultRow&) const = default;
};

// The icon of a file by its extension, compared exactly as the run writes it (lower case): ".html",
// ".xml", ".swf", ".mp3" or ".wav"; riNone for anything else.
TResultIcon ResultFileIcon(const QString& fileName);

// Whether the result's output folder is there to show: not empty and existing on disk.
bool ResultOutputExists(const TResultItems& result);

// One numbered row per file, then one folder row for the subfolder when it received files and one for the
// web player's folder when the player was copied. No rows when the output folder does not exist.
std::vector<TResultRow> ResultRows(const TResultItems& result);

// Copies every file of the result from its output folder into destination (created with its parents
// when missing), replacing files already there, and the subfolder and web player files into their folders
// below destination.
// Failures to copy a file are not reported; returns the number of files copied.
int CopyGeneratedFiles(const TResultItems& result, const QString& destination);

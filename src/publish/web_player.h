// The self-hosted player that lets a published show play in browsers without Flash: its files copied
// into the output folder's "ruffle" folder, and the lines a page needs to load it.
#pragma once

#include "project/snapshot.h"

#include <QString>
#include <QStringList>

// The folder beside the page that holds the player's files.
inline constexpr const char* kWebPlayerFolder = "ruffle";

// Copies the player's files from programFolder + "engine/ruffle/" into outputFolder + "ruffle/": every
// file but source maps and hidden files. A file is written only when it is missing or differs, and
// through a temporary name, so an interrupted copy never replaces a good file with half of one. Returns
// the names of the player's files; throws std::runtime_error with the reason when the program has no
// player files or one cannot be written.
QStringList CopyWebPlayer(const QString& programFolder, const QString& outputFolder);

// `<script src="ruffle/ruffle.js"></script>`; in gallery mode with the URL prefix on, the address starts
// with the prefix.
QString WebPlayerScriptLine(const TProjectSnapshot& snapshot);

// The page head's lines that set the player up before it loads: a script with the player's settings
// (start at once, no splash screen, no unmute overlay, the background as published) and the renderer
// line below, then the script line.
QStringList WebPlayerHeadLines(const TProjectSnapshot& snapshot);

// A script statement for after the player's settings: where the browser draws WebGL in software (no
// graphics card), the player is asked for its canvas renderer; elsewhere it keeps its own choice.
QString WebPlayerRendererLine();

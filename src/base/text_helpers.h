// Small text helpers shared by the project file, the style parameters and publishing.
#pragma once

#include <QString>

// Longest text a fixed-size text field (parameter values and definitions) holds.
inline constexpr qsizetype kLimitedTextLength = 255;

// Every CR LF pair becomes "<br>"; a lone CR or LF stays as it is.
QString LineBreaksToHtml(const QString& text);

// The external background-music file name of a movie: the movie's file name without folder and
// extension, "_music", then the sound file's extension with its "." ("C:/out/slide.swf", "song.MP3" give
// "slide_music.MP3").
QString MusicFileName(const QString& movieName, const QString& soundFile);

// Stores at most kLimitedTextLength characters of text in field. A surrogate pair is never cut in half:
// when the limit falls inside one, the pair is left out.
void CopyLimited(QString& field, const QString& text);

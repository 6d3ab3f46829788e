// The object/embed code that puts the published movie on a web page, and the page around it.
#pragma once

#include "project/snapshot.h"

#include <QString>

// Where a browser without the player finds the player's ActiveX cabinet and its download page.
inline constexpr const char* kFlashCabinetAddress = "https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab";
inline constexpr const char* kFlashPlayerPageAddress = "https://www.adobe.com/go/getflashplayer";

// The movie reference as it goes into an HTML attribute: '"', '<' and '>' become character references so
// that a project's output name cannot end the attribute; everything else, "&" included, stays as it is.
QString HtmlAttributeText(const QString& text);

// The 16 (transparent background) or 14 (solid background) lines of the object/embed code, joined by CR LF,
// with no line break after the last.
QString EmbeddingCode(const TProjectSnapshot& snapshot, const QString& movieReference);

// The whole page around the embedding code, lines joined by CR LF, no line break after the last. With the
// web player on, the head also declares the charset and loads the player before the body.
QString HtmlPageText(const TProjectSnapshot& snapshot, const QString& embeddingCode);

// What a user pastes into a page of their own: the embedding code, after the web player's script line
// when the web player is on.
QString PastableHtmlCode(const TProjectSnapshot& snapshot, const QString& embeddingCode);

// Writes the page around embeddingCode as pageName in the output folder, as UTF-8 without a byte-order
// mark. The old page is replaced only once the new one is completely written; a page that cannot be
// written is left out without a word.
void WriteHtmlPage(const TProjectSnapshot& snapshot, const QString& pageName, const QString& embeddingCode);

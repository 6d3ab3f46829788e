// Shows a published output folder to a browser from the loopback address, for `serve` and `publish --open`.
#pragma once

#include <QString>

// Serves folder at the top of http://127.0.0.1:PORT/ (port 0: a free one) until the program is interrupted,
// printing the address of page (or of every page in the folder when page is empty) and one line per
// request. With open, the page is opened in the browser ($BROWSER, else the desktop's opener). Returns the
// exit code: a failure when the folder is missing or the port cannot be had.
int ServeShowFolder(const QString& folder, const QString& page, quint16 port, bool open, const char* command);

// Reads a --port value: 1..65535, or 0 with a message printed for anything else.
quint16 ParsePortArgument(const QString& text, const char* command);

// The addresses that a published show writes into its page, its embedding code, the external
// preloader's query, the gallery XML and the movie. Files keep their names on disk; their addresses are
// valid URLs, so names with spaces, "#", "?" or letters beyond ASCII still reach the file.
#pragma once

#include <QString>

// A relative path as a URL path: UTF-8, percent-encoded, "/" kept as the separator.
QString UrlPathOf(const QString& relativePath);

// A text as one value of a URL query: UTF-8, percent-encoded, "&", "=", "+" and "/" included.
QString UrlQueryValueOf(const QString& value);

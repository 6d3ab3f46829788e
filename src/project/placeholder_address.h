// The web-site address a new slide links to and a new project's URL prefix starts from, until the user
// types their own.
#pragma once

// Without a trailing "/": a slide's LinkURL. The URL prefix default adds one.
inline constexpr char kPlaceholderSiteAddress[] = "http://www.example.com";

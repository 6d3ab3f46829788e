// Exception of the media readers: a picture, sound or video file whose structure cannot be used.
#pragma once

#include <stdexcept>
#include <string>

// Raised for files that are not what their extension claims (no RIFF header in a ".wav", say). Files that
// only hold less than they announce are read as far as they go instead; open errors stay EStreamError.
class EMediaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

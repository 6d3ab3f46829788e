// The background music file checked before a run uses it: a readable MP3 or WAV file that holds sound.
#pragma once

#include <QString>

#include <stdexcept>

// A music file the movie cannot play; the message names the file and says why.
class EMusicError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The sample rate of the music, in Hz. Throws EMusicError when the file cannot be read, is not an MP3 or
// WAV file, or holds no sound (an empty file, or one without two MP3 frames in a row).
int CheckMusicFile(const QString& file);

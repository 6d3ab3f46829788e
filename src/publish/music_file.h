// The background music file checked before a run uses it: a readable MP3 or WAV file that holds sound,
// at a sample rate a Flash movie can state, or else resampled by the converter.
#pragma once

#include "publish/publish_context.h"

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

// Whether SWF sound can state the rate: 5 512, 11 025, 22 050 or 44 100 Hz. (Other rates were written
// with the code of another one and played at the wrong speed.)
bool IsSwfSoundRate(int rate);

// Writes the music at 44 100 Hz into target (same format as its extension) through the converter. Throws
// EMusicError naming the file when there is no converter or it fails.
void ResampleMusic(const QString& file, int rate, const QString& target, const TPublishContext& context);

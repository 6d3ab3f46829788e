// The background frame's script that plays the movie's music: streamed from a file beside the movie, or
// from the sound embedded under the export name "moviesound", restarted on completion while the loop
// counter g_soundloopcount allows (-1: for ever).
#pragma once

#include "movie/action_script.h"

#include <string>

// The file is named relative to the page, as MusicFileName gives it; UTF-8.
void WriteExternalMusicScript(TFlashActionScript& script, int loopCount, const std::string& musicFileName);

void WriteEmbeddedMusicScript(TFlashActionScript& script, int loopCount);

// The loop count the script starts with: the count when the loop switch is on, otherwise -1 (endless).
int MusicLoopCount(bool loopEnabled, int loopCount);

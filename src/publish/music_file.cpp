/*
 * Checks the background music file and, when needed, resamples it. CheckMusicFile opens the file
 * with the wave reader and returns its sample rate, turning any read failure into EMusicError.
 * IsSwfSoundRate tells whether the caller can use that rate as it is. ResampleMusic runs the
 * external converter into the temporary path of a replacing file and commits it over the target
 * only after the converter succeeds.
 */
#include "publish/music_file.h"

#include "base/file_ops.h"
#include "base/paths.h"
#include "movie/wave_reader.h"
#include "publish/converter.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

int CheckMusicFile(const QString& file)
{
    const std::string name = file.toStdString();
    try {
        // The reader takes a std::string path, so the file name is given in the platform's local
        // 8-bit file encoding.
        TWaveReader reader(QFile::encodeName(file).toStdString());
        if (reader.DataSize() == 0 || reader.SampleCount() == 0)
            throw EMusicError("The music file \"" + name + "\" holds no sound (no MP3 frames or WAV samples)");
        return reader.SampleRate();
    } catch (const EMusicError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        throw EMusicError("The music file \"" + name + "\" cannot be read: " + error.what());
    }
}

bool IsSwfSoundRate(int rate)
{
    return rate == 5512 || rate == 5513 || rate == 11025 || rate == 22050 || rate == 44100;
}

void ResampleMusic(const QString& file, int rate, const QString& target, const TPublishContext& context)
{
    const std::string reason = "The music file \"" + file.toStdString() + "\" is at " + std::to_string(rate) +
                               " Hz, a rate a Flash movie cannot play";
    const QString converter = FindConverter(context.ProgramFolder);
    if (converter.isEmpty())
        throw EMusicError(reason + ", and without the converter (ffmpeg) it cannot be resampled");
    context.Report(context.InterfaceText(QStringLiteral("Converting")) + QLatin1Char(' ') + fileNamePart(file));
    TReplacingFile resampled(target);
    // Starts at -1, so a converter that never reports an exit code still fails the check below.
    int exitCode = -1;
    // The target rate is always 44100 Hz, which IsSwfSoundRate accepts; the rate parameter only
    // goes into the error message.
    const bool ran = RunConverter(converter, ResampleCommand(file, 44100, resampled.TempPath()), context.Errors, {},
                                  context.Cancel, &exitCode);
    // Cancellation is checked before the result, so a stopped conversion throws the cancel error
    // rather than a music error.
    context.ThrowIfCancelled();
    // An empty output file counts as a failure even when the exit code is 0.
    if (!ran || exitCode != 0 || QFileInfo(resampled.TempPath()).size() == 0)
        throw EMusicError(reason + ", and the converter could not resample it to 44100 Hz");
    // Only here does the temporary file take target's place; any throw above skips the commit.
    resampled.Commit();
}

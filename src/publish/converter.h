// The external video converter: where its program is, the command lines of the two jobs it does for us,
// and running it to the end while its console output is passed on as it arrives.
#pragma once

#include "project/slide_records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class TErrorSink;

// The box text when the converter program cannot be found.
inline const QString kMissingConverterText = QStringLiteral(
    "Error: Ffmpeg converting engine isn't in the right directory.\r\nPlease reinstall the software to fix this problem.");

// The program folder's "engine/ffmpeg" ("engine/ffmpeg.exe" on Windows) when it exists, else "ffmpeg" found
// on PATH; empty when neither exists.
QString FindConverter(const QString& programFolder);

// One converter run. Text is the command line as shown to people (it begins with a space and quotes the
// paths); Arguments is what the process really gets: the same options, each path a single argument.
struct TConverterCommand {
    QString Text;
    QStringList Arguments;
};

// The option part of a conversion: audio rate, bitrate and channels, the frame size when both sides are
// above 0, video bitrate and frame rate. Indexes outside the option tables fall back to their first row.
QStringList ConverterOptionArguments(const TFLVOption& options, int width, int height);
// The same options as one text, each option preceded by a space.
QString BuildConverterOptions(const TFLVOption& options, int width, int height);

// Writes the first frame of source as the picture destination.
TConverterCommand VideoFrameCommand(const QString& source, const QString& destination);
// Resamples the sound of source to the rate into destination, an MP3 file (128 kbit/s) or a 16-bit WAV
// file by its extension.
TConverterCommand ResampleCommand(const QString& source, int rate, const QString& destination);
// Converts source into the FLV file destination with the given option arguments.
TConverterCommand FLVCommand(const QString& source, const QStringList& optionArguments, const QString& destination);

// Runs converter with the command and waits for it to end, handing every piece of its merged standard
// output and error to onOutput as it arrives. The process never outlives the call: it is killed when
// cancel becomes true or onOutput throws, and (on Linux) when this program dies. Returns false, after
// reporting "Error: " + the reason to errors, when the process could not be started; false also when
// cancelled. With exitCode, the converter's exit code goes there (-1 when it crashed or did not run).
bool RunConverter(const QString& converter, const TConverterCommand& command, TErrorSink& errors,
                  const std::function<void(const QByteArray&)>& onOutput = {},
                  const std::atomic<bool>* cancel = nullptr, int* exitCode = nullptr);

#include "publish/video_conversion.h"

#include "base/file_ops.h"
#include "base/paths.h"
#include "base/sinks.h"
#include "publish/converter.h"
#include "publish/converter_progress.h"
#include "imaging/picture_io.h"
#include "movie/flv_data.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

bool converterMissing(const QString& converter, const TPublishContext& context)
{
    if (!converter.isEmpty())
        return false;
    context.Errors.Error(kMissingConverterText);
    return true;
}

int evenUp(int side)
{
    return side % 2 != 0 ? side + 1 : side;
}

// The last line of the converter's output that is not a progress line: what it said when it gave up.
QString lastWords(const QByteArray& output)
{
    const QStringList lines = QString::fromUtf8(output).split(QRegularExpression(QStringLiteral("[\r\n]+")),
                                                              Qt::SkipEmptyParts);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const QString text = line->trimmed();
        if (!text.isEmpty() && !text.startsWith(QLatin1String("frame=")) && !text.startsWith(QLatin1String("size=")))
            return text;
    }
    return QStringLiteral("no reason given");
}

constexpr qsizetype kKeptOutput = 4096;

// What the SWF video tag carries: Sorenson H.263, screen video, On2 VP6 (with alpha) and screen video 2.
bool swfVideoCodec(int codec)
{
    return codec >= 2 && codec <= 6;
}

// What a movie plays of FLV sound: MP3 and Nellymoser.
bool swfStreamSound(int format)
{
    return format == 2 || (format >= 4 && format <= 6);
}

} // namespace

QString MediaFolder(const TProjectSnapshot& snapshot, const TPublishContext& context)
{
    if (snapshot.PublishOptions.IsSlideshow())
        return context.TempFolder();
    return withTrailingSlash(snapshot.PublishOptions.OutputFolder) + snapshot.PublishOptions.Subfolder + QLatin1Char('/');
}

bool HasOwnPreview(const TSlide& slide)
{
    return slide.PreviewMode == 1 && !slide.PreviewFile.isEmpty() && QFileInfo(slide.PreviewFile).isFile();
}

TScaledSize ConverterFrameSize(const TProjectSnapshot& snapshot, const TSlide& slide, const TPictureSize* frame)
{
    const TPublishOptions& publish = snapshot.PublishOptions;
    const TScaledSize keep{-1, -1};
    if (publish.NotResizeVideos || publish.VideoResizeMode == 0 || !frame || frame->Width <= 0 || frame->Height <= 0)
        return keep;
    const bool givenSize = publish.VideoResizeMode == 2;
    const int targetWidth = givenSize ? publish.VideoResizeWidth : snapshot.MovieOptions.Width;
    const int targetHeight = givenSize ? publish.VideoResizeHeight : snapshot.MovieOptions.Height;
    // The slide's mode counts whether or not its scale switch is on.
    TScaleRule rule = TScaleRule::Unchanged;
    if (slide.ImageScaleMode == 0)
        rule = TScaleRule::Fill;
    else if (slide.ImageScaleMode == 1)
        rule = TScaleRule::Fit;
    else
        return keep;
    const TScaledSize size = ScaledSize(frame->Width, frame->Height, rule, targetWidth, targetHeight);
    return {evenUp(size.Width), evenUp(size.Height)};
}

QString FlvUnplayableReason(const QString& file)
{
    try {
        const TFLVData flv(QFile::encodeName(file).toStdString());
        if (flv.FrameCount() == 0)
            return QStringLiteral("it holds no video frames");
        if (!swfVideoCodec(flv.VideoCodecID()))
            return QStringLiteral("its video codec (%1) is not one a Flash movie plays").arg(flv.VideoCodecID());
        if (flv.HasAudio() && !swfStreamSound(flv.SoundFormat()))
            return QStringLiteral("its sound format (%1) is not one a Flash movie plays").arg(flv.SoundFormat());
        return {};
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
}

bool ExtractVideoFrame(const QString& source, const QString& destination, const TPublishContext& context)
{
    const QString converter = FindConverter(context.ProgramFolder);
    if (converterMissing(converter, context))
        return false;
    TReplacingFile frame(destination);
    int exitCode = -1;
    const bool ran = RunConverter(converter, VideoFrameCommand(source, frame.TempPath()), context.Errors, {},
                                  context.Cancel, &exitCode);
    context.ThrowIfCancelled();
    if (ran && exitCode == 0 && QFileInfo(frame.TempPath()).size() > 0)
        frame.Commit();
    else
        QFile::remove(destination);  // an old picture must not pass for the frame of a run that failed
    return true;
}

bool ConvertToFLV(const QString& source, const QString& destination, const TProjectSnapshot& snapshot,
                  const TSlide& slide, const TPublishContext& context)
{
    const bool toTemp = snapshot.PublishOptions.IsSlideshow() || HasOwnPreview(slide);
    const QString frameFolder = toTemp ? context.TempFolder() : MediaFolder(snapshot, context);
    // Named after the FLV file, which the run may have renamed so that slides do not share files.
    const QString frame = frameFolder + QStringLiteral("pv_") + fileBaseName(destination) + QStringLiteral(".jpg");
    if (!ExtractVideoFrame(source, frame, context))
        return false;

    TPictureSize frameSize;
    bool haveFrame = QFileInfo(frame).isFile();
    if (haveFrame) {
        try {
            frameSize = ReadPictureSize(frame);
        } catch (const EPictureError&) {
            haveFrame = false;  // a damaged frame only means the video keeps its size
        }
    }
    const TScaledSize size = ConverterFrameSize(snapshot, slide, haveFrame ? &frameSize : nullptr);

    const QString converter = FindConverter(context.ProgramFolder);
    if (converterMissing(converter, context))
        return false;
    const QString progressText = context.InterfaceText(QStringLiteral("Converting")) + QLatin1Char(' ') +
                                 fileNamePart(destination);
    TConverterProgress progress;
    QByteArray tail;
    const auto onOutput = [&](const QByteArray& bytes) {
        context.Report(progressText, progress.Read(bytes));
        tail = (tail + bytes).right(kKeptOutput);
    };
    // Written under a temporary name and renamed when complete: an interrupted or failed conversion leaves
    // no part of a video under the published name, and the video published before stays until then.
    TReplacingFile flv(destination);
    int exitCode = -1;
    const bool ran = RunConverter(
        converter, FLVCommand(source, ConverterOptionArguments(slide.Flv, size.Width, size.Height), flv.TempPath()),
        context.Errors, onOutput, context.Cancel, &exitCode);
    // Ctrl+C reaches the converter too, which then ends early: that is the interruption, not a bad video.
    context.ThrowIfCancelled();
    if (ran && (exitCode != 0 || QFileInfo(flv.TempPath()).size() == 0)) {
        throw EConversionError("The converter could not convert \"" + source.toStdString() + "\" (exit code " +
                               std::to_string(exitCode) + "): " + lastWords(tail).toStdString());
    }
    if (ran && TFLVData(QFile::encodeName(flv.TempPath()).toStdString()).FrameCount() == 0)
        throw EConversionError("\"" + source.toStdString() + "\" holds no video to show (sound only?)");
    if (ran)
        flv.Commit();
    return true;
}

// Fixtures for the media preparation tests: a scratch program folder with its engine pictures, a scratch
// work and output folder, pictures of given sizes, video clips from ffmpeg's test source, and sinks that
// keep what they are told.
#pragma once

#include "base/sinks.h"
#include "common/process.h"
#include "common/scratch_dir.h"
#include "project/snapshot.h"
#include "imaging/picture_io.h"
#include "publish/publish_context.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

namespace preparetest {

inline QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// A picture of the size with a pattern that compresses differently at different qualities.
inline void MakePicture(const QString& path, int width, int height)
{
    EnsureVipsStarted();
    vips::VImage noise = vips::VImage::gaussnoise(width, height, vips::VImage::option()->set("sigma", 60.0));
    vips::VImage rgb = vips::VImage::bandjoin({noise, noise.rot180(), noise.flip(VIPS_DIRECTION_HORIZONTAL)})
                           .cast(VIPS_FORMAT_UCHAR)
                           .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    SavePicture(rgb, path, 95);
}

// The whole file; empty when it cannot be read.
inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline TPictureSize SizeOf(const QString& path)
{
    return ReadPictureSize(path);
}

// An FLV file of one video tag: a Sorenson H.263 key frame of a few bytes, which a movie plays as it is.
inline QByteArray OneFrameFlv()
{
    QByteArray bytes("FLV\x01\x01\x00\x00\x00\x09\x00\x00\x00\x00", 13);
    const QByteArray frame("\x22\x00\x00\x84\x00\x00\x00\x00", 8);
    bytes += QByteArray("\x09\x00\x00", 3) + char(frame.size()) + QByteArray(7, '\0') + frame;
    bytes += QByteArray("\x00\x00\x00", 3) + char(11 + frame.size());
    return bytes;
}

class TProgressLog : public TProgressSink {
public:
    void Progress(const QString& text, int percent) override { entries.emplace_back(text, percent); }
    QStringList Texts() const
    {
        QStringList texts;
        for (const auto& entry : entries)
            if (texts.isEmpty() || texts.last() != entry.first)
                texts << entry.first;
        return texts;
    }
    std::vector<std::pair<QString, int>> entries;
};

inline std::string Ffmpeg()
{
    return testcommon::FindProgram("ffmpeg");
}

// A clip from ffmpeg's test source; false when ffmpeg failed.
inline bool MakeClip(const QString& path, const std::string& size, double seconds)
{
    return testcommon::RunProgram(Ffmpeg(), {"-y", "-f", "lavfi", "-i", "testsrc=size=" + size + ":rate=25", "-t",
                                             std::to_string(seconds), "-pix_fmt", "yuv420p", path.toStdString()}) == 0;
}

// A WAV file of a tenth of a second of silence, 22 050 Hz, 16-bit mono.
inline void MakeSilentWav(const QString& path)
{
    const std::uint32_t samples = 2205;
    QByteArray bytes;
    auto le = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    bytes.append("RIFF");
    le(36 + samples * 2, 4);
    bytes.append("WAVEfmt ");
    le(16, 4);
    le(1, 2);
    le(1, 2);
    le(22050, 4);
    le(44100, 4);
    le(2, 2);
    le(16, 2);
    bytes.append("data");
    le(samples * 2, 4);
    bytes.append(QByteArray(static_cast<int>(samples * 2), '\0'));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(bytes);
}

// A program folder with engine/pv_swf.jpg and engine/pv_flv.jpg, a temp folder and an output folder, and a
// snapshot for a 400 x 300 gallery publishing into "images".
class TPrepareFixture {
public:
    TPrepareFixture()
    {
        QDir().mkpath(Program() + "engine");
        QDir().mkpath(Temp());
        QDir().mkpath(Output());
        QDir().mkpath(Inputs());
        MakePicture(Program() + "engine/pv_swf.jpg", 320, 240);
        MakePicture(Program() + "engine/pv_flv.jpg", 200, 100);
        context.ProgramFolder = Program();
        context.WorkFolder = Work();
        context.Progress = &progress;
        snapshot.PublishOptions.OutputFolder = Output();
        snapshot.PublishOptions.Subfolder = QStringLiteral("images");
        snapshot.PublishOptions.Kind = 0;
        snapshot.PublishOptions.ImageResizeMode = 1;
        snapshot.PublishOptions.VideoResizeMode = 1;
    }

    QString Program() const { return qs(root.File("program")) + '/'; }
    QString Work() const { return qs(root.File("work")) + '/'; }
    QString Temp() const { return Work() + "temp/"; }
    QString Output() const { return qs(root.File("out")) + '/'; }
    QString Media() const { return Output() + "images/"; }
    QString Inputs() const { return qs(root.File("in")) + '/'; }

    testcommon::TScratchDir root;
    TCollectingSink errors;
    TProgressLog progress;
    TPublishContext context{errors};
    TProjectSnapshot snapshot;
};

} // namespace preparetest

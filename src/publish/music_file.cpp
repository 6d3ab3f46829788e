#include "publish/music_file.h"

#include "movie/wave_reader.h"

#include <QFile>

#include <exception>

int CheckMusicFile(const QString& file)
{
    const std::string name = file.toStdString();
    try {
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

/*
 * Gives each slide and album thumbnail of a run a file name that no earlier one in the run has
 * taken. The constructor walks the albums and their slides in order. Each slide tries its own base
 * name, then base_2, base_3 and so on, until none of the names its kind writes is in TTakenNames,
 * which stores them case-folded. Album thumbnails get their names only after all slides have
 * theirs, and every slide starts with its LeftOut flag cleared.
 */
#include "publish/media_names.h"

#include "base/file_kind.h"
#include "base/paths.h"

#include <QSet>
#include <QStringList>

namespace {

// The names a slide of the kind writes; a file of no known kind writes none.
QStringList namesWritten(TFileKind kind, const TSlideMediaNames& names)
{
    // The copy's name counts for images and SWF files only. A video writes an FLV file, a preview
    // and a thumbnail, but no copy under Name.
    switch (kind) {
    case fkImage:
    case fkSWF:
        return {names.Name, names.Thumbnail()};
    case fkFLV:
    case fkVideo:
        return {names.Flv(), names.Preview(), names.Thumbnail()};
    case fkUnknown:
        break;
    }
    // An empty list is never taken, so the suffix loop does not run for an unknown file and the
    // file claims no names.
    return {};
}

class TTakenNames {
public:
    bool AnyTaken(const QStringList& names) const
    {
        // With case folding, "Beach.JPG" and "beach.jpg" count as the same name.
        for (const QString& name : names)
            if (taken_.contains(name.toCaseFolded()))
                return true;
        return false;
    }
    void Take(const QStringList& names)
    {
        for (const QString& name : names)
            taken_.insert(name.toCaseFolded());
    }

private:
    QSet<QString> taken_;
};

} // namespace

TSlideMediaNames TSlideMediaNames::Of(const QString& file)
{
    return {fileNamePart(file), fileBaseName(file)};
}

TMediaNames::TMediaNames(const TProjectSnapshot& snapshot, bool preparedSamples)
{
    TTakenNames taken;
    albums_.resize(snapshot.Albums.size());
    for (std::size_t a = 0; a < snapshot.Albums.size(); ++a) {
        const auto& slides = snapshot.Albums[a].Slides;
        albums_[a].Slides.reserve(slides.size());
        for (const TSlide& slide : slides) {
            const TFileKind kind = ClassifyFile(slide.File);
            const TSlideMediaNames own = TSlideMediaNames::Of(slide.File);
            // The part of Name after Base's length. For "beach.JPG" with base "beach" this is
            // ".JPG", which keeps its case in the renamed copy.
            const QString extension = own.Name.mid(own.Base.size());
            TSlideMediaNames unique = own;
            // Each suffix is added to the original base and does not pile up. With "a/beach.jpg"
            // then "b/Beach.jpg", the second slide becomes Base "Beach_2" and Name "Beach_2.jpg".
            for (int n = 2; taken.AnyTaken(namesWritten(kind, unique)); ++n) {
                unique.Base = own.Base + QLatin1Char('_') + QString::number(n);
                unique.Name = unique.Base + extension;
            }
            taken.Take(namesWritten(kind, unique));
            albums_[a].Slides.push_back(unique);
        }
        albums_[a].LeftOut.assign(slides.size(), false);
    }
    // The album thumbnails give way to the slides: an album's picture is often one of its slides, whose
    // files keep their plain names then.
    for (std::size_t a = 0; a < snapshot.Albums.size(); ++a) {
        const QString& file = snapshot.Albums[a].ImageFile;
        if (file.isEmpty())
            continue;
        const QString base = fileBaseName(file);
        QString thumbnail = QStringLiteral("tn_") + base + QStringLiteral(".jpg");
        // With preparedSamples the plain name is kept even when a slide already took it, so the
        // album shares the sample's thumbnail. Otherwise it becomes "tn_<base>_2.jpg" and so on.
        for (int n = 2; !preparedSamples && taken.AnyTaken({thumbnail}); ++n)
            thumbnail = QStringLiteral("tn_%1_%2.jpg").arg(base).arg(n);
        taken.Take({thumbnail});
        albums_[a].Thumbnail = thumbnail;
    }
}
